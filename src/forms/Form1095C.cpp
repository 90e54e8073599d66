/*
 * Keeps Form 1095-C for one employee. It moves the form between the employee record and
 * TForm1095C, builds the window's opening view, checks entries, and turns the form into JSON and
 * template parameters. Coverage column 0 is all 12 months and columns 1 to 12 are January to
 * December. Once column 0 holds a code, the month columns are disabled: ApplyAllYearCode clears
 * them, and Prepare1095C, Check1095C and printing skip them. Covered-individual rows follow the
 * same pattern with their all-year mark. Check1095C tests its rules in a fixed order and returns
 * the first failure with the name of the field to fix. EmployerBlockOf is shared with Form 1094-C.
 */
#include "forms/Form1095C.h"

#include "common/DateText.h"
#include "common/Identifiers.h"
#include "common/Rounding.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Tests the amount as RoundValue leaves it at two places, not the raw double.
bool IsZero(double amount) {
    return RoundValue(amount, 2) == 0;
}

// The code is trimmed before lookup and counts as listed only when IndexInList gives a positive
// index.
bool InList(const QString& code, const QStringList& list) {
    return IndexInList(code.trimmed(), list) > 0;
}

// Box("15", 3) gives "F1095CBox15_3", and RowField("aLN", 2) gives "F1095CBoxaLN2". These names
// serve both as problem fields in Check1095C and as template parameter names.
QString Box(const char* line, int column) {
    return QStringLiteral("F1095CBox%1_%2").arg(QLatin1String(line)).arg(column);
}

QString RowField(const char* column, int row) {
    return QStringLiteral("F1095CBox%1%2").arg(QLatin1String(column)).arg(row);
}

// Columns whose line 14 to 17 fields take entries.
bool ColumnEnabled(const TForm1095C& f, int column) {
    return column == 0 || MonthColumnsEnabled(f);
}

void SetText(TFormParams& params, const QString& name, const QString& text) {
    if (!IsBlank(text))
        params[name] = text.trimmed();
}

} // namespace

// Either name part counts; a middle initial alone does not.
bool TCoveredPerson::HasName() const {
    return !IsBlank(FirstName) || !IsBlank(LastName);
}

// Looks at months 1 to 12 only; element 0 is not a month.
bool TCoveredPerson::AnyMonth() const {
    return std::any_of(Months.begin() + 1, Months.end(), [](bool b) { return b; });
}

// The suite joins the address with the caller's separator: "12 Main St", suite "4" and " suite "
// give "12 Main St suite 4". A foreign address takes the foreign province and postal code in place
// of state and ZIP code.
TEmployerBlock EmployerBlockOf(const TCompanyRec& co, const QString& suiteJoin) {
    TEmployerBlock b;
    b.Name = co.get(Co::Name).trimmed();
    b.FederalID = co.get(Co::FederalID).trimmed();
    b.Address = co.get(Co::Address).trimmed();
    if (!IsBlank(co.get(Co::SuiteNum)))
        b.Address += suiteJoin + co.get(Co::SuiteNum).trimmed();
    b.City = co.get(Co::City).trimmed();
    const bool foreign = co.get(Co::ForeignAdr);
    b.State = (foreign ? co.get(Co::ForeignProvCo) : co.get(Co::State)).trimmed();
    b.ZipCode = (foreign ? co.get(Co::ForeignZipCode) : co.get(Co::ZipCode)).trimmed();
    b.Phone = co.get(Co::PhoneNumber).trimmed();
    return b;
}

// Flattens row and month, both counted from 1, into the record's month array: row 1 month 1 is 1,
// row 2 month 1 is 13, and row 3 month 12 is 36.
int CoveredMonthIndex(int row, int month) {
    return (row - 1) * 12 + month;
}

