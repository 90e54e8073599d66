// Forms 1095-C and 1094-C: the field check of the 1095-C window with its
// messages, all-12-months against month-by-month entry, the round trip of
// both blocks through a client file, and the 1094-C count of Forms 1095-C.
#include "PayrollFixture.h"
#include "PrintFixture.h"
#include "forms/Form1094C.h"
#include "forms/Form1095C.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// An employee offered self-only coverage all year for 103.50 a month, who
// passes every check.
TForm1095C Valid() {
    TForm1095C f;
    f.EmployeeAge = 41;
    f.PlanStartMonth = QStringLiteral("01");
    // Index 0 is the all-twelve-months column and indexes 1 to 12 are the months, so a whole code
    // here leaves every month column disabled and unchecked.
    f.Box14[0] = QStringLiteral("1B");
    f.Box15[0] = 103.50;
    f.Box16[0] = QStringLiteral("2C");
    return f;
}

const TConfirmZero RefuseZero = [](const QString&) { return false; };

// The form is taken by value, so the caller's copy is untouched. Preparation runs first, as in the
// window, so amounts and zips that their codes do not take are dropped before Check1095C sees
// them.
std::optional<T1095CProblem> Check(TForm1095C f, const TConfirmZero& confirm = RefuseZero) {
    Prepare1095C(f);
    return Check1095C(f, confirm);
}

const QString MissingCode = QStringLiteral("Required code is missing or invalid");
const QString Line15Message =
    QStringLiteral("Line 15 requires an amount if Code on Line 14 is 1B, 1C, 1D, 1E, 1J, 1K, 1L, "
                   "1M, 1N, 1O, 1P, 1Q, 1T, or 1U");

// One row of the table below: change edits a form that starts from Valid(), field names the first
// field expected to fail, and message is the text expected for it.
struct CheckCase {
    const char* name;
    std::function<void(TForm1095C&)> change;
    const char* field; // nullptr: passes
    QString message;
};

class Form1095CCheck : public ::testing::TestWithParam<CheckCase> {};

// Each case starts from Valid(), so exactly one change decides whether the check passes and at
// which field it first stops.
TEST_P(Form1095CCheck, FirstFailureInTheWindowsOrder) {
    const CheckCase& c = GetParam();
    TForm1095C f = Valid();
    c.change(f);
    const std::optional<T1095CProblem> p = Check(f);
    if (!c.field) {
        // Google Test evaluates the streamed text only when the expectation fails, that is, when p
        // holds a problem, so the dereference never touches an empty optional.
        EXPECT_FALSE(p) << p->Message.toStdString();
        return;
    }
    // ASSERT rather than EXPECT, so the test stops here before p is dereferenced below.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Field, QLatin1String(c.field));
    EXPECT_EQ(p->Message, c.message);
}

// Fills covered row i and turns on the Part III box, which Check1095C needs before it looks at the
// rows at all. Returning f lets calls nest, as in the CoveredLastNameMissing case.
TForm1095C& Row(TForm1095C& f, int i, const char* first, const char* last, const char* ssn = "",
                const char* dob = "") {
    f.CoveredIndividuals = true;
    TCoveredPerson& p = f.Covered[size_t(i)];
    p.FirstName = QString::fromLatin1(first);
    p.LastName = QString::fromLatin1(last);
    p.SSN = QString::fromLatin1(ssn);
    p.BirthDate = QString::fromLatin1(dob);
    return f;
}

