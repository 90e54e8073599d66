#pragma once

// New Jersey's quarterly employer report: Form NJ-927 (income tax withheld,
// unemployment, disability and family leave contributions) and Form WR-30
// (wages and base weeks of each employee), built as worksheets for the
// quarter of the last posted payroll. Nothing of the worksheet is stored: it
// is rebuilt from the records each time. Only employees who work in New
// Jersey count, by the same test the New Jersey EFW2 file uses.

#include "forms/FormCommon.h"
#include "forms/ReturnProblem.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;

inline const QString NJ927Title = QStringLiteral("NJ Employer's Quarterly Report");

// Fixed values of the 2025 forms (NJ Department of Labor and Workforce
// Development, 2025 rate and wage base release of Dec. 17, 2024).
inline constexpr double NJEmployerWageBase = 43300.00;
inline constexpr double NJWorkerWageBase = 165400.00;
inline constexpr double NJWorkerUIPercent = 0.425;
inline constexpr double NJWorkerDIRate = 0.0023;
inline constexpr double NJFLIRate = 0.0033;
inline constexpr int NJMaxBaseWeeks = 14;
inline constexpr int WR30RowsPerPage = 40;
inline const QString NJBaseWeeksMessage = QStringLiteral("Base Weeks cannot exceed 14");

// A base weeks entry as the form takes it: at most 14.
int NJBaseWeeks(int typed);

struct TWR30Row {
    QString SSN;  // as stored
    QString Name; // a blank and the last-name-first name, in capitals
    double Wages = 0;
    int BaseWeeks = 0;
    // A row whose wages round to 0 is neither printed nor counted.
    bool Printed() const;
};

struct TNJ927 {
    // Heading.
    QString StateID, QtrYear, CompName, QuarterEnding, ReportDue;
    int Quarter = 0;

    // Part 1: gross income tax. Index 0 to 2 is month 1 to 3.
    std::array<double, 3> GITMonth{};
    double GITWages = 0, TotalGIT = 0, GITPaid = 0, GITBalDue = 0, GITOverPaid = 0;
    bool Refund = false, Credit = false;
    double GITPayment = 0;
    // The operator typed the payment: it no longer follows the balance due.
    bool GITPaymentTyped = false;

    // Part 2: unemployment, disability and family leave.
    std::array<int, 3> Month{};
    double GrossWages = 0, ExcessEmployerWages = 0, ExcessWorkerWages = 0;
    double TaxableWagesUIWF = 0, UIRate = 0, UITax = 0;
    double TaxableWagesDIEmployer = 0, DIEmployerRate = 0, DIEmployerTax = 0;
    double TaxableWagesDIWorker = 0, DIWorkerRate = 0, DIWorkerTax = 0;
    double TaxableWagesFLI = 0, FLIRate = 0, FLITax = 0;
    QString DIPlanEmployer = QStringLiteral("S"), DIPlanWorker = QStringLiteral("S"),
            FLIPlan = QStringLiteral("S");
    double Payments = 0, BalanceDue = 0, Payment = 0;
    bool PaymentTyped = false;
    int PrivatePlanDI = 0, PrivatePlanFLI = 0;
    double BalanceDue1 = 0, AmountToPay1 = 0, BalanceDue2 = 0, AmountToPay2 = 0;
    double GrandTotal1 = 0, GrandTotal2 = 0;

    // What the build found, kept for the plan switch and the checks.
    double EmployerDITotal = 0, WorkerDITotal = 0;
    double EmployerDIPercent = 0; // the company's New Jersey disability rate
    std::vector<TWR30Row> Rows;
    int WR30Employees = 0;
    bool PayrollPosted = false;
    bool PostedInQuarter = false;
};

// The worksheet of the open client file as the screen shows it on opening:
// built from the quarter-to-date totals and the pay history, recalculated.
// The data module's current employee stays current.
TNJ927 OpenNJ927(TFrmDataModule& dm);

// The recalculation the screen runs on Calculate, after every field and
// before printing. Every stored result is rounded to cents, rates to six
// places. Both payments follow their balance due until the operator types
// one.
void CalcNJ927(TNJ927& f);

// Why the forms cannot be printed at all: a payroll waiting to be posted, no
// payroll posted in the quarter, or nothing to report (neither New Jersey
// income tax wages nor a WR-30 row).
std::optional<QString> NJ927PrintBlocked(const TNJ927& f);
// The checks of Print on the operator's entries, in the order the screen
// checks them; the field named is the one to focus.
std::vector<TReturnProblem> NJ927Problems(const TNJ927& f);

// The parameters of "FormNJ927", and of each "FormWR30" page (up to 40
// printed rows, numbered 1 to 40 on their page). `maskSSNs` prints the
// social security numbers masked.
TFormParams NJ927Params(const TNJ927& f);
std::vector<TFormParams> WR30PageParams(const TNJ927& f, bool maskSSNs);
// The NJ-927 page followed by the WR-30 pages.
void PrintNJ927(TPageList& pages, const TNJ927& f, bool maskSSNs);

// The screen's pop-up: box 14 of the W-2 of every New Jersey employee gets
// the year's UI/WF/SWF, TDI and FLI in whole cents (FLI as the New Jersey
// EFW2 file computes it). A box 14 line the operator used for something else
// is never overwritten: such an employee is left as he was and named.
struct TNJBox14Result {
    int Filled = 0;
    QStringList Skipped; // "number name" of each employee left alone
};
TNJBox14Result FillNJBox14(TFrmDataModule& dm, const QString& diPlan);
// What the fill writes into one employee record; false, with nothing
// changed, when a line it needs holds an entry of the operator's.
bool FillNJBox14(TEmployeeRec& e, const QString& diPlan);

// The worksheet for the command line's `form nj927`.
std::unique_ptr<TFormReturn> MakeNJ927Return(TFrmDataModule& dm);