TForm1095C Read1095C(const TEmployeeRec& e) {
    TForm1095C f;
    f.Void = e.get(Emp::F1095CVoid);
    f.Correct = e.get(Emp::F1095CCorrect);
    f.PlanStartMonth = e.get(Emp::F1095CPSM);
    for (int j = 0; j < CoverageColumns; ++j) {
        f.Box14[j] = e.get(Emp::F1095CBox14[j]);
        f.Box15[j] = e.get(Emp::F1095CBox15[j]);
        f.Box16[j] = e.get(Emp::F1095CBox16[j]);
        f.Box17[j] = e.get(Emp::F1095CBox17[j]);
    }
    f.CoveredIndividuals = e.get(Emp::F1095CCovInd);
    for (int i = 1; i <= CoveredRows; ++i) {
        TCoveredPerson& p = f.Covered[i];
        p.FirstName = e.get(Emp::F1095CBoxaFN[i]);
        p.MiddleInitial = e.get(Emp::F1095CBoxaMI[i]);
        p.LastName = e.get(Emp::F1095CBoxaLN[i]);
        p.SSN = e.get(Emp::F1095CBoxb[i]);
        p.BirthDate = e.get(Emp::F1095CBoxc[i]);
        p.AllYear = e.get(Emp::F1095CBoxd[i]);
        for (int m = 1; m <= 12; ++m)
            p.Months[m] = e.get(Emp::F1095CBoxe[CoveredMonthIndex(i, m)]);
    }
    // The age comes from the employee record and Write1095C writes it back, so it travels with the
    // form.
    f.EmployeeAge = e.get(Emp::EmployeeAge);
    return f;
}

void Write1095C(const TForm1095C& f, TEmployeeRec& e) {
    e.set(Emp::F1095CVoid, f.Void);
    e.set(Emp::F1095CCorrect, f.Correct);
    e.set(Emp::F1095CPSM, f.PlanStartMonth);
    for (int j = 0; j < CoverageColumns; ++j) {
        e.set(Emp::F1095CBox14[j], f.Box14[j]);
        e.set(Emp::F1095CBox15[j], f.Box15[j]);
        e.set(Emp::F1095CBox16[j], f.Box16[j]);
        e.set(Emp::F1095CBox17[j], f.Box17[j]);
    }
    e.set(Emp::F1095CCovInd, f.CoveredIndividuals);
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        e.set(Emp::F1095CBoxaFN[i], p.FirstName);
        e.set(Emp::F1095CBoxaMI[i], p.MiddleInitial);
        e.set(Emp::F1095CBoxaLN[i], p.LastName);
        e.set(Emp::F1095CBoxb[i], p.SSN);
        e.set(Emp::F1095CBoxc[i], p.BirthDate);
        e.set(Emp::F1095CBoxd[i], p.AllYear);
        for (int m = 1; m <= 12; ++m)
            e.set(Emp::F1095CBoxe[CoveredMonthIndex(i, m)], p.Months[m]);
    }
    e.set(Emp::EmployeeAge, f.EmployeeAge);
}

// Row 1 is always refilled from the employee's own data and its birth date cleared, whatever was
// stored. The last name takes the suffix: "Smith" and "Jr" give "Smith Jr", and a blank suffix
// gives "Smith". The all-year rules then run, so month entries stored under an all-year answer are
// dropped.
TForm1095C Load1095C(const TEmployeeRec& e) {
    TForm1095C f = Read1095C(e);
    TCoveredPerson& self = f.Covered[1];
    self.FirstName = e.get(Emp::FirstName);
    self.MiddleInitial = e.get(Emp::MiddleInitial);
    self.LastName =
        (e.get(Emp::LastName).trimmed() + QLatin1Char(' ') + e.get(Emp::Suffix).trimmed())
            .trimmed();
    self.SSN = e.get(Emp::SocSecNum);
    self.BirthDate.clear();
    ApplyAllYearCode(f);
    for (int i = 1; i <= CoveredRows; ++i)
        ApplyRowAllYear(f.Covered[i]);
    return f;
}

const QStringList& Line14Codes() {
    static const QStringList codes =
        QStringLiteral("1A 1B 1C 1D 1E 1F 1G 1H 1J 1K 1L 1M 1N 1O 1P 1Q 1R 1S "
                       "1T 1U")
            .split(QLatin1Char(' '));
    return codes;
}

const QStringList& Line15Codes() {
    static const QStringList codes =
        QStringLiteral("1B 1C 1D 1E 1J 1K 1L 1M 1N 1O 1P 1Q 1T 1U").split(QLatin1Char(' '));
    return codes;
}

const QStringList& Line16Codes() {
    static const QStringList codes =
        QStringLiteral("2A 2B 2C 2D 2E 2F 2G 2H").split(QLatin1Char(' '));
    return codes;
}

const QStringList& Line17Codes() {
    static const QStringList codes =
        QStringLiteral("1L 1M 1N 1O 1P 1Q 1T 1U").split(QLatin1Char(' '));
    return codes;
}

