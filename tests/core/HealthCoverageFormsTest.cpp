// Forms 1095-C and 1094-C: the field check of the 1095-C window with its
// messages, all-12-months against month-by-month entry, the round trip of
// both blocks through a client file, and the 1094-C count of Forms 1095-C.
#include "PayrollFixture.h"
#include "forms/Form1094C.h"
#include "forms/Form1095C.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <gtest/gtest.h>

namespace {

// An employee offered self-only coverage all year for 103.50 a month, who
// passes every check.
TForm1095C Valid() {
    TForm1095C f;
    f.EmployeeAge = 41;
    f.PlanStartMonth = QStringLiteral("01");
    f.Box14[0] = QStringLiteral("1B");
    f.Box15[0] = 103.50;
    f.Box16[0] = QStringLiteral("2C");
    return f;
}

const TConfirmZero RefuseZero = [](const QString&) { return false; };

std::optional<T1095CProblem> Check(TForm1095C f, const TConfirmZero& confirm = RefuseZero) {
    Prepare1095C(f);
    return Check1095C(f, confirm);
}

const QString MissingCode = QStringLiteral("Required code is missing or invalid");
const QString Line15Message =
    QStringLiteral("Line 15 requires an amount if Code on Line 14 is 1B, 1C, 1D, 1E, 1J, 1K, 1L, "
                   "1M, 1N, 1O, 1P, 1Q, 1T, or 1U");

struct CheckCase {
    const char* name;
    std::function<void(TForm1095C&)> change;
    const char* field; // nullptr: passes
    QString message;
};

class Form1095CCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Form1095CCheck, FirstFailureInTheWindowsOrder) {
    const CheckCase& c = GetParam();
    TForm1095C f = Valid();
    c.change(f);
    const std::optional<T1095CProblem> p = Check(f);
    if (!c.field) {
        EXPECT_FALSE(p) << p->Message.toStdString();
        return;
    }
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Field, QLatin1String(c.field));
    EXPECT_EQ(p->Message, c.message);
}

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
         f.Box14[0] = "1";
         f.Box14[5] = "1";
     },
     "F1095CBox14_0", MissingCode},
    {"Line14CodeNotInTheList",
     [](TForm1095C& f) {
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
         f.Box15[2] = 80;
     },
     nullptr,
     {}},
    {"Line15AmountWithAHalfCode",
     [](TForm1095C& f) {
         f.Box14[0].clear();
         f.Box14[1] = "1B";
         f.Box15[1] = 80;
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
         f.Box17[0] = "1234";
     },
     "F1095CBox17_0", QStringLiteral("Zip Code is invalid")},
    {"Line17ZipGiven",
     [](TForm1095C& f) {
         f.Box14[0] = "1L";
         f.Box17[0] = "08701";
     },
     nullptr,
     {}},
    {"PartThreeIgnoredWithoutTheBox",
     [](TForm1095C& f) {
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
         Row(f, 1, "Ana", "Ruiz", "401-23-4567");
         f.Covered[6].Months[3] = true;
     },
     "F1095CBoxaFN6", QStringLiteral("Name of covered individual is missing")},
};

INSTANTIATE_TEST_SUITE_P(Cases, Form1095CCheck, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form1095C, AmountAndZipOutsideTheirCodesAreDroppedBeforeTheCheck) {
    TForm1095C f = Valid();
    f.Box14[0] = QStringLiteral("1A");
    f.Box15[0] = 50;
    f.Box17[0] = QStringLiteral("08701");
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
    f.Box15[3] = f.Box15[7] = 0;
    for (int m : {1, 2, 4, 5, 6, 8, 9, 10, 11, 12})
        f.Box15[m] = 25;
    QStringList asked;
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const QString& q) {
            asked << q;
            return yes;
        };
    };
    const std::optional<T1095CProblem> refused = Check(f, answer(false));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Field, QStringLiteral("F1095CBox15_3"));
    EXPECT_EQ(refused->Message, Line15Message);
    EXPECT_FALSE(Check(f, answer(true)));
    // One question names every month concerned.
    ASSERT_EQ(asked.size(), 2);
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
    ApplyAllYearCode(f);
    EXPECT_TRUE(MonthColumnsEnabled(f));
    EXPECT_EQ(f.Box14[4], QStringLiteral("1B"));

    // A half-typed all-year code leaves the months alone.
    f.Box14[0] = QStringLiteral("1");
    ApplyAllYearCode(f);
    EXPECT_TRUE(MonthColumnsEnabled(f));
    EXPECT_EQ(f.Box15[4], 99);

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
    EXPECT_FALSE(Check(f));
}

TEST(Form1095C, MonthByMonthEntryIsCheckedColumnByColumn) {
    TForm1095C f = Valid();
    f.Box14[0].clear();
    f.Box15[0] = 0;
    f.Box16[0].clear();
    for (int m = 1; m <= 12; ++m) {
        f.Box14[m] = m < 7 ? QStringLiteral("1H") : QStringLiteral("1E");
        f.Box15[m] = m < 7 ? 0 : 88.25;
        f.Box16[m] = m < 7 ? QStringLiteral("2A") : QStringLiteral("2C");
    }
    EXPECT_FALSE(Check(f));
    f.Box15[9] = 0;
    const auto p = Check(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Field, QStringLiteral("F1095CBox15_9"));
}

