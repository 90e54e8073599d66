#pragma once

#include "forms/FormCommon.h"
#include "forms/ReturnProblem.h"
#include "forms/ScheduleAStates.h"

#include <array>
#include <memory>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;
struct TPreparer;

// Form 940, the employer's annual federal unemployment (FUTA) tax return,
// with Schedule A: filled from the employees' year-to-date totals, checked and
// printed. One set of routines serves the screen, the command line and the
// tests.

inline const QString Form940Title = QStringLiteral("Form 940");
inline const QString Form940Caption = QStringLiteral(
    "Form 940 for 2025: Employer's Annual Federal Unemployment (FUTA) Tax Return & Schedule A "
    "Multi State Employer & Credit Reduction");

// The FUTA wage base every employee's payments are measured against; fixed
// by the form, not taken from the federal tax table.
inline constexpr double FutaWageBase = 7000.00;

// The return as the screen holds it: the company record's 940 block, indexed
// as the record numbers its fields (Amount[12] is F940Amount12, States[5] is
// Schedule A box 5); entry 0 of each array is unused.
struct TForm940 {
    std::array<bool, 5> Type{};
    QString StateCode;
    bool SchAChk1 = false;
    bool SchAChk2 = false;
    std::array<double, 19> Amount{};
    std::array<bool, 6> Exempt{};
    bool NoWages = false;
    bool OverPay1 = false;
    bool OverPay2 = false;
    std::array<bool, ScheduleABoxes + 1> States{};
    std::array<double, ScheduleABoxes + 1> CRWages{};
    std::array<double, ScheduleABoxes + 1> CRRate{};
    std::array<double, ScheduleABoxes + 1> CRAmount{};
    double TCRAmount = 0;

    // Not stored: the credit reduction of line 11, which filling adds to the
    // fourth quarter's liability (line 16d) as the form's instructions ask,
    // on top of the FUTA tax posted for the quarter; Close stores line 16d
    // without it, so that it is added once.
    double CreditReductionIn16d = 0;
    // Not stored: the difference under a dollar between line 12 and the
    // posted quarterly liabilities that filling carried into line 16, and the
    // amount (14 to 17) it went to; 0 when nothing was carried.
    double Carried = 0;
    int CarriedTo = 0;
};

TForm940 Form940FromCompany(const TCompanyRec& co);
// What the screen's Close stores: the whole block.
void Form940ToCompany(const TForm940& f, TCompanyRec& co);

// The employees' year-to-date payments as the form counts them. Payments are
// gross pay (with tips the company leaves out of gross pay), group-term life
// insurance and third-party sick pay; exempt payments are the fringe
// benefits, group-term life insurance, dependent care, cafeteria plan and
// tax-exempt user items (all of a FUTA-exempt employee's payments), so that
// payments less exempt payments are the wages the calculation took FUTA from,
// elective deferrals included.
class TForm940Payments {
public:
    explicit TForm940Payments(bool includeTips) : m_includeTips(includeTips) {}

    void Add(const TEmployeeRec& e);
    // Lines 3 to 8, the line 4 boxes, Schedule A's FUTA taxable wages, rates
    // and credit reductions of the credit reduction states (their boxes
    // checked), line 2 and line 11.
    void FillInto(TForm940& f) const;

private:
    bool m_includeTips;
    double m_payments = 0, m_exempt = 0, m_overBase = 0;
    bool m_fringe = false, m_groupTermLife = false, m_dependentCare = false, m_other = false;
    std::array<double, ScheduleABoxes + 1> m_stateWages{};
};

// Fills the return of the open client file as the screen does on opening:
// the payments of every employee, the credit reduction added to line 16d,
// the line arithmetic, then the carry of a rounding difference into line 16.
// The current employee stays current.
void FillForm940(TForm940& f, TFrmDataModule& dm);

// Lines 9, 12, 14, 15 and 17 from the others.
void Form940LineArithmetic(TForm940& f);

// Line 8 is figured on the whole year's wages while the quarterly
// liabilities were posted per pay period and employee: a difference under a
// dollar between line 12 and line 17 is carried into the last quarter of line
// 16 that has a liability.
void CarryLine16Difference(TForm940& f);

// The checks of Print, in the order it makes them; empty when it would print.
std::vector<TReturnProblem> Form940Problems(const TForm940& f);

// The parameters of the templates "Form940", "Form940V" and "ScheduleA".
TFormParams Form940Params(const TForm940& f, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print);
TFormParams Form940VParams(const TForm940& f, const TCompanyRec& co);
TFormParams ScheduleAParams(const TForm940& f, const TCompanyRec& co);

// The return's pages: Form 940, its voucher when a balance of a dollar or
// more is due, and Schedule A when line 1b or line 2 is checked.
void PrintForm940(TPageList& pages, const TForm940& f, const TCompanyRec& co, const TPreparer& prep,
                  const TFormPrint& print);

// The return of the open client file for the `form 940` command.
std::unique_ptr<TFormReturn> MakeForm940Return(TFrmDataModule& dm);
