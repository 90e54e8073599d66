#include "CalcFixture.h"

#include "calc/GrossPay.h"
#include "calc/NetPay.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class GrossPay : public ::testing::Test {
protected:
    void compute() { ComputeGrossPay(e, state, city); }
    double cur(AccumField g) const { return e.get(g.cur()); }

    TEmployeeRec e = NewEmployee();
    TStateRec state;
    TCityRec city;
};

TEST_F(GrossPay, TimePayIsRoundedToTheCentItemByItem) {
    e.set(Emp::RegularRate, 17.333);
    e.set(Emp::RegularTime, 40.0); // 693.32
    e.set(Emp::HolidayTime, 8.0);  // 138.664 -> 138.66
    e.set(Emp::VacationTime, 4.0); // 69.332 -> 69.33
    e.set(Emp::SickTime, 1.5);     // 25.9995 -> 26.00
    e.set(Emp::OverTimeRate, 26.0);
    e.set(Emp::OverTime, 2.5); // 65.00
    e.set(Emp::OtherRate, 12.345);
    e.set(Emp::OtherTime, 3.0); // 37.035 -> 37.04
    e.set(Emp::Bonus.cur(), 100.0);
    e.set(Emp::UserPay4.cur(), 10.0);
    e.set(Emp::GTLIAmount.cur(), 7.0);
    compute();
    EXPECT_EQ(cur(Emp::Wages), 693.32);
    EXPECT_EQ(cur(Emp::HolidayPay), 138.66);
    EXPECT_EQ(cur(Emp::VacationPay), 69.33);
    EXPECT_EQ(cur(Emp::SickPay), 26.00);
    EXPECT_EQ(cur(Emp::OverTimePay), 65.00);
    EXPECT_EQ(cur(Emp::OtherTimePay), 37.04);
    EXPECT_CENTS(cur(Emp::GrossWages), 1139.35) << "group-term life is not pay";
    EXPECT_CENTS(cur(Emp::FedEarnings), 1146.35);
}

struct GtliCase {
    const char* name;
    const char* born;
    double face, employeePaid;
    int frequency;
    double expected;
};

void PrintTo(const GtliCase& c, std::ostream* os) {
    *os << c.name;
}

// yearly cost = (face - 50000) / 1000 x monthly rate x 12, less what the
// employee paid; per period to the cent.
const GtliCase GtliCases[] = {
    // age 45: 50 x 0.15 x 12 = 90.00; / 52 = 1.73
    {"Age45Weekly", "06/15/1980", 100000, 0, 1, 1.73},
    // negative cost
    {"FaceBelowTheExclusion", "06/15/1980", 40000, 0, 1, 0},
    // employee pays the whole cost
    {"EmployeePaysItAll", "06/15/1980", 100000, 90, 1, 0},
    // age 24: 30 x 0.05 x 12 = 18.00; / 26 = 0.69
    {"Age24Biweekly", "01/01/2001", 80000, 0, 2, 0.69},
    // age 25: 30 x 0.06 x 12 = 21.60; / 26 = 0.83
    {"Age25Biweekly", "12/31/2000", 80000, 0, 2, 0.83},
    // age 65: 100 x 1.27 x 12 = 1524.00 - 100 = 1424.00; / 12 = 118.67
    {"Age65MonthlyWithPayments", "03/03/1960", 150000, 100, 4, 118.67},
    // age 70: 10 x 2.06 x 12 = 247.20; / 24 = 10.30
    {"Age70Semimonthly", "07/04/1955", 60000, 0, 3, 10.30},
    // age 55: 250 x 0.43 x 12 = 1290.00; / 52 = 24.81
    {"Age55Weekly", "02/28/1970", 300000, 0, 1, 24.81},
    // no usable birth date: no premium applies
    {"NoBirthDate", "", 100000, 0, 1, 0},
};

class GroupTermLife : public ::testing::TestWithParam<GtliCase> {};

