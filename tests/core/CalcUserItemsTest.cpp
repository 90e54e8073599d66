#include "CalcFixture.h"

#include "calc/TPayrollCalc.h"
#include "calc/UserItems.h"

#include <gtest/gtest.h>

namespace {

AccumField Item(int n) {
    if (n <= 5)
        return {Emp::UserPay1.group + n - 1};
    if (n <= 10)
        return {Emp::UserDeduct1.group + n - 6};
    return {Emp::UserLib1.group + n - 11};
}

struct CodeCase {
    const char* name;
    int item, code;
    double expected;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

// Figures of the last pass: regular wages 800, gross 1000, net 700, federal
// wages 900, Medicare wages 950, 40 regular of 56 hours; the item's own
// amount is 20.00 and its factor 2.5.
const CodeCase CodeCases[] = {
    {"RegularWagesEarning", 2, 1, 20.00}, // 800 x 2.5 %
    {"RegularWagesDeduction", 7, 1, 20.00},  {"RegularWagesEmployer", 13, 1, 20.00},
    {"GrossPayEarning", 2, 2, 24.50},   // (1000 - 20) x 2.5 %
    {"GrossPayDeduction", 7, 2, 25.00}, // 1000 x 2.5 %
    {"GrossPayEmployer", 13, 2, 25.00},      {"RegularHoursEarning", 2, 3, 100.00}, // 40 x 2.5
    {"RegularHoursDeduction", 7, 3, 100.00}, {"RegularHoursEmployer", 13, 3, 100.00},
    {"AllHoursEarning", 2, 4, 140.00}, // 56 x 2.5
    {"AllHoursDeduction", 7, 4, 140.00},     {"AllHoursEmployer", 13, 4, 140.00},
    {"NetPayEarning", 2, 5, 17.00},       // (700 - 20) x 2.5 %
    {"NetPayDeduction", 7, 5, 18.00},     // (700 + 20) x 2.5 %
    {"NetPayEmployer", 13, 5, 17.50},     // 700 x 2.5 %
    {"FederalWagesEarning", 2, 6, 22.50}, // 900 x 2.5 %
    {"FederalWagesDeduction", 7, 6, 22.50},  {"FederalWagesEmployer", 13, 6, 22.50},
    {"MedicareWagesEarning", 2, 7, 23.75}, // 950 x 2.5 %
    {"MedicareWagesDeduction", 7, 7, 23.75}, {"MedicareWagesEmployer", 13, 7, 23.75},
    {"NoCodeKeepsTheAmount", 7, 0, 20.00},
};

class UserItemCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(UserItemCodes, ComputeFromTheLastPassFigures) {
    const CodeCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::Wages.cur(), 800.0);
    e.set(Emp::GrossWages.cur(), 1000.0);
    e.set(Emp::NetPay.cur(), 700.0);
    e.set(Emp::FedEarnings.cur(), 900.0);
    e.set(Emp::MedEarnings.cur(), 950.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::OverTime, 5.0);
    e.set(Emp::OtherTime, 1.0);
    e.set(Emp::HolidayTime, 8.0);
    e.set(Emp::SickTime, 2.0);
    e.set(Item(c.item).cur(), 20.0);
    e.set(Emp::UserAction[c.item], std::uint8_t(c.code));
    e.set(Emp::UserAmount[c.item], 2.5);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Item(c.item).cur()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AllSevenCodes, UserItemCodes, ::testing::ValuesIn(CodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserItems, AmountsAreRoundedThenHeldToTheYearlyMaximum) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::GrossWages.cur(), 2000.0);
    e.set(Emp::UserAction[8], std::uint8_t(2));
    e.set(Emp::UserAmount[8], 5.0);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Emp::UserDeduct3.cur()), 100.00);

    e.set(Emp::UserDeduct3.ytd(), 1950.0);
    e.set(Emp::UserMaxAmt[8], 2000.0);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Emp::UserDeduct3.cur()), 50.00);

    // union dues 0.25 an hour for 80 regular hours
    e.set(Emp::RegularTime, 80.0);
    e.set(Emp::UserAction[9], std::uint8_t(3));
    e.set(Emp::UserAmount[9], 0.25);
    // employer item 10 % of net pay 1234.56 = 123.456 -> 123.46
    e.set(Emp::NetPay.cur(), 1234.56);
    e.set(Emp::UserAction[11], std::uint8_t(5));
    e.set(Emp::UserAmount[11], 10.0);
    // a zero maximum allows nothing
    e.set(Emp::Wages.cur(), 500.0);
    e.set(Emp::UserAction[1], std::uint8_t(1));
    e.set(Emp::UserAmount[1], 10.0);
    e.set(Emp::UserMaxAmt[1], 0.0);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Emp::UserDeduct4.cur()), 20.00);
    EXPECT_EQ(e.get(Emp::UserLib1.cur()), 123.46);
    EXPECT_EQ(e.get(Emp::UserPay1.cur()), 0.0);
}