// Only length counts: any two characters after trimming pass, listed or not. List membership is
// checked separately.
bool HoldsCode(const QString& code) {
    return code.trimmed().size() == 2;
}

bool MonthColumnsEnabled(const TForm1095C& f) {
    return !HoldsCode(f.Box14[0]);
}

void ApplyAllYearCode(TForm1095C& f) {
    if (MonthColumnsEnabled(f))
        return;
    for (int j = 1; j < CoverageColumns; ++j) {
        f.Box14[j].clear();
        f.Box15[j] = 0;
        f.Box16[j].clear();
        f.Box17[j].clear();
    }
}

// Clears the whole array, element 0 included.
void ApplyRowAllYear(TCoveredPerson& p) {
    if (p.AllYear)
        std::fill(p.Months.begin(), p.Months.end(), false);
}

// Only a full twelve months turns the row into all-year; for example, eleven checked months leave
// the row as it is.
void ApplyRowMonths(TCoveredPerson& p) {
    if (std::all_of(p.Months.begin() + 1, p.Months.end(), [](bool b) { return b; })) {
        p.AllYear = true;
        ApplyRowAllYear(p);
    }
}

void Prepare1095C(TForm1095C& f) {
    for (int j = 0; j < CoverageColumns; ++j) {
        if (!ColumnEnabled(f, j))
            continue;
        if (!InList(f.Box14[j], Line15Codes()))
            f.Box15[j] = 0;
        if (!InList(f.Box14[j], Line17Codes()))
            f.Box17[j].clear();
    }
}

QString CoverageColumnName(int column) {
    static const char* const Names[] = {"All 12 Months", "Jan", "Feb",  "Mar", "Apr", "May", "June",
                                        "July",          "Aug", "Sept", "Oct", "Nov", "Dec"};
    // Out-of-range columns are clamped: -1 gives "All 12 Months" and 13 gives "Dec".
    return QString::fromLatin1(Names[std::clamp(column, 0, 12)]);
}

// Names all the zero columns in one question, e.g. "Jan, Feb".
QString ZeroContributionQuestion(const QStringList& columns) {
    return QStringLiteral("Line 15 is 0.00 for %1, where the code on line 14 requires an "
                          "amount.~Is the employee required contribution zero?~Click \"No\" to "
                          "enter the amount.")
        .arg(columns.join(QStringLiteral(", ")));
}