TEST_P(GroupTermLife, PeriodAmountFromTheUniformPremiums) {
    const GtliCase& c = GetParam();
    TEmployeeRec e = NewEmployee(c.frequency);
    e.set(Emp::GTLIAutoCalc, true);
    e.set(Emp::DateOfBirth, QString::fromLatin1(c.born));
    e.set(Emp::GTLIFaceAmt, c.face);
    e.set(Emp::GTLIEmpPmt, c.employeePaid);
    e.set(Emp::GTLIAmount.cur(), 99.0);
    ComputeGrossPay(e, TStateRec(), TCityRec());
    EXPECT_EQ(e.get(Emp::GTLIAmount.cur()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pub15B, GroupTermLife, ::testing::ValuesIn(GtliCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupTermLifeRate, UniformPremiumTable) {
    const std::pair<int, double> rows[] = {
        {-1, 0},    {0, 0.05},  {24, 0.05}, {25, 0.06}, {29, 0.06},  {30, 0.08},
        {34, 0.08}, {35, 0.09}, {39, 0.09}, {40, 0.10}, {44, 0.10},  {45, 0.15},
        {49, 0.15}, {50, 0.23}, {54, 0.23}, {55, 0.43}, {59, 0.43},  {60, 0.66},
        {64, 0.66}, {65, 1.27}, {69, 1.27}, {70, 2.06}, {150, 2.06}, {151, 0}};
    for (const auto& [age, rate] : rows)
        EXPECT_EQ(GroupTermLifeRate(age), rate) << "age " << age;
}

TEST_F(GrossPay, EnteredGroupTermLifeStaysWithoutAutomaticCalculation) {
    e.set(Emp::GTLIFaceAmt, 100000.0);
    e.set(Emp::DateOfBirth, QStringLiteral("06/15/1980"));
    e.set(Emp::GTLIAmount.cur(), 4.56);
    compute();
    EXPECT_EQ(cur(Emp::GTLIAmount), 4.56);
}

struct DeferralCase {
    const char* name;
    const char* born;
    double yearToDate;
    double expected;
};

void PrintTo(const DeferralCase& c, std::ostream* os) {
    *os << c.name;
}

// 10 % of federal wages of 3000.00, held to the limit for the age reached in
// 2025: 23500 below 50, 31000 from 50 to 59 and from 64, 34750 from 60 to 63.
const DeferralCase DeferralCases[] = {
    {"Age45Room", "05/05/1980", 22000, 300},
    {"Age45PartRoom", "05/05/1980", 23400, 100},
    {"Age45AtLimit", "05/05/1980", 23500, 0},
    {"Age49", "12/31/1976", 23400, 100},
    {"NoBirthDateCountsAs49", "", 23400, 100},
    {"Age50CatchUp", "12/31/1975", 23400, 300},
    {"Age50AtCatchUpLimit", "01/01/1975", 30900, 100},
    {"Age51", "01/01/1974", 30900, 100},
    {"Age59", "01/01/1966", 30900, 100},
    {"Age60", "01/01/1965", 30900, 300},
    {"Age60PartRoom", "01/01/1965", 34700, 50},
    {"Age63", "12/31/1962", 34700, 50},
    {"Age64", "01/01/1961", 30900, 100},
    {"Age64AboveLimit", "01/01/1961", 34700, 0},
};

class DeferralLimits : public ::testing::TestWithParam<DeferralCase> {};

TEST_P(DeferralLimits, PlanIsHeldToTheYearlyLimit) {
    const DeferralCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::DateOfBirth, QString::fromLatin1(c.born));
    e.set(Emp::RegularRate, 75.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::Plan401kPct, 10.0);
    e.set(Emp::Plan401k.ytd(), c.yearToDate);
    ComputeGrossPay(e, TStateRec(), TCityRec());
    EXPECT_EQ(e.get(Emp::Plan401k.cur()), c.expected);
    EXPECT_EQ(e.get(Emp::FedEarnings.cur()), 3000 - c.expected);
}

INSTANTIATE_TEST_SUITE_P(Age, DeferralLimits, ::testing::ValuesIn(DeferralCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The five plans in record order: 401(k), 403(b), 408(k)(6), 457(b), SIMPLE IRA.
constexpr AccumField PlanAmounts[] = {Emp::Plan401k, Emp::Plan403b, Emp::Plan408k6, Emp::Plan457b,
                                      Emp::IRASimple};
constexpr F64Field PlanPercents[] = {Emp::Plan401kPct, Emp::Plan403bPct, Emp::Plan408k6Pct,
                                     Emp::Plan457bPct, Emp::IRASimplePct};

struct SharedLimitCase {
    const char* name;
    const char* born;
    double percent[5], yearToDate[5];
    double expected[5];
};

void PrintTo(const SharedLimitCase& c, std::ostream* os) {
    *os << c.name;
}

// 10 % (or 5 %) of federal wages of 3000.00. 401(k), 403(b), 408(k)(6) and
// SIMPLE IRA share 23500 (31000 from 50, 34750 at 60 to 63), taken in that
// order; SIMPLE IRA also has 16500 (20000 from 50, 21750 at 60 to 63);
// 457(b) has 23500 of its own (IRS Notice 2024-80).
const SharedLimitCase SharedLimitCases[] = {
    {"401kAnd403bShareOneLimit",
     "05/05/1980",
     {10, 10, 0, 0, 0},
     {20000, 3300, 0, 0, 0},
     {200, 0, 0, 0, 0}},
    {"TakenIn401kThen403bOrder",
     "05/05/1980",
     {5, 10, 0, 0, 0},
     {0, 23200, 0, 0, 0},
     {150, 150, 0, 0, 0}},
    {"408k6SharesIt", "05/05/1980", {0, 0, 10, 0, 0}, {400, 0, 23000, 0, 0}, {0, 0, 100, 0, 0}},
    {"SimpleAfterTheOthersUsedIt",
     "05/05/1980",
     {0, 0, 0, 0, 10},
     {23400, 0, 0, 0, 0},
     {0, 0, 0, 0, 100}},
    {"SharedCatchUpAge50",
     "12/31/1975",
     {10, 10, 0, 0, 0},
     {20000, 10900, 0, 0, 0},
     {100, 0, 0, 0, 0}},
    {"SharedAge61", "06/01/1964", {10, 10, 0, 0, 0}, {0, 34500, 0, 0, 0}, {250, 0, 0, 0, 0}},
    {"SimpleOwnLimitAge45", "05/05/1980", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 16400}, {0, 0, 0, 0, 100}},
    {"SimpleAtItsLimitAge45", "05/05/1980", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 16500}, {0, 0, 0, 0, 0}},
    {"SimpleCatchUpAge50", "12/31/1975", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 19900}, {0, 0, 0, 0, 100}},
    {"SimpleAge60", "01/01/1965", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 21700}, {0, 0, 0, 0, 50}},
    {"SimpleAge63", "12/31/1962", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 21450}, {0, 0, 0, 0, 300}},
    {"SimpleAge64", "01/01/1961", {0, 0, 0, 0, 10}, {0, 0, 0, 0, 19900}, {0, 0, 0, 0, 100}},
    {"457bApartFromTheSharedLimit",
     "05/05/1980",
     {10, 0, 0, 10, 0},
     {23500, 0, 0, 0, 0},
     {0, 0, 0, 300, 0}},
    {"457bHeldToItsOwn", "05/05/1980", {0, 0, 0, 10, 0}, {0, 0, 0, 23400, 0}, {0, 0, 0, 100, 0}},
};

