#pragma once

#include "forms/FormCommon.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
struct TPreparer;

inline const QString Form941Title = QStringLiteral("Form 941");

// The rates of column 2 of lines 5a to 5d, as the 2025 form prints them.
inline constexpr double SocialSecurityRate = 0.124;
inline constexpr double MedicareRate = 0.029;
inline constexpr double AdditionalMedicareRate = 0.009;
// Line 16: a line 12 of this much or more is a deposit schedule's business.
inline constexpr double ScheduleThreshold = 2500.0;

// The Form 941 block of the company record as the screen edits it. Amount k
// is `F941Amountk` (line numbers in the record table: amount 1 is line 2,
// amount 19 line 12, amount 21 line 14); flag k is `F941ChkMarkk`.
struct TForm941 {
    int NumEmps = 0;
    std::array<double, 23> Amount{}; // 1 to 22
    std::array<bool, 9> ChkMark{};   // 1 to 8
    QString EndDate;

    double& A(int k) { return Amount[size_t(k)]; }
    double A(int k) const { return Amount[size_t(k)]; }
};

TForm941 Read941(const TCompanyRec& co);
void Write941(const TForm941& form, TCompanyRec& co);

// The quarter's payroll as one employee adds to the return.
struct T941Totals {
    int PaidOnThe12th = 0; // line 1
    int WithWages = 0;     // employees with federal wages in the quarter
    bool OutsideSickPay = false;
    double FedEarnings = 0, FederalTax = 0;
    double SocSecWages = 0, SocSecTips = 0, SocSecTax = 0;
    double MedicareWages = 0, MedicareTax = 0;
    double AddMedicareWages = 0, AddMedicareTax = 0;
    double SickPayAdjustment = 0;

    // The periods of the pay history whose dates include the 12th of the last
    // month of `quarter` (1 to 4); none for quarter 0.
    static std::vector<int> PeriodsOfThe12th(const TCompanyRec& co, int quarter);
    // Adds the employee's quarter-to-date values; `periods` as above.
    void Add(const TEmployeeRec& e, const std::vector<int>& periods);
};

// Sums the quarter over every employee of the open client file; the current
// employee record stays current.
T941Totals Collect941(TFrmDataModule& dm);

// Fills the computed lines from the quarter's totals: line 1 counts the
// employees paid for the pay period that includes the 12th of the quarter's
// last month; each employee's social security tips are the part of his tips
// inside his social security wages; column 2 is column 1 times the form's
// rate, and line 7 takes the difference from the taxes actually withheld and
// owed, so that line 12 agrees with the liabilities of the quarter.
void Fill941(TForm941& form, const T941Totals& totals);

// Lines 6, 10, 12, 14 and 15 from the others; the line 15 boxes are cleared
// without an overpayment.
void Calc941(TForm941& form);

// Line 16 as the screen sets it on opening: "less than 2,500" below 2,500.00,
// the monthly schedule from 2,500.00 on, unless the company deposits
// semiweekly.
void SetDepositSchedule(TForm941& form, bool semiweekly);
// The operator changed line 16's first box.
void ChangeLessThan2500(TForm941& form, bool checked);

// The return as the screen has it on opening: filled from the payroll over
// the entries the operator stored, line arithmetic done, line 16 set.
struct T941State {
    TForm941 Form;
    T941Totals Totals;
    // The quarter list is offered when no employee had wages this quarter.
    bool QuarterListEnabled() const { return Totals.WithWages == 0; }
};
T941State Open941(TFrmDataModule& dm);

// The screen's refusals of Print, in the order it checks.
enum class T941Field { Quarter, NoWagesBox, Overpayment, Line12, EndDate, Print };
struct T941Problem {
    T941Field Field;
    QString Message;
};
// `chosenQuarter` is the quarter picked in the enabled list, 0 for none.
std::vector<T941Problem> Form941Problems(const TForm941& form, const TCompanyRec& co,
                                         bool quarterListEnabled, int chosenQuarter);
// Why Print is disabled: a payroll waiting to be posted.
std::optional<QString> Form941PrintBlocked(const TCompanyRec& co);

// The parameters of the templates "Form941" and "Form941V".
TFormParams Form941Params(const TForm941& form, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print, int chosenQuarter);
TFormParams Form941VParams(const TForm941& form, const TCompanyRec& co, const TFormPrint& print,
                           int quarter);
// Whether the payment voucher goes with the return: a balance due of more
// than 0.99.
bool Form941VoucherDue(const TForm941& form);
// Both pages of the return and, with a balance due, the voucher.
void PrintForm941(TPageList& pages, const TForm941& form, const TCompanyRec& co,
                  const TPreparer& prep, const TFormPrint& print, int chosenQuarter);

// The return for the command line's `form 941`.
std::unique_ptr<TFormReturn> MakeForm941Return(TFrmDataModule& dm);
