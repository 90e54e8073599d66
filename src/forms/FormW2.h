#pragma once

// Form W-2 (Wage and Tax Statement) for 2025: the values of one employee's
// W-2 as the window fills them and every copy prints them, the entries only
// the employer knows (control number, boxes 12 to 14, a second state and
// local line) with their checks, and who gets a W-2 at all. Form W-3 and the
// EFW2 files are built from these values, so that what the paper shows and
// what reaches the SSA are the same figures.
//
// Who gets a W-2: every employee with any of boxes 1 to 7 not zero after
// rounding to cents. Wages paid after death, a deferral of all pay or an
// employee exempt from income tax still had social security and Medicare
// taxes withheld, and those belong on a W-2 even with box 1 at zero.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;

inline const QString FormW2Title = QStringLiteral("Form W-2");

// The box 12 codes the program accepts, in the order of the code-list
// dialog, with the dialog's descriptions.
struct TBox12Code {
    const char* Code;
    const char* Description;
};
const std::vector<TBox12Code>& Box12Codes();
// The code is one of the list, ignoring letter case.
bool IsBox12Code(const QString& code);
// Elective deferrals and designated Roth contributions: the codes whose sum
// is box 12a of Form W-3 (D, E, F, G, H, S, Y, AA, BB, EE).
bool IsDeferralCode(const QString& code);

// The W-2 entries of the employee record, as the W-2 window edits them.
// Lines are 0-based: Box12Code[0] is box 12a.
struct TW2Entries {
    QString CtrlNum;
    std::array<QString, 4> Box12Code;
    std::array<double, 4> Box12Amt{};
    // Statutory employee, retirement plan, third-party sick pay.
    std::array<bool, 3> Box13{};
    std::array<QString, 3> Box14Desc;
    std::array<double, 3> Box14Amt{};
    QString Box15Text, StateID2;
    double Box16Amt = 0, Box17Amt = 0, Box18Amt = 0, Box19Amt = 0;
    QString Box20Text;

    bool operator==(const TW2Entries&) const = default;
};
TW2Entries ReadW2Entries(const TEmployeeRec& e);
// Writes the entries back, each text cut to the width the record keeps.
void WriteW2Entries(const TW2Entries& w, TEmployeeRec& e);

// Posting's box 12 entry for a code that follows from the year's totals:
// the line that already holds `code` takes the amount, else the first empty
// line takes both. A line holding another code (typed by the operator or
// placed by an earlier rule) is never overwritten. Returns false, changing
// nothing, when all four lines hold other codes.
bool PlaceBox12Code(TW2Entries& w, const QString& code, double amount);

// The field check of the entries, in the window's order; the first failure
// names the field to focus and its message.
enum class TW2Field { Box12Code, Box12Amount, Box14Desc, Box14Amount };
struct TW2Problem {
    TW2Field Field;
    int Line = 0; // 0-based line of box 12 or 14
    QString Message;
};
std::optional<TW2Problem> CheckW2Entries(const TW2Entries& w);

struct TW2Code {
    QString Code;
    double Amount = 0;
    // A code prints only together with an amount that is not zero.
    bool Prints() const;
};
struct TW2Other {
    QString Description;
    double Amount = 0;
    bool Prints() const;
};
// One line of boxes 15 to 20.
struct TW2StateLine {
    QString State, StateID;
    double StateWages = 0, StateTax = 0, LocalWages = 0, LocalTax = 0;
    QString Locality;
    // Nothing to print on the line.
    bool Empty() const;
};

// One employee's Form W-2. Amounts are rounded to cents, as printed.
struct TFormW2 {
    int Record = 0; // the employee's record number
    int EmployeeNum = 0;
    QString SSN;           // box a, as stored
    QString EIN;           // box b
    QString ControlNumber; // box d
    // Box e and f, as stored (each copy upper-cases them).
    QString FirstName, MiddleName, MiddleInitial, LastName, Suffix;
    QString Address, CityStateZip;
    // Box[1] to Box[11]; box 9 and box 11 stay 0.
    std::array<double, 12> Box{};
    std::array<TW2Code, 4> Box12;
    bool Statutory = false, RetirementPlan = false, ThirdPartySickPay = false;
    std::array<TW2Other, 3> Box14;
    std::array<TW2StateLine, 2> State;
    // The social security and Medicare tax on third-party sick pay inside
    // boxes 4 and 6.
    double SickPaySocSecTax = 0, SickPayMedicareTax = 0;

    // Any of boxes 1 to 7 is not zero.
    bool GetsW2() const;
    // The sum of the printed box 12 lines with this code (a code may be
    // typed on two lines).
    double Box12Total(const QString& code) const;
    // "First Last" for messages.
    QString Name() const;
};

// The W-2 of employee record `e` (record number `record`) of company `co`:
//  1 FedEarnings, 2 FederalTax, 7 social security tips = min(Tips,
//  FICAEarnings), 3 FICAEarnings less box 7 (so never below zero),
//  4 FICATax + TPSPFICATax, 5 MedEarnings, 6 MedicareTax + TPSPMedTax,
//  8 AllocatedTip, 10 DepCareBen, all year to date. Box 11 stays empty: it is
//  for distributions from nonqualified plans and deferrals of earlier years
//  becoming taxable, never the year's own deferrals, and the program keeps
//  no distributions. Boxes 12 to 14 and the second state line are the
//  entries; the first state line is the work state with the company's ID for
//  it, the state and city totals, and the city unless it is the first entry
//  ("NONE").
TFormW2 FillW2(const TEmployeeRec& e, const TCompanyRec& co, int record = 0);

// A box of 1 to 8 or 10 below zero cannot be printed or filed; the message
// names the employee and the box. Nothing when all are zero or above.
std::optional<QString> NegativeBoxProblem(const TFormW2& w2);

// Every employee record of the open client file in record order; the
// current employee stays current.
std::vector<TFormW2> CollectW2(TFrmDataModule& dm);
// The W-2s of the employees who get one, in record order.
std::vector<TFormW2> W2Employees(const std::vector<TFormW2>& all);

// The W-2 as the command line shows it: box numbers and letters as keys
// ("a", "b", "c", "d", "e", "f", "1" to "10", "12a" to "12d" as {code,
// amount} for the lines that print, "13" with its three boxes, "14" as the
// printed lines, "15-20" as the state and local lines), with "record",
// "employee" and "getsW2".
QJsonObject W2Json(const TFormW2& w2, const TCompanyRec& co);

// The next W-2 review state (storage/W2ReviewState.h) after closing the W-2
// window with every employee shown, or the W-3 window: 0 to 1, otherwise to
// 2. The EFW2 files need 2.
inline int AdvanceW2Review(int state) {
    return state == 0 ? 1 : 2;
}