// Field names end in the column index (F1095CBox15_0 for the all-year amount) or, in Part III, in
// the row number (F1095CBoxaLN3 for row 3). A plan start month of 00 passes, while 7 and 13 fail
// with different messages. An amount of 0.004 counts as zero, and Line15ZeroRefused traces it:
// with RefuseZero, code 1B in column 0 and that amount fail on F1095CBox15_0.
const CheckCase CheckCases[] = {
    {"Valid", [](TForm1095C&) {}, nullptr, {}},
    {"AgeZero", [](TForm1095C& f) { f.EmployeeAge = 0; }, "EmployeeAge",
     QStringLiteral("Employee's age on January 1 must not be zero. Click \"Employees\" and enter "
                    "the employee's date of birth in the \"Employee File Maintenance\" and then "
                    "click on \"Calculate\" so that the employee's age can be calculated.")},
    {"PlanStartMonthZeroZeroPasses", [](TForm1095C& f) { f.PlanStartMonth = "00"; }, nullptr, {}},
    {"PlanStartMonthOneDigit", [](TForm1095C& f) { f.PlanStartMonth = "7"; }, "F1095CPSM",
     QStringLiteral("Plan Start Month must be a 2-digit number")},
    {"PlanStartMonthThirteen", [](TForm1095C& f) { f.PlanStartMonth = "13"; }, "F1095CPSM",
     QStringLiteral("Plan Start Month must be a 2-digit number between 00 and 12")},
    {"NoWholeLine14Code",
     [](TForm1095C& f) {
         // A half-typed all-year code does not disable the months. Month 5 holds only a half code
         // too, so no column carries a whole code, and the failure is reported at column 0 with
         // the missing-code message.
         f.Box14[0] = "1";
         f.Box14[5] = "1";
     },
     "F1095CBox14_0", MissingCode},
    {"Line14CodeNotInTheList",
     [](TForm1095C& f) {
         // Column 1 gets a whole code with an amount and passes. Column 2's 1I is a whole but
         // unlisted code, so the check stops at column 2 and not at the empty column 0.
         f.Box14[0].clear();
         f.Box14[1] = "1E";
         f.Box15[1] = 20;
         f.Box14[2] = "1I";
     },
     "F1095CBox14_2", QStringLiteral("Line 14 code is invalid")},
    {"Line15ZeroRefused", [](TForm1095C& f) { f.Box15[0] = 0.004; }, "F1095CBox15_0",
     Line15Message},
    {"Line15AmountWithoutACodeIsDropped",
     [](TForm1095C& f) {
         f.Box14[0].clear();
         f.Box14[1] = "1B";
         f.Box15[1] = 80;
         // Column 2 has no code, so preparation drops its 80 and the form passes.
         f.Box15[2] = 80;
     },
     nullptr,
     {}},
    {"Line15AmountWithAHalfCode",
     [](TForm1095C& f) {
         f.Box14[0].clear();
         f.Box14[1] = "1B";
         f.Box15[1] = 80;
         // A half code in a month column fails as an invalid code. The check stops on the code and
         // never reaches its amount of 80.
         f.Box14[3] = "1";
         f.Box15[3] = 80;
     },
     "F1095CBox14_3", QStringLiteral("Line 14 code is invalid")},
    {"Line16CodeNotInTheList", [](TForm1095C& f) { f.Box16[0] = "2J"; }, "F1095CBox16_0",
     QStringLiteral("Line 16 code is invalid")},
    {"Line17ZipRequired", [](TForm1095C& f) { f.Box14[0] = "1L"; }, "F1095CBox17_0",
     QStringLiteral("Zip Code is invalid")},
    {"Line17ShortZipClearedThenRequired",
     [](TForm1095C& f) {
         f.Box14[0] = "1L";
         // A four-digit zip does not survive preparation, so column 0 with code 1L reports the
         // same zip message as an empty zip would.
         f.Box17[0] = "1234";
     },
     "F1095CBox17_0", QStringLiteral("Zip Code is invalid")},
    {"Line17ZipGiven",
     [](TForm1095C& f) {
         f.Box14[0] = "1L";
         // Five digits with a leading zero are kept, so 1L is satisfied.
         f.Box17[0] = "08701";
     },
     nullptr,
     {}},
    {"PartThreeIgnoredWithoutTheBox",
     [](TForm1095C& f) {
         // Row 2 has no last name and would fail, but with the box turned off below, Part III is
         // skipped entirely.
         Row(f, 2, "Ana", "");
         f.CoveredIndividuals = false;
     },
     nullptr,
     {}},
    {"CoveredLastNameMissing", [](TForm1095C& f) { Row(Row(f, 5, "", "Ruiz"), 3, "Ana", ""); },
     "F1095CBoxaLN3", QStringLiteral("Last name of covered individual is missing")},
    {"CoveredFirstNameMissing", [](TForm1095C& f) { Row(f, 4, "", "Ruiz", "401-23-4567"); },
     "F1095CBoxaFN4", QStringLiteral("First name of covered individual is missing")},
    {"CoveredNeedsSsnOrBirthDate", [](TForm1095C& f) { Row(f, 2, "Ana", "Ruiz", "123-45-6789"); },
     "F1095CBoxb2", QStringLiteral("A valid SSN or DOB is required")},
    {"CoveredBirthDateEnough",
     [](TForm1095C& f) { Row(f, 2, "Ana", "Ruiz", "", "04/11/2019"); },
     nullptr,
     {}},
    {"CoveredMonthsWithoutAName",
     [](TForm1095C& f) {
         // Row 1 is complete. Row 6 has only a ticked month, and that alone brings it under the
         // check, with a message of its own reported on its first-name field.
         Row(f, 1, "Ana", "Ruiz", "401-23-4567");
         f.Covered[6].Months[3] = true;
     },
     "F1095CBoxaFN6", QStringLiteral("Name of covered individual is missing")},
};

