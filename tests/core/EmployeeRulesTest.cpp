#include "model/EmployeeRules.h"
#include "model/TEmployeeRec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An employee every check accepts.
TEmployeeRec ValidEmployee() {
    TEmployeeRec e;
    e.set(Emp::EmployeeNum, 7);
    e.set(Emp::FirstName, QStringLiteral("Mary"));
    e.set(Emp::LastName, QStringLiteral("Lee"));
    e.set(Emp::Address, QStringLiteral("12 Oak Street"));
    e.set(Emp::City, QStringLiteral("Trenton"));
    e.set(Emp::State, QStringLiteral("NJ"));
    e.set(Emp::ZipCode, QStringLiteral("08608"));
    e.set(Emp::WorkState, QStringLiteral("NJ"));
    e.set(Emp::PhoneNumber, QStringLiteral("609-555-0143"));
    e.set(Emp::Gender, u'F');
    e.set(Emp::SocSecNum, QStringLiteral("078-05-1121"));
    e.set(Emp::Department, QStringLiteral("Bakery"));
    e.set(Emp::Position, QStringLiteral("Baker"));
    e.set(Emp::DateOfBirth, QStringLiteral("04/12/1990"));
    e.set(Emp::DateHired, QStringLiteral("  /  /    "));
    e.set(Emp::Frequency, 2);
    e.set(Emp::Single, true);
    e.set(Emp::RegularRate, 20.0);
    e.set(Emp::OverTimeRate, 30.0);
    e.set(Emp::StdRegTime, 40.0);
    return e;
}

TEmployeeCheck Maintenance() {
    return {};
}
TEmployeeCheck NewEmployee(int processFrequency = 0) {
    TEmployeeCheck c;
    c.screen = TEmployeeScreen::NewEmployee;
    c.processFrequency = processFrequency;
    return c;
}

struct CheckCase {
    const char* name;
    std::function<void(TEmployeeRec&)> change;
    TEmployeeCheck check;
    TEmployeeField field;
    const char* message; // with "~" for the line break
};

class EmployeeCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EmployeeCheckTest, RefusesWithTheFirstProblem) {
    const CheckCase& c = GetParam();
    TEmployeeRec e = ValidEmployee();
    c.change(e);
    const auto problem = FirstEmployeeProblem(e, c.check);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, QString::fromLatin1(c.message));
    EXPECT_EQ(problem->field, c.field);
}

using F = TEmployeeField;
template <class Fld, class V> std::function<void(TEmployeeRec&)> Set(Fld f, V v) {
    return [f, v](TEmployeeRec& e) { e.set(f, v); };
}
std::function<void(TEmployeeRec&)> SetText(StrField f, const char* text) {
    return [f, text](TEmployeeRec& e) { e.set(f, QString::fromLatin1(text)); };
}