std::optional<T1095CProblem> Check1095C(TForm1095C& f, const TConfirmZero& confirmZero) {
    const QString missingCode = QStringLiteral("Required code is missing or invalid");
    // Any age below 10 is refused with the message below.
    if (f.EmployeeAge < 10)
        return T1095CProblem{
            QStringLiteral("EmployeeAge"),
            QStringLiteral("Employee's age on January 1 must not be zero. Click \"Employees\" and "
                           "enter the employee's date of birth in the \"Employee File "
                           "Maintenance\" and then click on \"Calculate\" so that the employee's "
                           "age can be calculated.")};
    const QString psm = f.PlanStartMonth.trimmed();
    // After trimming, "7" fails the length test, "13" fails the range test, and "05" passes both.
    if (psm.size() < 2)
        return T1095CProblem{QStringLiteral("F1095CPSM"),
                             QStringLiteral("Plan Start Month must be a 2-digit number")};
    if (psm.toInt() > 12)
        return T1095CProblem{
            QStringLiteral("F1095CPSM"),
            QStringLiteral("Plan Start Month must be a 2-digit number between 00 and 12")};
    // At least one column, enabled or not, must hold a two-character code.
    if (std::none_of(f.Box14.begin(), f.Box14.end(), HoldsCode))
        return T1095CProblem{Box("14", 0), missingCode};

    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && !IsBlank(f.Box14[j]) && !InList(f.Box14[j], Line14Codes()))
            return T1095CProblem{Box("14", j), QStringLiteral("Line 14 code is invalid")};

    // Every enabled column whose code needs an amount but shows 0.00 is collected, and one
    // confirmZero call covers them all. With no callback, or a "No" answer, the first such column
    // is reported.
    QStringList zeroColumns;
    int firstZero = -1;
    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && InList(f.Box14[j], Line15Codes()) && IsZero(f.Box15[j])) {
            zeroColumns << CoverageColumnName(j);
            if (firstZero < 0)
                firstZero = j;
        }
    if (firstZero >= 0 && !(confirmZero && confirmZero(ZeroContributionQuestion(zeroColumns))))
        return T1095CProblem{Box("15", firstZero),
                             QStringLiteral("Line 15 requires an amount if Code on Line 14 is "
                                            "1B, 1C, 1D, 1E, 1J, 1K, 1L, 1M, 1N, 1O, 1P, 1Q, "
                                            "1T, or 1U")};

    // A positive amount needs a code in the same column.
    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && RoundValue(f.Box15[j], 2) > 0 && !HoldsCode(f.Box14[j]))
            return T1095CProblem{Box("14", j), missingCode};

    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && !IsBlank(f.Box16[j]) && !InList(f.Box16[j], Line16Codes()))
            return T1095CProblem{Box("16", j), QStringLiteral("Line 16 code is invalid")};

    // Invalid ZIP codes in enabled columns are cleared silently first, so the next loop reports
    // only columns whose code needs a ZIP code. Other columns just lose the bad entry.
    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && !IsValidZip(f.Box17[j]))
            f.Box17[j].clear();
    for (int j = 0; j < CoverageColumns; ++j)
        if (ColumnEnabled(f, j) && InList(f.Box14[j], Line17Codes()) && !IsValidZip(f.Box17[j]))
            return T1095CProblem{Box("17", j), QStringLiteral("Zip Code is invalid")};

    // Covered rows are checked only when the covered-individuals box is set.
    if (!f.CoveredIndividuals)
        return std::nullopt;
    // Each rule scans all rows before the next rule starts, so a missing last name on row 5 is
    // reported before a missing SSN on row 1.
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        if (!IsBlank(p.FirstName) && IsBlank(p.LastName))
            return T1095CProblem{RowField("aLN", i),
                                 QStringLiteral("Last name of covered individual is missing")};
    }
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        if (IsBlank(p.FirstName) && !IsBlank(p.LastName))
            return T1095CProblem{RowField("aFN", i),
                                 QStringLiteral("First name of covered individual is missing")};
    }
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        // A named row needs a valid SSN or a valid birth date; either one is enough.
        if (p.HasName() && !IsValidSSN(p.SSN) && !IsValidDate(p.BirthDate))
            return T1095CProblem{RowField("b", i),
                                 QStringLiteral("A valid SSN or DOB is required")};
    }
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        // A row without a name may hold no valid SSN, valid birth date or coverage mark.
        if (!p.HasName() &&
            (IsValidSSN(p.SSN) || IsValidDate(p.BirthDate) || p.AllYear || p.AnyMonth()))
            return T1095CProblem{RowField("aFN", i),
                                 QStringLiteral("Name of covered individual is missing")};
    }
    return std::nullopt;
}

// Amounts go out rounded to two places, month marks form one array of 12 per covered row, and
// disabled columns are written as stored.
QJsonObject Form1095CJson(const TForm1095C& f) {
    QJsonObject o;
    o.insert(QStringLiteral("F1095CVoid"), f.Void);
    o.insert(QStringLiteral("F1095CCorrect"), f.Correct);
    o.insert(QStringLiteral("EmployeeAge"), f.EmployeeAge);
    o.insert(QStringLiteral("F1095CPSM"), f.PlanStartMonth);
    QJsonArray b14, b15, b16, b17;
    for (int j = 0; j < CoverageColumns; ++j) {
        b14.append(f.Box14[j]);
        b15.append(RoundValue(f.Box15[j], 2));
        b16.append(f.Box16[j]);
        b17.append(f.Box17[j]);
    }
    o.insert(QStringLiteral("F1095CBox14"), b14);
    o.insert(QStringLiteral("F1095CBox15"), b15);
    o.insert(QStringLiteral("F1095CBox16"), b16);
    o.insert(QStringLiteral("F1095CBox17"), b17);
    o.insert(QStringLiteral("F1095CCovInd"), f.CoveredIndividuals);
    QJsonArray fn, mi, ln, ssn, dob, all, months;
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& p = f.Covered[i];
        fn.append(p.FirstName);
        mi.append(p.MiddleInitial);
        ln.append(p.LastName);
        ssn.append(p.SSN);
        dob.append(p.BirthDate);
        all.append(p.AllYear);
        QJsonArray row;
        for (int m = 1; m <= 12; ++m)
            row.append(p.Months[m]);
        months.append(row);
    }
    o.insert(QStringLiteral("F1095CBoxaFN"), fn);
    o.insert(QStringLiteral("F1095CBoxaMI"), mi);
    o.insert(QStringLiteral("F1095CBoxaLN"), ln);
    o.insert(QStringLiteral("F1095CBoxb"), ssn);
    o.insert(QStringLiteral("F1095CBoxc"), dob);
    o.insert(QStringLiteral("F1095CBoxd"), all);
    o.insert(QStringLiteral("F1095CBoxe"), months);
    return o;
}