// Each case name becomes the test's suffix, so names in the table must be unique identifiers made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Form1095CCheck, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form1095C, AmountAndZipOutsideTheirCodesAreDroppedBeforeTheCheck) {
    TForm1095C f = Valid();
    f.Box14[0] = QStringLiteral("1A");
    f.Box15[0] = 50;
    f.Box17[0] = QStringLiteral("08701");
    // Code 1A in column 0: preparation zeroes the amount of 50 and empties the zip, and the form
    // then passes.
    Prepare1095C(f);
    EXPECT_EQ(f.Box15[0], 0);
    EXPECT_EQ(f.Box17[0], QString());
    EXPECT_FALSE(Check1095C(f, RefuseZero));
}

TEST(Form1095C, ZeroContributionIsAcceptedOnceConfirmed) {
    TForm1095C f = Valid();
    f.Box14[0].clear();
    for (int m = 1; m <= 12; ++m)
        f.Box14[m] = QStringLiteral("1E");
    // All twelve months carry 1E. March (3) and July (7) are zero and the other ten months are 25,
    // so the question concerns two months.
    f.Box15[3] = f.Box15[7] = 0;
    for (int m : {1, 2, 4, 5, 6, 8, 9, 10, 11, 12})
        f.Box15[m] = 25;
    QStringList asked;
    // Builds a confirmation callback that records every question it is asked and returns the given
    // answer.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const QString& q) {
            asked << q;
            return yes;
        };
    };
    const std::optional<T1095CProblem> refused = Check(f, answer(false));
    ASSERT_TRUE(refused);
    // With No, the first zero month, March, is reported as column 3.
    EXPECT_EQ(refused->Field, QStringLiteral("F1095CBox15_3"));
    EXPECT_EQ(refused->Message, Line15Message);
    EXPECT_FALSE(Check(f, answer(true)));
    // One question names every month concerned.
    ASSERT_EQ(asked.size(), 2);
    // The month names are passed exactly as the question is expected to spell them.
    EXPECT_EQ(asked[0], ZeroContributionQuestion({QStringLiteral("Mar"), QStringLiteral("July")}));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Mar, July")));
}

TEST(Form1095C, AllYearCodeClearsAndDisablesTheMonths) {
    TForm1095C f = Valid();
    f.Box14[0].clear();
    f.Box14[4] = QStringLiteral("1B");
    f.Box15[4] = 99;
    f.Box16[4] = QStringLiteral("2C");
    f.Box17[4] = QStringLiteral("08701");
    // With column 0 empty, applying the all-year code changes nothing, and month 4 keeps all four
    // of its entries.
    ApplyAllYearCode(f);
    EXPECT_TRUE(MonthColumnsEnabled(f));
    EXPECT_EQ(f.Box14[4], QStringLiteral("1B"));

    // A half-typed all-year code leaves the months alone.
    f.Box14[0] = QStringLiteral("1");
    ApplyAllYearCode(f);
    EXPECT_TRUE(MonthColumnsEnabled(f));
    EXPECT_EQ(f.Box15[4], 99);

    // A whole code in column 0 disables the months and clears each of month 4's boxes: its code,
    // its amount of 99, its 2C and its zip.
    f.Box14[0] = QStringLiteral("1A");
    ApplyAllYearCode(f);
    EXPECT_FALSE(MonthColumnsEnabled(f));
    EXPECT_EQ(f.Box14[4], QString());
    EXPECT_EQ(f.Box15[4], 0);
    EXPECT_EQ(f.Box16[4], QString());
    EXPECT_EQ(f.Box17[4], QString());
}

TEST(Form1095C, DisabledMonthsAreNotChecked) {
    TForm1095C f = Valid();
    f.Box14[6] = QStringLiteral("ZZ"); // left in a month while the all-year code rules
    f.Box16[6] = QStringLiteral("ZZ");
    // Valid()'s all-year code disables the months, so the invalid codes left in month 6 never
    // reach the check.
    EXPECT_FALSE(Check(f));
}