TEST(UserItems, WithoutACodeAnEnteredAmountStaysUnrounded) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::UserDeduct1.cur(), 12.345);
    e.set(Emp::UserMaxAmt[6], 0.0);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Emp::UserDeduct1.cur()), 12.345);

    // a code no screen offers: kept, but rounded and limited
    e.set(Emp::UserAction[6], std::uint8_t(9));
    e.set(Emp::UserMaxAmt[6], 999999.99);
    ComputeUserItems(e);
    EXPECT_EQ(e.get(Emp::UserDeduct1.cur()), 12.35);
}

TEST(RecurringAmounts, LoadIntoTheCurrentPeriodForItemsInUse) {
    TCompanyRec company;
    company.set(Co::UserEarnings1, QStringLiteral("Commission"));
    company.set(Co::UserDeduct1, QStringLiteral("Union dues"));
    company.set(Co::UserDeduct3, QStringLiteral("   "));
    company.set(Co::UserLib5, QStringLiteral("Pension match"));
    TEmployeeRec e = NewEmployee();
    e.set(Emp::RDepCareBen, 10.0);
    e.set(Emp::RFringeBen, 11.0);
    e.set(Emp::RGTLIAmount, 12.0);
    e.set(Emp::RHealthIns, 13.0);
    e.set(Emp::RNonQualPlan, 14.0);
    e.set(Emp::RUserPay1, 100.0);
    e.set(Emp::UserPay1.ytd(), 950.0);
    e.set(Emp::UserMaxAmt[1], 1000.0);
    e.set(Emp::RUserDeduct1, 25.0);
    e.set(Emp::RUserDeduct3, 30.0);
    e.set(Emp::UserDeduct3.cur(), 7.0);
    e.set(Emp::RUserLib5, 40.0);
    e.set(Emp::RUserPay2, 50.0); // caption blank
    LoadRecurringAmounts(e, company);
    EXPECT_EQ(e.get(Emp::DepCareBen.cur()), 10.0);
    EXPECT_EQ(e.get(Emp::FringeBen.cur()), 11.0);
    EXPECT_EQ(e.get(Emp::GTLIAmount.cur()), 12.0);
    EXPECT_EQ(e.get(Emp::HealthIns.cur()), 13.0);
    EXPECT_EQ(e.get(Emp::NonQualPlan.cur()), 14.0);
    EXPECT_EQ(e.get(Emp::UserPay1.cur()), 50.0) << "held to the maximum";
    EXPECT_EQ(e.get(Emp::UserPay2.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::UserDeduct1.cur()), 25.0);
    EXPECT_EQ(e.get(Emp::UserDeduct3.cur()), 7.0) << "blank caption: not in use";
    EXPECT_EQ(e.get(Emp::UserLib5.cur()), 40.0);

    e.set(Emp::GTLIAutoCalc, true);
    e.set(Emp::GTLIAmount.cur(), 3.0);
    LoadRecurringAmounts(e, company);
    EXPECT_EQ(e.get(Emp::GTLIAmount.cur()), 3.0) << "computed, not loaded";
}

// The passes settle items that depend on the chain's own results. With no
// taxes (an empty federal table, a state without tables) the results are
// easy to see.
class UserItemPasses : public ::testing::Test {
protected:
    void calculate() {
        TPayrollCalc calc(e, company, federal, tables);
        calc.CalculateManual();
    }

    TCompanyRec company;
    TFederalRec federal;
    TMemoryTaxTables tables;
    TEmployeeRec e = [] {
        TEmployeeRec r = NewEmployee(1, "TX");
        r.set(Emp::RegularRate, 25.0);
        r.set(Emp::RegularTime, 40.0);
        r.set(Emp::HealthIns.cur(), 100.0);
        return r;
    }();
};

TEST_F(UserItemPasses, NetPayDeductionSettlesOnTheNetPayBeforeIt) {
    e.set(Emp::UserAction[6], std::uint8_t(5));
    e.set(Emp::UserAmount[6], 10.0);
    calculate();
    // net before the deduction 900.00 -> 90.00
    EXPECT_EQ(e.get(Emp::UserDeduct1.cur()), 90.0);
    EXPECT_EQ(e.get(Emp::NetPay.cur()), 810.0);
}

TEST_F(UserItemPasses, NetPayEarningSettlesOnTheNetPayWithoutIt) {
    e.set(Emp::UserAction[1], std::uint8_t(5));
    e.set(Emp::UserAmount[1], 10.0);
    calculate();
    EXPECT_EQ(e.get(Emp::UserPay1.cur()), 90.0);
    EXPECT_EQ(e.get(Emp::GrossWages.cur()), 1090.0);
    EXPECT_EQ(e.get(Emp::NetPay.cur()), 990.0);
}

TEST_F(UserItemPasses, GrossPayItemsAndEmployerItemsReachTheTotals) {
    e.set(Emp::UserAction[2], std::uint8_t(2)); // 10 % of gross without itself
    e.set(Emp::UserAmount[2], 10.0);
    e.set(Emp::UserAction[12], std::uint8_t(2)); // 5 % of gross
    e.set(Emp::UserAmount[12], 5.0);
    calculate();
    EXPECT_EQ(e.get(Emp::UserPay2.cur()), 100.0);
    EXPECT_EQ(e.get(Emp::UserLib2.cur()), 55.0);
    EXPECT_EQ(e.get(Emp::TotalLib.cur()), 55.0);
}

} // namespace