TFormParams Form1095CParams(const TForm1095C& f, const TEmployeeRec& e, const TCompanyRec& co) {
    TFormParams p;
    SetMark(p, QStringLiteral("F1095CVoid"), f.Void);
    SetMark(p, QStringLiteral("F1095CCorrect"), f.Correct);
    SetText(p, QStringLiteral("EmpFirstName"), e.get(Emp::FirstName));
    SetText(p, QStringLiteral("EmpMiddleInitial"), e.get(Emp::MiddleInitial));
    // The suffix follows the last name after one space; SetText trims, so a blank suffix leaves no
    // trailing space.
    SetText(p, QStringLiteral("EmpLastName"),
            e.get(Emp::LastName).trimmed() + QLatin1Char(' ') + e.get(Emp::Suffix));
    SetText(p, QStringLiteral("EmpSocSecNum"), e.get(Emp::SocSecNum));
    SetText(p, QStringLiteral("EmpAddress"), e.get(Emp::Address));
    SetText(p, QStringLiteral("EmpCity"), e.get(Emp::City));
    SetText(p, QStringLiteral("EmpState"), e.get(Emp::State));
    SetText(p, QStringLiteral("EmpZipCode"), e.get(Emp::ZipCode));
    const TEmployerBlock employer = EmployerBlockOf(co, QStringLiteral(" suite "));
    SetText(p, QStringLiteral("CompName"), employer.Name);
    SetText(p, QStringLiteral("CompFederalID"), employer.FederalID);
    SetText(p, QStringLiteral("CompAddress"), employer.Address);
    SetText(p, QStringLiteral("CompCity"), employer.City);
    SetText(p, QStringLiteral("CompState"), employer.State);
    SetText(p, QStringLiteral("CompZipCode"), employer.ZipCode);
    SetText(p, QStringLiteral("CompPhoneNumber"), employer.Phone);
    if (f.EmployeeAge > 0)
        p[QStringLiteral("EmployeeAge")] = QString::number(f.EmployeeAge);
    SetText(p, QStringLiteral("F1095CPSM"), f.PlanStartMonth);
    for (int j = 0; j < CoverageColumns; ++j) {
        // Disabled month columns print nothing.
        if (!ColumnEnabled(f, j))
            continue;
        SetText(p, Box("14", j), f.Box14[j]);
        // A code that requires an amount prints it, 0.00 included.
        if (InList(f.Box14[j], Line15Codes()))
            p[Box("15", j)] = QString::number(RoundValue(f.Box15[j], 2), 'f', 2);
        SetText(p, Box("16", j), f.Box16[j]);
        SetText(p, Box("17", j), f.Box17[j]);
    }
    if (!f.CoveredIndividuals)
        return p;
    SetMark(p, QStringLiteral("F1095CCovInd"), true);
    for (int i = 1; i <= CoveredRows; ++i) {
        const TCoveredPerson& c = f.Covered[i];
        SetText(p, RowField("aFN", i), c.FirstName);
        SetText(p, RowField("aMI", i), c.MiddleInitial);
        SetText(p, RowField("aLN", i), c.LastName);
        SetText(p, RowField("b", i), c.SSN);
        SetText(p, RowField("c", i), c.BirthDate);
        SetMark(p, RowField("d", i), c.AllYear);
        // Months print only for rows not marked all-year, so a row shows column (d) or months,
        // never both.
        for (int m = 1; m <= 12; ++m)
            SetMark(p, QStringLiteral("F1095CBoxe%1_%2").arg(i).arg(m), !c.AllYear && c.Months[m]);
    }
    return p;
}

// Builds one Form1095C template entry per pair, in the order given, all with the same employer.
void PrintForms1095C(TPageList& pages,
                     const std::vector<std::pair<TForm1095C, TEmployeeRec>>& forms,
                     const TCompanyRec& co) {
    std::vector<std::pair<QString, TFormParams>> templates;
    for (const auto& [f, e] : forms)
        templates.emplace_back(QStringLiteral("Form1095C"), Form1095CParams(f, e, co));
    PrintTemplates(pages, templates);
}