TEST(Form1095C, MonthByMonthEntryIsCheckedColumnByColumn) {
    TForm1095C f = Valid();
    f.Box14[0].clear();
    f.Box15[0] = 0;
    f.Box16[0].clear();
    for (int m = 1; m <= 12; ++m) {
        // Months 1 to 6 use 1H with a zero amount and 2A. Months 7 to 12 use 1E at 88.25 with 2C.
        f.Box14[m] = m < 7 ? QStringLiteral("1H") : QStringLiteral("1E");
        f.Box15[m] = m < 7 ? 0 : 88.25;
        f.Box16[m] = m < 7 ? QStringLiteral("2A") : QStringLiteral("2C");
    }
    EXPECT_FALSE(Check(f));
    // September now has 1E with zero, and RefuseZero turns it down at F1095CBox15_9.
    f.Box15[9] = 0;
    const auto p = Check(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Field, QStringLiteral("F1095CBox15_9"));
}

TEST(Form1095C, CoveredRowsAllYearAndMonths) {
    TCoveredPerson p;
    p.Months[2] = p.Months[3] = true;
    // Only two months are ticked, so the row is not marked all year.
    ApplyRowMonths(p);
    EXPECT_FALSE(p.AllYear);
    for (int m = 1; m <= 12; ++m)
        p.Months[m] = true;
    // All twelve ticked months turn the row into an all-year row and clear the month ticks.
    ApplyRowMonths(p);
    EXPECT_TRUE(p.AllYear);
    EXPECT_FALSE(p.AnyMonth());
    // Imitates the clicks: a month is ticked, then All year is checked, and ApplyRowAllYear must
    // clear that month.
    p.AllYear = false;
    p.Months[5] = true;
    p.AllYear = true;
    ApplyRowAllYear(p);
    EXPECT_FALSE(p.AnyMonth());
}

