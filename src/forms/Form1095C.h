#pragma once

// Form 1095-C (Employer-Provided Health Insurance Offer and Coverage) for
// 2025: one employee's entries as the 1095-C window edits them and the
// employee record keeps them, the rules that tie the fields together, the
// field check the window makes before it moves to another employee, and the
// values the worksheet prints. This edition files nothing: the form is only
// collected, checked and stored, and drawn as a worksheet.

#include "forms/FormCommon.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TPageList;

inline const QString Form1095CTitle = QStringLiteral("Form 1095-C");
inline const QString Form1095CCaption =
    QStringLiteral("Form 1095-C Employer-Provided Health Insurance Offer and Coverage 2025");

// Columns of lines 14 to 17: 0 is "All 12 Months", 1 to 12 January to
// December. Rows of Part III: 1 to 13 (row 1 is the employee).
inline constexpr int CoverageColumns = 13;
inline constexpr int CoveredRows = 13;

// One covered individual of Part III.
struct TCoveredPerson {
    QString FirstName, MiddleInitial, LastName, SSN, BirthDate;
    bool AllYear = false;          // column (d)
    std::array<bool, 13> Months{}; // column (e), [1..12]; [0] unused

    bool HasName() const;
    bool AnyMonth() const;
    bool operator==(const TCoveredPerson&) const = default;
};

struct TForm1095C {
    bool Void = false, Correct = false;
    QString PlanStartMonth;
    std::array<QString, 13> Box14, Box16, Box17;
    std::array<double, 13> Box15{};
    bool CoveredIndividuals = false;        // F1095CCovInd: Part III is completed
    std::array<TCoveredPerson, 14> Covered; // [1..13]; [0] unused
    int EmployeeAge = 0;

    bool operator==(const TForm1095C&) const = default;
};

// The block as stored, and the employee's age on January 1.
TForm1095C Read1095C(const TEmployeeRec& e);
// Writes every field back as it stands (texts cut to their fields), and the
// age. Nothing is checked: closing the window stores entries as typed.
void Write1095C(const TForm1095C& f, TEmployeeRec& e);
// What the window shows for an employee: the stored block, row 1 of Part III
// taken from the employee (name, suffix after the last name, SSN; no date of
// birth), and the dependent-field rules of a record being loaded.
TForm1095C Load1095C(const TEmployeeRec& e);

// The employer as both health-coverage forms show it: the address with the
// suite joined by `suiteJoin` when there is one; for a foreign address the
// province or county and the postal code in place of state and ZIP code.
struct TEmployerBlock {
    QString Name, FederalID, Address, City, State, ZipCode, Phone;
};
TEmployerBlock EmployerBlockOf(const TCompanyRec& co, const QString& suiteJoin);

// Element (row i, month m) of column (e) in the record's flat array.
int CoveredMonthIndex(int row, int month);

// The code lists of the check.
const QStringList& Line14Codes();
const QStringList& Line15Codes(); // line 14 codes that require a line 15 amount
const QStringList& Line16Codes();
const QStringList& Line17Codes(); // line 14 codes that require a line 17 ZIP code

// A code field holds a whole code: two characters.
bool HoldsCode(const QString& code);

// Dependent fields. The month columns of lines 14 to 17 are in use only while
// the all-12-months column holds no whole code; a month box of a row only
// while the row's column (d) is unchecked. The same two-character test
// serves a change and a record being loaded, so a half-typed all-year code
// never clears months that were stored.
bool MonthColumnsEnabled(const TForm1095C& f);
// Rule 1: a whole all-year code clears the twelve month columns.
void ApplyAllYearCode(TForm1095C& f);
// Rule 2: column (d) checked clears the row's month boxes.
void ApplyRowAllYear(TCoveredPerson& p);
// Rule 3: all twelve month boxes checked become column (d).
void ApplyRowMonths(TCoveredPerson& p);

// Before the check: an amount or ZIP that the column's line 14 code does not
// ask for is dropped.
void Prepare1095C(TForm1095C& f);

// A failed check: the window's name of the field to focus and the message.
struct T1095CProblem {
    QString Field;
    QString Message;
};

// Asked when a line 14 code requires a line 15 amount and the amount is 0.00:
// the IRS wants 0.00 entered when the employee's required contribution is
// nothing, and the record cannot tell an amount left blank from one of 0.00.
// True accepts the zero.
using TConfirmZero = std::function<bool(const QString& question)>;
// The question asked, naming the columns concerned ("All 12 Months", "Jan").
QString ZeroContributionQuestion(const QStringList& columns);

// The window's field check, in its order; the first failure is returned.
// Invalid line 17 ZIPs are cleared on the way, as the window clears them.
std::optional<T1095CProblem> Check1095C(TForm1095C& f, const TConfirmZero& confirmZero);

// The column's name as the form heads it: "All 12 Months", "Jan" .. "Dec".
QString CoverageColumnName(int column);

// The record-field view of the form for the command line: the names of the
// employee record's fields, arrays by column or row (F1095CBoxe as 13 rows of
// 12 months), and EmployeeAge.
QJsonObject Form1095CJson(const TForm1095C& f);

// The parameters of the template "Form1095C".
TFormParams Form1095CParams(const TForm1095C& f, const TEmployeeRec& e, const TCompanyRec& co);
// One page per form; the caller marks them as a worksheet.
void PrintForms1095C(TPageList& pages,
                     const std::vector<std::pair<TForm1095C, TEmployeeRec>>& forms,
                     const TCompanyRec& co);
