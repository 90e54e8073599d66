#include "CalcFixture.h"

#include "calc/FederalWithholding.h"

#include <gtest/gtest.h>

namespace {

enum class W4 { Pre2020, Unchecked, Step2Checked };

struct WithholdingCase {
    const char* name;
    int frequency;
    bool married, hoh;
    W4 form;
    int allowances;
    double fedEarnings, tpsp, step3, step4a, step4b, step4c;
    double expected;
};

void PrintTo(const WithholdingCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected values worked by hand from IRS Pub. 15-T (2025), Worksheet 1A, with
// the shipped annual schedules (data/federal/2025.txt). The Step 2 checkbox
// schedules are the published ones:
//   single   7500 | 13463 596.25 12% | 31738 2789.25 22% | 59175 8825.50 24% | ...
//   married 15000 | 26925 1192.50 12% | 63475 5578.50 22% | 118350 17651 24% | ...
//   HOH     11250 | 19750 850 12% | 43675 3721 22% | 62925 7956 24% | ...
const WithholdingCase Cases[] = {
    // A = 52000 - 8600 = 43400; row 2: 1192.50 + (43400 - 18325) x 12% = 4201.50;
    // / 52 = 80.80 -> 81
    {"WeeklySingle2020", 1, false, false, W4::Unchecked, 0, 1000, 0, 0, 0, 0, 0, 81},
    // A = 52000; checkbox row 3: 2789.25 + (52000 - 31738) x 22% = 7246.89; / 52 = 139.36 -> 139
    {"WeeklySingleStep2", 1, false, false, W4::Step2Checked, 0, 1000, 0, 0, 0, 0, 0, 139},
    // A = 65000 - 12900 = 52100; row 3: 2385 + (52100 - 40950) x 12% = 3723; / 26 = 143.19 -> 143
    {"BiweeklyMarried2020", 2, true, false, W4::Unchecked, 0, 2500, 0, 0, 0, 0, 0, 143},
    // A = 65000; checkbox row 3: 5578.50 + (65000 - 63475) x 22% = 5914.00; / 26 = 227.46 -> 227
    {"BiweeklyMarriedStep2", 2, true, false, W4::Step2Checked, 0, 2500, 0, 0, 0, 0, 0, 227},
    // A = 72000 - 8600 = 63400; row 3: 1700 + (63400 - 30900) x 12% = 5600; / 24 = 233.33 -> 233
    {"SemimonthlyHOH2020", 3, false, true, W4::Unchecked, 0, 3000, 0, 0, 0, 0, 0, 233},
    // A = 72000; checkbox row 4: 7956 + (72000 - 62925) x 24% = 10134; / 24 = 422.25 -> 422
    {"SemimonthlyHOHStep2", 3, false, true, W4::Step2Checked, 0, 3000, 0, 0, 0, 0, 0, 422},
    // married wins over head of household: as BiweeklyMarried2020
    {"MarriedAlsoHOHUsesMarried", 2, true, true, W4::Unchecked, 0, 2500, 0, 0, 0, 0, 0, 143},
    // A = 96000 - 2 x 4300 = 87400; row 4: 5578.50 + (87400 - 54875) x 22% = 12734; / 12 =
    // 1061.17 -> 1061
    {"MonthlySingleTwoAllowances", 4, false, false, W4::Pre2020, 2, 8000, 0, 0, 0, 0, 0, 1061},
    // A = 78000 - 3 x 4300 = 65100; row 3: 2385 + (65100 - 40950) x 12% = 5283; / 52 = 101.60
    // -> 102
    {"WeeklyMarriedThreeAllowances", 1, true, false, W4::Pre2020, 3, 1500, 0, 0, 0, 0, 0, 102},
    // A = 46800; row 3: 1700 + (46800 - 30900) x 12% = 3608; / 52 = 69.38 -> 69
    {"WeeklyHOHNoAllowances", 1, false, true, W4::Pre2020, 0, 900, 0, 0, 0, 0, 0, 69},
    // the older form ignores the 2020 fields: A = 15600; row 1: (15600 - 6400) x 10% = 920;
    // / 52 = 17.69 -> 18
    {"OlderFormIgnoresStep3And4", 1, false, false, W4::Pre2020, 0, 300, 0, 500, 9000, 0, 0, 18},
    // T = 4201.50 - 2000 = 2201.50; / 52 = 42.34 -> 42
    {"Step3Credit", 1, false, false, W4::Unchecked, 0, 1000, 0, 2000, 0, 0, 0, 42},
    // credit above the tax: 0, plus 4(c) 10.00
    {"Step3CreditAboveTax", 1, false, false, W4::Unchecked, 0, 1000, 0, 5000, 0, 0, 10, 10},
    // A = 65000 + 10000 - 5000 - 12900 = 57100; row 3: 2385 + (57100 - 40950) x 12% = 4323;
    // / 26 = 166.27 -> 166; + 4(c) 15.50 = 181.50
    {"Step4abc", 2, true, false, W4::Unchecked, 0, 2500, 0, 0, 10000, 5000, 15.50, 181.50},
    // A = 720000 - 8600 = 711400; row 7: 188769.75 + (711400 - 632750) x 37% = 217870.25;
    // / 12 = 18155.85 -> 18156
    {"TopRow", 4, false, false, W4::Unchecked, 0, 60000, 0, 0, 0, 0, 0, 18156},
    // A = 52000 - 10400 - 8600 = 33000; row 2: 1192.50 + (33000 - 18325) x 12% = 2953.50;
    // / 52 = 56.80 -> 57
    {"ThirdPartySickPayLeftOut", 1, false, false, W4::Unchecked, 0, 1000, 200, 0, 0, 0, 0, 57},
    // A = 10400 - 8600 = 1800, below 6400
    {"BelowTheSchedule", 1, false, false, W4::Unchecked, 0, 200, 0, 0, 0, 0, 0, 0},
    // A = 6400 exactly: row 1 from nothing
    {"ExactlyRowOneStart", 4, false, false, W4::Unchecked, 0, 1250, 0, 0, 0, 0, 0, 0},
};

class FederalWithholding : public ::testing::TestWithParam<WithholdingCase> {};

TEST_P(FederalWithholding, MatchesThePercentageMethod) {
    const WithholdingCase& c = GetParam();
    TEmployeeRec e = NewEmployee(c.frequency);
    e.set(Emp::Married, c.married);
    e.set(Emp::HOH, c.hoh);
    e.set(Emp::FW4Process, c.form != W4::Pre2020);
    e.set(Emp::FW4Box2c, c.form == W4::Step2Checked);
    e.set(Emp::FedWithAllow, c.allowances);
    e.set(Emp::FW4Box3, c.step3);
    e.set(Emp::FW4Box4a, c.step4a);
    e.set(Emp::FW4Box4b, c.step4b);
    e.set(Emp::FedAddTax, c.step4c);
    e.set(Emp::FedEarnings.cur(), c.fedEarnings);
    e.set(Emp::TPSPTaxable.cur(), c.tpsp);
    ComputeFederalTax(e, ShippedFederal());
    EXPECT_EQ(e.get(Emp::FederalTax.cur()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pub15T2025, FederalWithholding, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PublishedRow {
    double atLeast, butLessThan, amount, rate;
};

void ExpectSchedule(const TFederalSchedule& s, const PublishedRow (&rows)[7]) {
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.over[k], rows[k - 1].atLeast);
        EXPECT_EQ(s.notOver[k], rows[k - 1].butLessThan);
        EXPECT_EQ(s.amount[k], rows[k - 1].amount);
        EXPECT_EQ(s.rate[k], rows[k - 1].rate);
    }
}

// IRS Pub. 15-T (2025), annual "Form W-4, Step 2, Checkbox, Withholding Rate
// Schedules", rows after the 0 % row. Each bound is (standard bound + 12900
// married or 8600 otherwise) / 2 in whole dollars, e.g. married (17100 +
// 12900) / 2 = 15000, single (6400 + 8600) / 2 = 7500, (18325 + 8600) / 2 =
// 13462.50 -> 13463; each amount the standard one halved, 188769.75 / 2 =
// 94384.875 -> 94384.88.
TEST(CheckboxSchedule, DerivedFromTheStandardOneMatchesThePublishedSchedules) {
    constexpr double Open = 999999999999.0;
    const PublishedRow married[7] = {{15000, 26925, 0, 10},        {26925, 63475, 1192.50, 12},
                                     {63475, 118350, 5578.50, 22}, {118350, 212300, 17651, 24},
                                     {212300, 265525, 40199, 32},  {265525, 390800, 57231, 35},
                                     {390800, Open, 101077.25, 37}};
    const PublishedRow single[7] = {{7500, 13463, 0, 10},           {13463, 31738, 596.25, 12},
                                    {31738, 59175, 2789.25, 22},    {59175, 106150, 8825.50, 24},
                                    {106150, 132763, 20099.50, 32}, {132763, 320675, 28615.50, 35},
                                    {320675, Open, 94384.88, 37}};
    const PublishedRow hoh[7] = {{11250, 19750, 0, 10},       {19750, 43675, 850, 12},
                                 {43675, 62925, 3721, 22},    {62925, 109900, 7956, 24},
                                 {109900, 136500, 19230, 32}, {136500, 324425, 27742, 35},
                                 {324425, Open, 93515.75, 37}};
    {
        SCOPED_TRACE("married");
        ExpectSchedule(CheckboxSchedule(ShippedFederal(), TFilingStatus::Married), married);
    }
    {
        SCOPED_TRACE("single");
        ExpectSchedule(CheckboxSchedule(ShippedFederal(), TFilingStatus::Single), single);
    }
    {
        SCOPED_TRACE("head of household");
        ExpectSchedule(CheckboxSchedule(ShippedFederal(), TFilingStatus::HeadOfHousehold), hoh);
    }
}

TEST(CheckboxSchedule, LeavesTheFederalTableAsItIs) {
    const TFederalRec before = ShippedFederal();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FW4Process, true);
    e.set(Emp::FW4Box2c, true);
    e.set(Emp::FedEarnings.cur(), 1000.0);
    ComputeFederalTax(e, ShippedFederal());
    EXPECT_TRUE(ShippedFederal() == before);
}

// Rows whose amounts do not join up show which row a bound belongs to.
TEST(AnnualFederalTax, AWageOfExactlyARowsUpperLimitBelongsToTheNextRow) {
    TFederalSchedule s;
    const double bounds[8] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 999999999999.0};
    for (int k = 1; k <= 7; ++k) {
        s.over[k] = bounds[k - 1];
        s.notOver[k] = bounds[k];
        s.amount[k] = 1000.0 * k;
        s.rate[k] = 10;
    }
    EXPECT_EQ(AnnualFederalTax(s, 999.99), 0);
    EXPECT_EQ(AnnualFederalTax(s, 1000), 0) << "row 1 does not add its amount";
    EXPECT_EQ(AnnualFederalTax(s, 1500), 50);
    EXPECT_EQ(AnnualFederalTax(s, 2000), 2000);
    EXPECT_EQ(AnnualFederalTax(s, 6999), 6099.9);
    EXPECT_EQ(AnnualFederalTax(s, 7000), 7000);
    EXPECT_EQ(AnnualFederalTax(s, 9000), 7200);
}

TEST(FederalExemptions, WithholdingExemptionKeepsTheExtraAmountWhenThereAreWages) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FedWithExempt, true);
    e.set(Emp::FedAddTax, 25.0);
    e.set(Emp::FedEarnings.cur(), 1000.0);
    ComputeFederalTax(e, ShippedFederal());
    EXPECT_EQ(e.get(Emp::FederalTax.cur()), 25.0);
    EXPECT_EQ(e.get(Emp::FedEarnings.cur()), 1000.0);

    e.set(Emp::FedEarnings.cur(), 0.0);
    ComputeFederalTax(e, ShippedFederal());
    EXPECT_EQ(e.get(Emp::FederalTax.cur()), 0.0);
}

TEST(FederalExemptions, ExemptEmployeeHasNoFederalWagesAndNoTax) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FedExempt, true);
    e.set(Emp::FedAddTax, 25.0);
    e.set(Emp::FedEarnings.cur(), 1000.0);
    ComputeFederalTax(e, ShippedFederal());
    EXPECT_EQ(e.get(Emp::FedEarnings.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::FederalTax.cur()), 0.0);
}

} // namespace