// Every field of the block with a value of its own, so that a field written
// to or read from its neighbour's place shows.
TForm1095C EveryField() {
    TForm1095C f;
    f.Correct = true;
    f.EmployeeAge = 57;
    f.PlanStartMonth = QStringLiteral("04");
    f.Box14[0] = QStringLiteral("1"); // half typed: the months below stay
    for (int j = 1; j < CoverageColumns; ++j) {
        // Indexing by column requires Line14Codes() to hold at least CoverageColumns entries.
        f.Box14[j] = Line14Codes()[j];
        // Gives column 3 the value 103.03, so every column differs and carries cents that a
        // rounding slip would change.
        f.Box15[j] = 100 + j + 0.01 * j;
        f.Box16[j] = Line16Codes()[j % 8];
        // Column 1 gets "08701", and each column gets a distinct five-digit zip with a leading
        // zero.
        f.Box17[j] = QStringLiteral("0%1").arg(8700 + j);
    }
    f.CoveredIndividuals = true;
    for (int i = 1; i <= CoveredRows; ++i) {
        TCoveredPerson& p = f.Covered[i];
        p.FirstName = QStringLiteral("Firstname %1").arg(i);
        p.MiddleInitial = QString(QChar(u'A' + i));
        // The row number is padded to two digits, for example "No 03", which makes the names long
        // enough to show truncation.
        p.LastName = QStringLiteral("Longer Last Name No %1").arg(i, 2, 10, QLatin1Char('0'));
        // Row 1 gets 401-23-4501, the SSN the round-trip test gives the employee.
        p.SSN = QStringLiteral("401-23-%1").arg(4500 + i);
        p.BirthDate =
            QStringLiteral("%1/15/20%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i + 10);
        // Rows 5 and 10 are all year. The other rows tick the months where (m + i) % 3 == 0, so
        // row 1 ticks months 2, 5, 8 and 11.
        p.AllYear = i % 5 == 0;
        for (int m = 1; m <= 12; ++m)
            p.Months[m] = !p.AllYear && (m + i) % 3 == 0;
    }
    return f;
}

class HealthCoverageFile : public PayrollFixture {};

TEST_F(HealthCoverageFile, Form1095CEveryFieldAsTypedThroughTheClientFile) {
    hire(7, "Ruiz, Ana", 1, 20, 40);
    // The employee's own name, middle initial B ('A' + 1) and SSN equal row 1 of EveryField(), and
    // the last name is matched below, so row 1 loads back unchanged.
    dm.Employee.set(Emp::FirstName, QStringLiteral("Firstname 1"));
    dm.Employee.set(Emp::MiddleInitial, QStringLiteral("B"));
    dm.Employee.set(Emp::LastName, QStringLiteral("Ruiz"));
    dm.Employee.set(Emp::SocSecNum, QStringLiteral("401-23-4501"));
    TForm1095C typed = EveryField();
    typed.Covered[1].LastName = QStringLiteral("Ruiz");
    Write1095C(typed, dm.Employee);
    // Posting and closing before reopening makes the read come from the file rather than from the
    // record in memory.
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();

    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    const TForm1095C stored = Read1095C(employee(1));
    EXPECT_EQ(stored, typed);
    // Repeated per column, so a failing amount names its column.
    for (int j = 1; j < CoverageColumns; ++j)
        EXPECT_EQ(stored.Box15[j], typed.Box15[j]) << j;
    // The window shows it all again: row 1 is the employee (without a date
    // of birth) and loading clears no month.
    TForm1095C shown = Load1095C(dm.Employee);
    EXPECT_EQ(shown.Covered[1].BirthDate, QString());
    // The birth date is copied back so that the whole-form comparison tests every other field.
    shown.Covered[1].BirthDate = typed.Covered[1].BirthDate;
    EXPECT_EQ(shown, typed);
}

TEST_F(HealthCoverageFile, Form1094CEveryFieldAsTypedThroughTheClientFile) {
    TForm1094C typed;
    typed.Correct = true;
    typed.Contact = QStringLiteral("Dana Whitfield");
    typed.Box18 = 3;
    typed.Box19 = true;
    typed.Box20 = 987654321;
    typed.Box21Y = true;
    typed.Box22[1] = typed.Box22[4] = true;
    for (int j = 0; j < TransmittalRows; ++j) {
        typed.BoxaY[j] = j % 2 == 0;
        typed.BoxaN[j] = j % 2 == 1;
        typed.Boxb[j] = 1000 + j;
        typed.Boxc[j] = 2000 + j;
        typed.Boxd[j] = j % 3 == 0;
        // Only every fourth row gets a letter, A plus the row index. The rest get a null QChar, so
        // both an empty and a filled box make the round trip.
        typed.Boxe[j] = j % 4 == 0 ? QChar(u'A' + j) : QChar();
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        typed.MemberName[k] = QStringLiteral("Member company number %1 of the group").arg(k);
        typed.MemberEIN[k] = QStringLiteral("22-%1").arg(1000000 + k);
    }
    Write1094C(typed, dm.Company);
    dm.RSCompany.PostRec();
    dm.CloseClientFile();
    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    EXPECT_EQ(Read1094C(dm.Company), typed);
}

TEST_F(HealthCoverageFile, Form1094CStoresNoDesignatedEntityLines) {
    dm.Company.set(Co::F1094CBox9, QStringLiteral("County of Ocean"));
    TForm1094C f = Read1094C(dm.Company);
    f.Box9 = QStringLiteral("Changed");
    f.Box17 = true;
    // Box9 and Box17 are changed in memory only. Write1094C leaves both stored values as they
    // were.
    Write1094C(f, dm.Company);
    EXPECT_EQ(dm.Company.get(Co::F1094CBox9), QStringLiteral("County of Ocean"));
    EXPECT_FALSE(dm.Company.get(Co::F1094CBox17));
}

TEST_F(HealthCoverageFile, Line18CountsTheEmployeesWithALine14Code) {
    hire(1, "Ruiz, Ana", 1, 20, 40);
    dm.Employee.set(Emp::F1095CBox14[0], QStringLiteral("1A"));
    dm.RSEmployee.PostRec();
    hire(2, "Park, Lee", 1, 20, 40);
    // A half code in the all-year column does not count as a form.
    dm.Employee.set(Emp::F1095CBox14[0], QStringLiteral("1")); // half typed
    dm.RSEmployee.PostRec();
    hire(3, "Okafor, Ben", 1, 20, 40);
    // A code in a single month counts, just as a whole all-year code does.
    dm.Employee.set(Emp::F1095CBox14[8], QStringLiteral("1H"));
    dm.RSEmployee.PostRec();
    hire(4, "Nguyen, Mai", 1, 20, 40); // no Form 1095-C
    const int current = dm.RSEmployee.CurrentRecord();

    // Employees 1 and 3 count, and 2 and 4 do not.
    EXPECT_EQ(Count1095CForms(dm), 2);
    // Counting walks the employees, but afterwards the record the caller was on is current again.
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), current);
    dm.Company.set(Co::F1094CBox18, 17);
    dm.Company.set(Co::F1094CBox19, false);
    const TForm1094C shown = Load1094C(dm.Company, Count1095CForms(dm));
    EXPECT_EQ(shown.Box18, 2);
    EXPECT_TRUE(shown.Box19);
}

TEST(Form1094C, AllYearAnswerClearsTheMonthRows) {
    TForm1094C f;
    f.BoxaY[3] = f.Boxd[3] = true;
    f.Boxb[3] = 40;
    f.Boxc[3] = 52;
    // Row 0 holds the all-year answer. Without one, row 3 keeps its 40.
    ApplyAllYearRow(f);
    EXPECT_EQ(f.Boxb[3], 40);
    f.BoxaN[0] = true;
    // A No in row 0 disables the month rows and clears each of their boxes.
    ApplyAllYearRow(f);
    EXPECT_FALSE(MonthRowsEnabled(f));
    EXPECT_FALSE(f.BoxaY[3] || f.Boxd[3]);
    EXPECT_EQ(f.Boxb[3] + f.Boxc[3], 0);
}