class SharedDeferralLimit : public ::testing::TestWithParam<SharedLimitCase> {};

TEST_P(SharedDeferralLimit, PlansAreHeldToTheLimitsTheyCountAgainst) {
    const SharedLimitCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::DateOfBirth, QString::fromLatin1(c.born));
    e.set(Emp::RegularRate, 75.0);
    e.set(Emp::RegularTime, 40.0);
    double total = 0;
    for (int p = 0; p < 5; ++p) {
        e.set(PlanPercents[p], c.percent[p]);
        e.set(PlanAmounts[p].ytd(), c.yearToDate[p]);
        total += c.expected[p];
    }
    ComputeGrossPay(e, TStateRec(), TCityRec());
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(e.get(PlanAmounts[p].cur()), c.expected[p]) << "plan " << p;
    EXPECT_EQ(e.get(Emp::PensionPlans.cur()), total);
    EXPECT_EQ(e.get(Emp::FedEarnings.cur()), 3000 - total);
}

INSTANTIATE_TEST_SUITE_P(Notice2024_80, SharedDeferralLimit, ::testing::ValuesIn(SharedLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeferralLimit, Figures2025ByAge) {
    const std::tuple<int, double, double> rows[] = {
        {49, 23500, 16500}, {50, 31000, 20000}, {59, 31000, 20000}, {60, 34750, 21750},
        {63, 34750, 21750}, {64, 31000, 20000}, {80, 31000, 20000}};
    for (const auto& [age, elective, simple] : rows) {
        EXPECT_EQ(DeferralLimit(age), elective) << "age " << age;
        EXPECT_EQ(SimpleIraLimit(age), simple) << "age " << age;
    }
}

TEST_F(GrossPay, AZeroPercentageKeepsTheAmountWhichUsesUpItsShareOfTheLimit) {
    e.set(Emp::RegularRate, 75.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::Plan401k.ytd(), 23300.0);
    e.set(Emp::Plan401k.cur(), 80.0);
    e.set(Emp::Plan403bPct, 10.0);
    compute();
    EXPECT_EQ(cur(Emp::Plan401k), 80.0);
    EXPECT_EQ(cur(Emp::Plan403b), 120.0);
    EXPECT_EQ(cur(Emp::PensionPlans), 200.0);
}

TEST_F(GrossPay, PercentageDeferralsAreWholeCents) {
    // 5 % of 1234.57 is 61.7285: 61.73 deducted from each plan.
    e.set(Emp::Bonus.cur(), 1234.57);
    for (F64Field percent : PlanPercents)
        e.set(percent, 5.0);
    compute();
    for (AccumField plan : PlanAmounts)
        EXPECT_EQ(cur(plan), 61.73) << "group " << plan.group;
    EXPECT_CENTS(cur(Emp::PensionPlans), 308.65);
    EXPECT_CENTS(cur(Emp::FedEarnings), 925.92);

    // Rounded before the limit: 23438.27 to date leaves exactly 61.73.
    e.set(Emp::Plan401k.ytd(), 23438.27);
    for (F64Field percent : PlanPercents)
        e.set(percent, 0.0);
    e.set(Emp::Plan401kPct, 5.0);
    compute();
    EXPECT_CENTS(cur(Emp::Plan401k), 61.73);
}

TEST_F(GrossPay, DeferralLowersFederalWagesAndTheStatesThatAllowItButNotSocialSecurity) {
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::Plan401kPct, 5.0);
    state.set(St::Allow401k, false);
    city.set(Cty::Allow401k, true);
    compute();
    EXPECT_EQ(cur(Emp::Plan401k), 50.0);
    EXPECT_EQ(cur(Emp::FedEarnings), 950.0);
    EXPECT_EQ(cur(Emp::StateEarning), 1000.0);
    EXPECT_EQ(cur(Emp::CityEarnings), 950.0);
    EXPECT_EQ(cur(Emp::FICAEarnings), 1000.0);
    EXPECT_EQ(cur(Emp::MedEarnings), 1000.0);
    EXPECT_EQ(cur(Emp::UnempEarning), 1000.0);

    state.set(St::Allow401k, true);
    compute();
    EXPECT_EQ(cur(Emp::StateEarning), 950.0);
}