INSTANTIATE_TEST_SUITE_P(
    Messages, EmployeeCheckTest,
    ::testing::Values(
        // The order: the first name is reported before everything else that is wrong.
        CheckCase{"FirstNameBeforeEverythingElse",
                  [](TEmployeeRec& e) {
                      e.set(Emp::FirstName, QStringLiteral("  "));
                      e.set(Emp::LastName, QString());
                      e.set(Emp::Frequency, 0);
                  },
                  Maintenance(), F::FirstName, "Employee's first name is missing"},
        CheckCase{"LastName", SetText(Emp::LastName, ""), Maintenance(), F::LastName,
                  "Employee's last name is missing"},
        CheckCase{"City", SetText(Emp::City, ""), Maintenance(), F::City,
                  "Employee's City name is missing"},
        CheckCase{"CityOnTheNewEmployeeScreen", SetText(Emp::City, ""), NewEmployee(), F::City,
                  "Employee's City, State, and Zip Code are missing"},
        CheckCase{"StateNotChosen", SetText(Emp::State, ""), Maintenance(), F::State,
                  "Employee's state name is missing"},
        CheckCase{"ZipPlus4", SetText(Emp::ZipCode, "08608-12"), Maintenance(), F::ZipCode,
                  "Employee's Zip Code is invalid"},
        CheckCase{"ZipPlus4OnTheNewEmployeeScreen", SetText(Emp::ZipCode, "08608-12"),
                  NewEmployee(), F::ZipCode, "Employee's Zip+4 is invalid"},
        CheckCase{"BlankZipOnTheNewEmployeeScreen", SetText(Emp::ZipCode, ""), NewEmployee(),
                  F::ZipCode, "Employee's Zip Code is missing"},
        CheckCase{"ShortZipOnTheNewEmployeeScreen", SetText(Emp::ZipCode, "0860"), NewEmployee(),
                  F::ZipCode, "Employee's Zip Code is invalid"},
        CheckCase{"FiveCharactersButNoZip", SetText(Emp::ZipCode, "0860-"), NewEmployee(),
                  F::ZipCode, "Employee's Zip Code is invalid"},
        CheckCase{"EmployeeNumberZero", Set(Emp::EmployeeNum, 0), Maintenance(), F::EmployeeNum,
                  "Employee number is missing"},
        CheckCase{"WorkState", SetText(Emp::WorkState, ""), Maintenance(), F::WorkState,
                  "Employee's Work State name is missing"},
        CheckCase{"Phone", SetText(Emp::PhoneNumber, "609-555-014"), Maintenance(), F::PhoneNumber,
                  "Employee's telephone number is invalid"},
        CheckCase{"GenderBlankCharacter", Set(Emp::Gender, u' '), Maintenance(), F::Gender,
                  "Employee's gender is missing"},
        CheckCase{"SocSecNum", SetText(Emp::SocSecNum, "666-12-3456"), Maintenance(), F::SocSecNum,
                  "Employee's social security number is invalid"},
        CheckCase{"Department", SetText(Emp::Department, " "), Maintenance(), F::Department,
                  "Employee's department name is missing"},
        CheckCase{"Position", SetText(Emp::Position, ""), Maintenance(), F::Position,
                  "Employee's department position name is missing"},
        CheckCase{"Email", SetText(Emp::EmailAddress, "mary@"), Maintenance(), F::EmailAddress,
                  "E-mail address is invalid"},
        CheckCase{"DirectDepositAccount", Set(Emp::DirDeposit, true), Maintenance(), F::BankAcctNum,
                  "Bank account number is missing"},
        CheckCase{"DirectDepositRouting",
                  [](TEmployeeRec& e) {
                      e.set(Emp::DirDeposit, true);
                      e.set(Emp::BankAcctNum, QStringLiteral("12345"));
                      e.set(Emp::BankRouting, QStringLiteral("011000016"));
                  },
                  Maintenance(), F::BankRouting, "Bank Routing Transit Number is invalid"},
        CheckCase{"DirectDepositAccountType",
                  [](TEmployeeRec& e) {
                      e.set(Emp::DirDeposit, true);
                      e.set(Emp::BankAcctNum, QStringLiteral("12345"));
                      e.set(Emp::BankRouting, QStringLiteral("011000015"));
                      e.set(Emp::EmployeeID, QStringLiteral("E7"));
                  },
                  Maintenance(), F::AccountType, "Account type is missing"},
        CheckCase{"ThirtiethOfFebruary", SetText(Emp::DateOfBirth, "02/30/1990"), Maintenance(),
                  F::DateOfBirth, "Employee's date of birth is invalid"},
        CheckCase{"PartTypedDate", SetText(Emp::DateReviewed, "03/1 /    "), Maintenance(),
                  F::DateReviewed, "Employee's date of last review is invalid"},
        CheckCase{"SuspensionEndsMisspeltAsTheProgramSaysIt",
                  SetText(Emp::DateSuspEnds, "13/01/2025"), Maintenance(), F::DateSuspEnds,
                  "Employee's date supension ends is invalid"},
        CheckCase{"SuspensionEndsWithoutStart", SetText(Emp::DateSuspEnds, "03/01/2025"),
                  Maintenance(), F::DateSuspend,
                  "Date suspension ends has a valid entry~however, date suspended is invalid"},
        CheckCase{"SuspensionStartWithoutEnd", SetText(Emp::DateSuspend, "03/01/2025"),
                  Maintenance(), F::DateSuspEnds,
                  "Date suspended has a valid entry, however~date suspension ends is invalid"},
        CheckCase{"SuspensionBackwards",
                  [](TEmployeeRec& e) {
                      e.set(Emp::DateSuspend, QStringLiteral("03/02/2025"));
                      e.set(Emp::DateSuspEnds, QStringLiteral("03/01/2025"));
                  },
                  Maintenance(), F::DateSuspend,
                  "Date suspended is after the date suspension ends."},
        CheckCase{"Frequency", Set(Emp::Frequency, std::uint8_t(0)), Maintenance(), F::Frequency,
                  "Employee's payroll frequency is missing"},
        CheckCase{"FrequencyAgainstThePayPeriod", Set(Emp::Frequency, std::uint8_t(1)),
                  NewEmployee(2), F::Frequency,
                  "This employee's payroll frequency is not consistent with~the current payroll "
                  "frequency that is being processed."},
        CheckCase{"FilingStatus", Set(Emp::Single, false), Maintenance(), F::FilingStatus,
                  "You must check one of the Marital Status boxes"},
        CheckCase{"RegularRate", Set(Emp::RegularRate, 0.0), Maintenance(), F::RegularRate,
                  "Employee's hourly or daily rate is missing"},
        CheckCase{"OverTimeRate", Set(Emp::OverTimeRate, 0.0), Maintenance(), F::OverTimeRate,
                  "Employee's hourly or daily over-time rate is missing"},
        CheckCase{"StdRegTime", Set(Emp::StdRegTime, 0.0), Maintenance(), F::StdRegTime,
                  "Employee's standard regular hours/days is missing"},
        CheckCase{"OtherRateWithoutDescription", Set(Emp::OtherRate, 25.0), Maintenance(),
                  F::OtherRateDesc, "Employee's other rate description is missing"},
        CheckCase{"DescriptionWithoutOtherRate", SetText(Emp::OtherRateDesc, "Night shift"),
                  Maintenance(), F::OtherRate, "Employee's other rate amount is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmployeeCheck, AcceptsAValidEmployeeAndBlankDates) {
    EXPECT_FALSE(FirstEmployeeProblem(ValidEmployee(), Maintenance()));
    EXPECT_FALSE(FirstEmployeeProblem(ValidEmployee(), NewEmployee(2)));
}

TEST(EmployeeCheck, TheNewEmployeeScreenSkipsTheDatesItHasNotAndTheOvertimeRate) {
    TEmployeeRec e = ValidEmployee();
    e.set(Emp::DatePromoted, QStringLiteral("02/30/2020"));
    e.set(Emp::DateSuspend, QStringLiteral("03/01/2025"));
    e.set(Emp::OverTimeRate, 0.0);
    EXPECT_FALSE(FirstEmployeeProblem(e, NewEmployee()));
    EXPECT_EQ(FirstEmployeeProblem(e, Maintenance())->field, F::DatePromoted);
}

TEST(EmployeeCheck, DuplicateSocSecNumIsAskedOnlyForAValidNumber) {
    QStringList asked;
    TEmployeeCheck check;
    check.socSecNumInUse = [&asked](const QString& ssn) {
        asked << ssn;
        return true;
    };
    TEmployeeRec e = ValidEmployee();
    const auto problem = FirstEmployeeProblem(e, check);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, QStringLiteral("There already exists an employee with the same~"
                                               "social security number in the database."));
    EXPECT_EQ(asked, QStringList{QStringLiteral("078-05-1121")});
    e.set(Emp::SocSecNum, QStringLiteral("078-05-112"));
    asked.clear();
    FirstEmployeeProblem(e, check);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(EmployeeCheck, EveryProblemIsListedForThePainting) {
    TEmployeeRec e = ValidEmployee();
    e.set(Emp::FirstName, QString());
    e.set(Emp::Gender, u'\0');
    e.set(Emp::Single, false);
    std::vector<F> fields;
    for (const TEmployeeProblem& p : EmployeeProblems(e, Maintenance()))
        fields.push_back(p.field);
    EXPECT_EQ(fields, (std::vector<F>{F::FirstName, F::Gender, F::FilingStatus}));
    EXPECT_TRUE(EmployeeProblems(TEmployeeRec(), Maintenance()).size() > 10);
}

TEST(EmployeeDerivedFields, AreRebuiltFromTheEnteredFields) {
    TEmployeeRec e = ValidEmployee();
    e.set(Emp::FirstName, QStringLiteral(" Mary "));
    e.set(Emp::MiddleName, QStringLiteral("ann"));
    e.set(Emp::LastName, QStringLiteral(" Li "));
    e.set(Emp::City, QStringLiteral("Trenton  "));
    e.set(Emp::ZipCode, QStringLiteral("08608-1234"));
    e.set(Emp::WorkState, QStringLiteral("PA"));
    e.set(Emp::CityName, QStringLiteral("PHILA"));
    e.set(Emp::SocSecNum, QStringLiteral("078-05-6789"));
    RebuildDerivedFields(e,
                         {QStringLiteral("NONE"), QStringLiteral("NYC"), QStringLiteral("PHILA")});
    EXPECT_EQ(e.get(Emp::FirstName), QStringLiteral("Mary"));
    EXPECT_EQ(e.get(Emp::LastName), QStringLiteral("Li"));
    EXPECT_EQ(e.get(Emp::MiddleInitial), QStringLiteral("a"));
    EXPECT_EQ(e.get(Emp::FullName), QStringLiteral("Mary ann Li "));
    EXPECT_EQ(e.get(Emp::CityStateZip), QStringLiteral("Trenton NJ 08608-1234"));
    EXPECT_EQ(e.get(Emp::WorkStateIndex), 40); // PA is the 40th code
    EXPECT_EQ(e.get(Emp::CityIndex), 3);
    EXPECT_EQ(e.get(Emp::EmployeeAge), 34);
    EXPECT_EQ(e.get(Emp::FW2CtrlNum), QStringLiteral("Li-6789"));
}

TEST(EmployeeDerivedFields, KeepWhatTheyCannotRebuild) {
    TEmployeeRec e = ValidEmployee();
    e.set(Emp::MiddleInitial, QStringLiteral("Q"));
    e.set(Emp::FW2CtrlNum, QStringLiteral("Old-1121"));
    e.set(Emp::LastName, QStringLiteral("X"));
    e.set(Emp::DateOfBirth, QStringLiteral("  /  /    "));
    e.set(Emp::WorkState, QString());
    e.set(Emp::CityName, QStringLiteral("GONE"));
    e.set(Emp::CityIndex, 5);
    RebuildDerivedFields(e, {QStringLiteral("NONE")});
    EXPECT_EQ(e.get(Emp::MiddleInitial), QStringLiteral("Q"));
    EXPECT_EQ(e.get(Emp::FW2CtrlNum), QStringLiteral("Old-1121"));
    EXPECT_EQ(e.get(Emp::EmployeeAge), 0);
    EXPECT_EQ(e.get(Emp::WorkStateIndex), 0);
    EXPECT_EQ(e.get(Emp::CityName), QStringLiteral("NONE"));
    EXPECT_EQ(e.get(Emp::CityIndex), 1);
}

TEST(EmployeeDerivedFields, ControlNumberTakesTwoToFourLettersOfTheLastName) {
    const QString ssn = QStringLiteral("078-05-6789");
    EXPECT_EQ(W2ControlNumber(QStringLiteral("Li"), ssn, QString()), QStringLiteral("Li-6789"));
    EXPECT_EQ(W2ControlNumber(QStringLiteral(" Ng "), ssn, QString()), QStringLiteral("Ng-6789"));
    EXPECT_EQ(W2ControlNumber(QStringLiteral("Lee"), ssn, QString()), QStringLiteral("Lee-6789"));
    EXPECT_EQ(W2ControlNumber(QStringLiteral("Smith"), ssn, QString()),
              QStringLiteral("Smit-6789"));
    EXPECT_EQ(W2ControlNumber(QStringLiteral("O"), ssn, QStringLiteral("keep")),
              QStringLiteral("keep"));
}

TEST(EmployeeScreenRules, TitleOvertimeAndRaise) {
    EXPECT_EQ(EmployeeWindowTitle(QStringLiteral(" John "), QStringLiteral(""),
                                  QStringLiteral("Smith "), QStringLiteral("JR")),
              QStringLiteral("Employee File Maintenance - John Smith JR"));
    EXPECT_EQ(EmployeeWindowTitle(QStringLiteral("Mary"), QStringLiteral("Ann"),
                                  QStringLiteral("Lee"), QString()),
              QStringLiteral("Employee File Maintenance - Mary Ann Lee"));
    EXPECT_EQ(DefaultOverTimeRate(20.0), 30.0);
    EXPECT_EQ(DefaultOverTimeRate(17.5), 26.25);
    EXPECT_FALSE(AmountOfRaise(52000.0, 0.0));
    EXPECT_EQ(AmountOfRaise(52000.0, 49500.5), 2499.5);
}

} // namespace