TEST(Form1094C, CountsFromText) {
    EXPECT_EQ(CountFromText(QString()), 0);
    // Leading blanks and zeros are skipped, so " 0042" reads as 42.
    EXPECT_EQ(CountFromText(QStringLiteral(" 0042")), 42);
    EXPECT_EQ(CountFromText(QString(Line20Digits, QLatin1Char('9'))), 999999999);
}

// The templates read exactly the parameters the fill routines set, over
// forms that between them set every one: all twelve months and month by
// month, Part III and Part IV filled, a foreign employer.
TEST(HealthCoverageTemplates, ReadWhatTheFillRoutinesSet) {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Health"));
    co.set(Co::FederalID, QStringLiteral("22-1234567"));
    co.set(Co::Address, QStringLiteral("18 Mill Street"));
    co.set(Co::SuiteNum, QStringLiteral("200"));
    co.set(Co::City, QStringLiteral("Trenton"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("08611"));
    co.set(Co::PhoneNumber, QStringLiteral("609-555-0199"));
    TEmployeeRec e;
    e.set(Emp::FirstName, QStringLiteral("Ana"));
    e.set(Emp::MiddleInitial, QStringLiteral("M"));
    e.set(Emp::LastName, QStringLiteral("Ruiz"));
    e.set(Emp::SocSecNum, QStringLiteral("401-23-4501"));
    e.set(Emp::Address, QStringLiteral("12 Ocean Avenue"));
    e.set(Emp::City, QStringLiteral("Asbury Park"));
    e.set(Emp::State, QStringLiteral("NJ"));
    e.set(Emp::ZipCode, QStringLiteral("07712"));

    TForm1095C monthly = EveryField();
    // Only row 2 is all year here, so Part III prints both kinds of row.
    monthly.Void = true;
    for (int i = 1; i <= CoveredRows; ++i)
        monthly.Covered[i].AllYear = i == 2;
    // Every month gets 1L, and each row ticks all twelve months without the all-year box, so every
    // month parameter is set.
    TForm1095C everyMonth = monthly;
    for (int m = 1; m <= 12; ++m)
        everyMonth.Box14[m] = QStringLiteral("1L");
    for (int i = 1; i <= CoveredRows; ++i) {
        everyMonth.Covered[i].AllYear = false;
        for (int m = 1; m <= 12; ++m)
            everyMonth.Covered[i].Months[m] = true;
    }
    TForm1095C everyRowAllYear = everyMonth;
    for (int i = 1; i <= CoveredRows; ++i)
        everyRowAllYear.Covered[i].AllYear = true;
    // A whole all-year code with its zip, which leaves the month parameters unset.
    TForm1095C allYear = Valid();
    allYear.Box14[0] = QStringLiteral("1L");
    allYear.Box17[0] = QStringLiteral("08701");

    TForm1094C f;
    f.Correct = f.Box17 = f.Box19 = f.Box21Y = f.Box21N = true;
    f.Box9 = f.Box10 = f.Box11 = f.Box12 = f.Box13 = f.Box14 = f.Box15 = f.Box16 =
        QStringLiteral("x");
    f.Box20 = 12;
    f.Contact = QStringLiteral("Dana Whitfield");
    for (int n = 1; n <= 4; ++n)
        f.Box22[n] = true;
    for (int j = 0; j < TransmittalRows; ++j) {
        f.BoxaY[j] = f.BoxaN[j] = f.Boxd[j] = true;
        f.Boxe[j] = QChar(u'A');
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        f.MemberName[k] = QStringLiteral("Member %1").arg(k);
        f.MemberEIN[k] = QStringLiteral("22-00000%1").arg(k, 2, 10, QLatin1Char('0'));
    }
    TForm1094C monthRows = f;
    // With no answer in row 0, the month rows stay enabled and their parameters appear.
    monthRows.BoxaY[0] = monthRows.BoxaN[0] = false;

    TFormProject project(ShippedForms);
    project.Open();
    QStringList set1095, set1094;
    // The union of the names over the four forms must equal the template's parameter set, so no
    // template field is left unfilled and no parameter goes unread.
    for (const TForm1095C* form : {&monthly, &everyMonth, &everyRowAllYear, &allYear})
        set1095 << ParamNames(Form1095CParams(*form, e, co));
    for (const TForm1094C* form : {&f, &monthRows})
        set1094 << ParamNames(Form1094CParams(*form, co));
    ExpectSameParams(*project.Template(QStringLiteral("Form1095C")), set1095);
    ExpectSameParams(*project.Template(QStringLiteral("Form1094C")), set1094);

    // What a reader of the form relies on.
    const TFormParams p = Form1095CParams(allYear, e, co);
    // Address and suite number are joined with " suite ".
    EXPECT_EQ(p.at(QStringLiteral("CompAddress")), QStringLiteral("18 Mill Street suite 200"));
    EXPECT_EQ(p.at(QStringLiteral("F1095CBox15_0")), QStringLiteral("103.50"));
    // With the all-year code in column 0, no month parameters are sent.
    EXPECT_EQ(p.count(QStringLiteral("F1095CBox14_1")), 0u);
    EXPECT_EQ(p.count(QStringLiteral("F1095CBoxaFN1")), 0u); // Part III not completed
    TForm1095C zero = allYear;
    zero.Box15[0] = 0;
    // A zero amount is printed as 0.00 rather than left out.
    EXPECT_EQ(Form1095CParams(zero, e, co).at(QStringLiteral("F1095CBox15_0")),
              QStringLiteral("0.00"));
}

// Exit status of one command-line run, with its captured standard output and error text.
struct CliRun {
    int status;
    QString out, err;
};

// Three employees: one offered coverage all year, one month by month with a
// required contribution of 0.00 in March, one without a Form 1095-C.
class HealthCoverageCli : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        hire(1, "Ruiz, Ana", 1, 20, 40);
        TForm1095C a = Valid();
        // A first name in row 1 without the Part III box, which must not stop Ana from passing.
        a.Covered[1].FirstName = QStringLiteral("Ana");
        Write1095C(a, dm.Employee);
        dm.RSEmployee.PostRec();
        hire(2, "Park, Lee", 1, 20, 40);
        TForm1095C b = Valid();
        b.Box14[0].clear();
        b.Box15[0] = 0;
        for (int m = 1; m <= 12; ++m) {
            b.Box14[m] = QStringLiteral("1E");
            // March is the one month at zero. The other eleven are 55.10.
            b.Box15[m] = m == 3 ? 0 : 55.10;
        }
        Write1095C(b, dm.Employee);
        dm.RSEmployee.PostRec();
        // Ben gets no form and keeps his default age of zero, which the age check reports.
        hire(3, "Okafor, Ben", 1, 20, 40);
        SetFormProjectFile(ShippedForms);
        // Pages are captured rather than printed, and the snapshot still goes to the path, so
        // tests can check both the page contents and whether a file was written.
        previousWriter = TCommandLine::PageWriter;
        TCommandLine::PageWriter = [this](const TPageList& pages, const QString&,
                                          const QString& path) {
            written = pages;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pages.ToSnapshot());
        };
    }
    // The original writer and form project file are restored so that later tests see neither this
    // fixture's writer nor its form project.
    void TearDown() override {
        TCommandLine::PageWriter = previousWriter;
        SetFormProjectFile(QString());
        PayrollFixture::TearDown();
    }

    CliRun run(QStringList args) {
        // The client file is closed first so that the command line opens it itself, and it is
        // reopened afterwards for the checks.
        dm.CloseClientFile();
        // The client file path goes right after the command and the form name, for example "form",
        // "1095c", path, "--json".
        args.insert(2, clientFile());
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        // Flushing makes the strings hold every line written before they are returned.
        o.flush();
        e.flush();
        EXPECT_TRUE(dm.OpenClientFile(clientFile()));
        return {status, out, err};
    }
    static QJsonObject json(const CliRun& r) {
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    const QString Form = QStringLiteral("form");
    TCommandLine::TPageWriter previousWriter;
    TPageList written;
};