// Elective deferrals are FUTA wages (IRC 3306(b)(5) leaves them in), so the
// FUTA base takes them back while fringe benefits and group-term life stay out.
TEST_F(GrossPay, FutaWagesIncludeTheElectiveDeferrals) {
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::FringeBen.cur(), 100.0);
    e.set(Emp::GTLIAmount.cur(), 5.0);
    e.set(Emp::Plan401kPct, 4.0);  // 4 % of 1105.00 = 44.20
    e.set(Emp::Plan403bPct, 3.0);  // 33.15
    e.set(Emp::Plan408k6Pct, 2.0); // 22.10
    e.set(Emp::Plan457bPct, 1.0);  // 11.05
    e.set(Emp::IRASimplePct, 1.0); // 11.05
    compute();
    EXPECT_CENTS(cur(Emp::PensionPlans), 121.55);
    EXPECT_CENTS(cur(Emp::FedEarnings), 1105.00 - 121.55);
    // 983.45 - 100 - 5 + 121.55
    EXPECT_CENTS(cur(Emp::FUTAEarnings), 1000.00);
}

// A nonqualified plan is withheld from pay but defers no tax.
TEST_F(GrossPay, NonqualifiedPlanCountsInPensionsAndDeductionsButInNoWageBase) {
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::Plan401kPct, 5.0);
    compute();
    const TEmployeeRec without = e;

    e.set(Emp::NonQualPlan.cur(), 40.0);
    compute();
    TCompanyRec company;
    ComputeNetPay(e, company);
    EXPECT_EQ(cur(Emp::PensionPlans), 90.0);
    EXPECT_EQ(cur(Emp::TotalDeduct), 90.0);
    EXPECT_EQ(cur(Emp::NetPay), 910.0);
    for (AccumField base :
         {Emp::FedEarnings, Emp::StateEarning, Emp::CityEarnings, Emp::FICAEarnings,
          Emp::MedEarnings, Emp::FUTAEarnings, Emp::UnempEarning, Emp::UICompWages,
          Emp::DisbEarnings, Emp::DICompWages})
        EXPECT_EQ(cur(base), without.get(base.cur())) << "group " << base.group;
}