TEST(Form1095C, CoveredRowsAllYearAndMonths) {
    TCoveredPerson p;
    p.Months[2] = p.Months[3] = true;
    ApplyRowMonths(p);
    EXPECT_FALSE(p.AllYear);
    for (int m = 1; m <= 12; ++m)
        p.Months[m] = true;
    ApplyRowMonths(p);
    EXPECT_TRUE(p.AllYear);
    EXPECT_FALSE(p.AnyMonth());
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
        f.Box14[j] = Line14Codes()[j];
        f.Box15[j] = 100 + j + 0.01 * j;
        f.Box16[j] = Line16Codes()[j % 8];
        f.Box17[j] = QStringLiteral("0%1").arg(8700 + j);
    }
    f.CoveredIndividuals = true;
    for (int i = 1; i <= CoveredRows; ++i) {
        TCoveredPerson& p = f.Covered[i];
        p.FirstName = QStringLiteral("Firstname %1").arg(i);
        p.MiddleInitial = QString(QChar(u'A' + i));
        p.LastName = QStringLiteral("Longer Last Name No %1").arg(i, 2, 10, QLatin1Char('0'));
        p.SSN = QStringLiteral("401-23-%1").arg(4500 + i);
        p.BirthDate =
            QStringLiteral("%1/15/20%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i + 10);
        p.AllYear = i % 5 == 0;
        for (int m = 1; m <= 12; ++m)
            p.Months[m] = !p.AllYear && (m + i) % 3 == 0;
    }
    return f;
}

class HealthCoverageFile : public PayrollFixture {};

TEST_F(HealthCoverageFile, Form1095CEveryFieldAsTypedThroughTheClientFile) {
    hire(7, "Ruiz, Ana", 1, 20, 40);
    dm.Employee.set(Emp::FirstName, QStringLiteral("Firstname 1"));
    dm.Employee.set(Emp::MiddleInitial, QStringLiteral("B"));
    dm.Employee.set(Emp::LastName, QStringLiteral("Ruiz"));
    dm.Employee.set(Emp::SocSecNum, QStringLiteral("401-23-4501"));
    TForm1095C typed = EveryField();
    typed.Covered[1].LastName = QStringLiteral("Ruiz");
    Write1095C(typed, dm.Employee);
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();

    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    const TForm1095C stored = Read1095C(employee(1));
    EXPECT_EQ(stored, typed);
    for (int j = 1; j < CoverageColumns; ++j)
        EXPECT_EQ(stored.Box15[j], typed.Box15[j]) << j;
    // The window shows it all again: row 1 is the employee (without a date
    // of birth) and loading clears no month.
    TForm1095C shown = Load1095C(dm.Employee);
    EXPECT_EQ(shown.Covered[1].BirthDate, QString());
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
    Write1094C(f, dm.Company);
    EXPECT_EQ(dm.Company.get(Co::F1094CBox9), QStringLiteral("County of Ocean"));
    EXPECT_FALSE(dm.Company.get(Co::F1094CBox17));
}

TEST_F(HealthCoverageFile, Line18CountsTheEmployeesWithALine14Code) {
    hire(1, "Ruiz, Ana", 1, 20, 40);
    dm.Employee.set(Emp::F1095CBox14[0], QStringLiteral("1A"));
    dm.RSEmployee.PostRec();
    hire(2, "Park, Lee", 1, 20, 40);
    dm.Employee.set(Emp::F1095CBox14[0], QStringLiteral("1")); // half typed
    dm.RSEmployee.PostRec();
    hire(3, "Okafor, Ben", 1, 20, 40);
    dm.Employee.set(Emp::F1095CBox14[8], QStringLiteral("1H"));
    dm.RSEmployee.PostRec();
    hire(4, "Nguyen, Mai", 1, 20, 40); // no Form 1095-C
    const int current = dm.RSEmployee.CurrentRecord();

    EXPECT_EQ(Count1095CForms(dm), 2);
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
    ApplyAllYearRow(f);
    EXPECT_EQ(f.Boxb[3], 40);
    f.BoxaN[0] = true;
    ApplyAllYearRow(f);
    EXPECT_FALSE(MonthRowsEnabled(f));
    EXPECT_FALSE(f.BoxaY[3] || f.Boxd[3]);
    EXPECT_EQ(f.Boxb[3] + f.Boxc[3], 0);
}

TEST(Form1094C, CountsFromText) {
    EXPECT_EQ(CountFromText(QString()), 0);
    EXPECT_EQ(CountFromText(QStringLiteral(" 0042")), 42);
    EXPECT_EQ(CountFromText(QString(Line20Digits, QLatin1Char('9'))), 999999999);
}

} // namespace