TEST_F(HealthCoverageCli, Form1095CJsonByRecordFieldsWithTheWindowsMessages) {
    // Comparing the file's bytes shows that a JSON report alone writes nothing back.
    const QByteArray before = clientBytes();
    const CliRun r = run({Form, QStringLiteral("1095c"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(clientBytes(), before);
    const QJsonArray employees = json(r)[QStringLiteral("employees")].toArray();
    // Ben is listed too, although he has no form.
    ASSERT_EQ(employees.size(), 3);
    const QJsonObject ana = employees[0].toObject();
    EXPECT_EQ(ana[QStringLiteral("EmployeeNum")].toInt(), 1);
    EXPECT_EQ(ana[QStringLiteral("F1095CPSM")].toString(), QStringLiteral("01"));
    EXPECT_EQ(ana[QStringLiteral("F1095CBox14")].toArray()[0].toString(), QStringLiteral("1B"));
    EXPECT_EQ(ana[QStringLiteral("F1095CBox15")].toArray()[0].toDouble(), 103.50);
    EXPECT_EQ(ana[QStringLiteral("F1095CBoxe")].toArray().size(), CoveredRows);
    EXPECT_EQ(ana[QStringLiteral("messages")].toArray(), QJsonArray());
    // Lee's March at 0.00 is refused unless the question is answered Yes.
    const QStringList messages = [&] {
        QStringList list;
        for (const QJsonValue& v : json(r)[QStringLiteral("messages")].toArray())
            list << v.toString();
        return list;
    }();
    // Two messages: Lee's zero March is turned down with no --yes given, and Ben's age is zero.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Form 1095-C of ")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("(employee 2): Line 15 requires an amount")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("(employee 3): Employee's age on January 1")));
    // The zero question itself goes to standard error.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Line 15 is 0.00 for Mar,")));

    // --yes answers the question and --employee limits the report to Lee, so the report has one
    // employee and no messages.
    const CliRun yes =
        run({Form, QStringLiteral("1095c"), QStringLiteral("--employee"), QStringLiteral("2"),
             QStringLiteral("--json"), QStringLiteral("--yes")});
    ASSERT_EQ(yes.status, 0) << yes.err.toStdString();
    EXPECT_EQ(json(yes)[QStringLiteral("employees")].toArray().size(), 1);
    EXPECT_EQ(json(yes)[QStringLiteral("messages")].toArray(), QJsonArray());

    const CliRun none =
        run({Form, QStringLiteral("1095c"), QStringLiteral("--employee"), QStringLiteral("9")});
    EXPECT_NE(none.status, 0);
    EXPECT_TRUE(none.err.contains(QStringLiteral("There is no employee number 9.")));
}

TEST_F(HealthCoverageCli, Form1095CWorksheetPagesAreTheEmployeesWithAForm) {
    const QString pdf = data.file(QStringLiteral("1095c.pdf"));
    // Without --yes, Lee's refusal fails the whole run and no file is written.
    const CliRun refused = run({Form, QStringLiteral("1095c"), QStringLiteral("--pdf"), pdf});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("(employee 2): Line 15 requires")));
    EXPECT_FALSE(QFile::exists(pdf));

    const CliRun printed =
        run({Form, QStringLiteral("1095c"), QStringLiteral("--pdf"), pdf, QStringLiteral("--yes")});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    // One page each for Ana and Lee.
    ASSERT_EQ(written.Pages.size(), 2u); // Ben has no line 14 code
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(FindTexts(written, WorksheetMark, page).size(), 2u);
    // Page 1 is Lee's: one 0.00 for March and 55.10 for the other eleven months.
    EXPECT_EQ(FindTexts(written, QStringLiteral("0.00"), 1).size(), 1u); // March
    EXPECT_EQ(FindTexts(written, QStringLiteral("55.10"), 1).size(), 11u);
}

TEST_F(HealthCoverageCli, Form1094CCountsTheFormsAndSavesOnlyWhenAsked) {
    // The stored 40 is ignored, and the report shows the counted 2.
    dm.Company.set(Co::F1094CBox18, 40);
    dm.RSCompany.PostRec();
    const QByteArray before = clientBytes();
    const CliRun r = run({Form, QStringLiteral("1094c"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The JSON run leaves the client file unchanged, because nothing is saved without --save.
    EXPECT_EQ(clientBytes(), before);
    EXPECT_EQ(json(r)[QStringLiteral("F1094CBox18")].toInt(), 2);
    EXPECT_TRUE(json(r)[QStringLiteral("F1094CBox19")].toBool());
    EXPECT_EQ(json(r)[QStringLiteral("F1094CPIVName")].toArray().size(), GroupMembers);

    const QString pdf = data.file(QStringLiteral("1094c.pdf"));
    const CliRun printed = run(
        {Form, QStringLiteral("1094c"), QStringLiteral("--pdf"), pdf, QStringLiteral("--save")});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    // The 1094-C prints three pages, and the third one carries the worksheet mark twice.
    ASSERT_EQ(written.Pages.size(), 3u);
    EXPECT_EQ(FindTexts(written, WorksheetMark, 2).size(), 2u);
    EXPECT_EQ(dm.Company.get(Co::F1094CBox18), 2);
    EXPECT_TRUE(dm.Company.get(Co::F1094CBox19));
}

} // namespace