TEST_F(GrossPay, StatesWithoutWageIncomeTaxHaveNoStateWages) {
    for (const char* code : {"AK", "FL", "GU", "NH", "NV", "SD", "TN", "TX", "VI", "WA", "WY"}) {
        e = NewEmployee(1, code);
        e.set(Emp::Bonus.cur(), 500.0);
        compute();
        EXPECT_EQ(cur(Emp::StateEarning), 0.0) << code;
        EXPECT_EQ(cur(Emp::FedEarnings), 500.0) << code;
    }
    e = NewEmployee(1, "PA");
    e.set(Emp::Bonus.cur(), 500.0);
    compute();
    EXPECT_EQ(cur(Emp::StateEarning), 500.0);
}

TEST_F(GrossPay, TipsStayInTheWageBasesButLeaveGrossAndNetPayUnlessIncluded) {
    e.set(Emp::RegularRate, 10.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::Tips.cur(), 50.0);
    TCompanyRec company;
    compute();
    ComputeNetPay(e, company);
    EXPECT_EQ(cur(Emp::FICAEarnings), 450.0);
    EXPECT_EQ(cur(Emp::GrossWages), 400.0);
    EXPECT_EQ(cur(Emp::NetPay), 400.0);

    company.set(Co::IncludeTips, true);
    compute();
    ComputeNetPay(e, company);
    EXPECT_EQ(cur(Emp::GrossWages), 450.0);
    EXPECT_EQ(cur(Emp::NetPay), 450.0);
}

struct Bases {
    double fed, state, city, fica, med, futa, unemp, uiComp, disb, diComp;
};

Bases BasesOf(const TEmployeeRec& e) {
    const auto c = [&](AccumField g) { return e.get(g.cur()); };
    return {c(Emp::FedEarnings),  c(Emp::StateEarning), c(Emp::CityEarnings), c(Emp::FICAEarnings),
            c(Emp::MedEarnings),  c(Emp::FUTAEarnings), c(Emp::UnempEarning), c(Emp::UICompWages),
            c(Emp::DisbEarnings), c(Emp::DICompWages)};
}

void ExpectBases(const TEmployeeRec& e, const Bases& want) {
    const Bases got = BasesOf(e);
    EXPECT_EQ(got.fed, want.fed);
    EXPECT_EQ(got.state, want.state);
    EXPECT_EQ(got.city, want.city);
    EXPECT_EQ(got.fica, want.fica);
    EXPECT_EQ(got.med, want.med);
    EXPECT_EQ(got.futa, want.futa);
    EXPECT_EQ(got.unemp, want.unemp);
    EXPECT_EQ(got.uiComp, want.uiComp);
    EXPECT_EQ(got.disb, want.disb);
    EXPECT_EQ(got.diComp, want.diComp);
}

TEST_F(GrossPay, UserItemFlagsDecideWhichWageBasesTheyLower) {
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::UserDeduct2.cur(), 100.0);
    compute();
    ExpectBases(e, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});

    e.set(Emp::UserTaxExemp[7], true);
    compute();
    ExpectBases(e, {900, 900, 900, 900, 900, 900, 900, 900, 900, 900});

    e.set(Emp::UserTaxExemp[7], false);
    e.set(Emp::UserTaxDefr[7], true);
    compute();
    ExpectBases(e, {900, 900, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});

    // Cafeteria plan: federal, social security and Medicare wages; state and
    // city add it back unless their records allow it.
    e.set(Emp::UserTaxDefr[7], false);
    e.set(Emp::UserCafePlan[7], true);
    state.set(St::AllowCafPlan, true);
    compute();
    EXPECT_EQ(cur(Emp::CafePlan), 100.0);
    ExpectBases(e, {900, 900, 1000, 900, 900, 900, 1000, 1000, 1000, 1000});

    // A tax-exempt earning leaves every base but stays in gross pay.
    e.set(Emp::UserCafePlan[7], false);
    e.set(Emp::UserPay3.cur(), 80.0);
    e.set(Emp::UserTaxExemp[3], true);
    compute();
    EXPECT_EQ(cur(Emp::CafePlan), 0.0);
    EXPECT_EQ(cur(Emp::GrossWages), 1080.0);
    ExpectBases(e, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
}

TEST_F(GrossPay, DependentCareAndThirdPartySickPay) {
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::DepCareBen.cur(), 60.0);
    e.set(Emp::TPSPTaxable.cur(), 200.0);
    compute();
    EXPECT_EQ(cur(Emp::GrossWages), 1060.0);
    ExpectBases(e, {1200, 1200, 1200, 1200, 1200, 1200, 1000, 1000, 1000, 1000});
}

} // namespace
