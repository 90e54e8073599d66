#include "CalcFixture.h"

#include "calc/StateWithholding.h"

#include <gtest/gtest.h>

namespace {

constexpr double Top = 999999999;

// One bracket for either status: rate % of everything above 0, plus amount.
void Flat(TStateRec& s, double rate, double amount = 0) {
    for (auto [over, notOver, amt, r] :
         {std::tuple{St::S_Over, St::S_ButNotOver, St::S_TaxAmount, St::S_TaxRate},
          std::tuple{St::M_Over, St::M_ButNotOver, St::M_TaxAmount, St::M_TaxRate}}) {
        s.set(over[1], 0.0);
        s.set(notOver[1], Top);
        s.set(amt[1], amount);
        s.set(r[1], rate);
    }
}

class StateTax : public ::testing::Test {
protected:
    // Monthly pay keeps the annual figures exact.
    TEmployeeRec employee(const char* code, double stateWages, int frequency = 4) {
        TEmployeeRec e = NewEmployee(frequency, code);
        e.set(Emp::StateEarning.cur(), stateWages);
        return e;
    }
    double compute(TEmployeeRec& e) {
        ComputeStateTax(e, tables);
        return e.get(Emp::StateTax.cur());
    }

    TMemoryTaxTables tables;
};

TEST_F(StateTax, PeriodTaxIsRoundedToTenthsOrWholeDollars) {
    // 1234.56 a year, weekly: 23.741... -> 23.7, or 24 in whole dollars
    Flat(tables.state("PA"), 0, 1234.56);
    TEmployeeRec e = employee("PA", 1000, 1);
    EXPECT_EQ(compute(e), 23.7);
    e.set(Emp::StAddTax, 1.0);
    EXPECT_EQ(compute(e), 24.7);
    tables.state("PA").set(St::WholeDollar, true);
    EXPECT_EQ(compute(e), 25.0);
}

TEST_F(StateTax, EmptyTablesLeaveTheExtraAmount) {
    TEmployeeRec e = employee("PA", 1000);
    e.set(Emp::StAddTax, 12.5);
    EXPECT_EQ(compute(e), 12.5);
}

TEST_F(StateTax, ABracketHoldsItsUpperLimitAndNotItsLowerOne) {
    TStateRec& ga = tables.state("GA");
    ga.set(St::S_Over[1], 0.0);
    ga.set(St::S_ButNotOver[1], 10000.0);
    ga.set(St::S_TaxRate[1], 2.0);
    ga.set(St::S_Over[2], 10000.0);
    ga.set(St::S_ButNotOver[2], 50000.0);
    ga.set(St::S_TaxAmount[2], 300.0); // not joined to row 1, so the row shows
    ga.set(St::S_TaxRate[2], 4.0);
    TEmployeeRec e = employee("GA", 1000);
    // 12000 - 2000 = 10000: row 1, 200.00 / 12 = 16.67 -> 16.7
    e.set(Emp::StStdDeduct, 2000.0);
    EXPECT_EQ(compute(e), 16.7);
    // 10012: row 2, 300 + 12 x 4 % = 300.48 / 12 = 25.04 -> 25.0
    e.set(Emp::StStdDeduct, 1988.0);
    EXPECT_EQ(compute(e), 25.0);
    // below a cent nothing is taxed, even with an amount in row 1
    ga.set(St::S_TaxAmount[1], 50.0);
    e.set(Emp::StStdDeduct, 12000.0);
    EXPECT_EQ(compute(e), 0.0);
}

TEST_F(StateTax, StandardDeductionByPercentHeldBetweenMinimumAndMaximum) {
    TStateRec& il = tables.state("IL");
    Flat(il, 10);
    il.set(St::StdDeductPct2, 10.0);
    il.set(St::MinStdDeduct2, 1000.0);
    il.set(St::MaxStdDeduct2, 3000.0);
    struct Row {
        double monthly;
        bool married;
        double expected;
    } rows[] = {
        {1000, true, 90.0},   // 12000 - 1200 = 10800 x 10 % / 12
        {500, true, 41.7},    // 6000 - 1000 (minimum) = 5000 -> 500 / 12 = 41.67
        {5000, true, 475.0},  // 60000 - 3000 (maximum) = 57000 -> 5700 / 12
        {1000, false, 100.0}, // single: the set 1 fields are empty
    };
    for (const Row& r : rows) {
        TEmployeeRec e = employee("IL", r.monthly);
        e.set(Emp::Married, r.married);
        EXPECT_EQ(compute(e), r.expected) << r.monthly << (r.married ? " married" : " single");
    }
}

TEST_F(StateTax, AllowancesAndCreditsAndTheFloorAtZero) {
    TStateRec& va = tables.state("VA");
    Flat(va, 10);
    va.set(St::WithValue, 1000.0);
    va.set(St::TaxCredit1, 50.0);
    va.set(St::TaxCreditPer1, 10.0);
    TEmployeeRec e = employee("VA", 1000);
    e.set(Emp::StWithAllow, 2);
    // (12000 - 2000) x 10 % = 1000 - 50 - 2 x 10 = 930 / 12 = 77.5
    EXPECT_EQ(compute(e), 77.5);

    // credits above the tax absorb the extra amount, never below 0
    va.set(St::TaxCredit1, 2000.0);
    e.set(Emp::StAddTax, 10.0);
    EXPECT_EQ(compute(e), 0.0);
    va.set(St::TaxCredit1, 1000.0); // -20 / 12 = -1.7 + 10
    EXPECT_EQ(compute(e), 8.3);
}

TEST_F(StateTax, Exemptions) {
    Flat(tables.state("PA"), 3.07);
    TEmployeeRec e = employee("PA", 1000);
    e.set(Emp::StWithExempt, true);
    e.set(Emp::StAddTax, 10.0);
    EXPECT_EQ(compute(e), 10.0);
    e.set(Emp::StateEarning.cur(), 0.0);
    EXPECT_EQ(compute(e), 0.0);

    e.set(Emp::StWithExempt, false);
    e.set(Emp::StateExempt, true);
    e.set(Emp::StateEarning.cur(), 1000.0);
    EXPECT_EQ(compute(e), 0.0);
    EXPECT_EQ(e.get(Emp::StateEarning.cur()), 0.0);
}

// A history version of a state's table, in force from January 1, to carry
// the state's rules.
TStateVersionRec Version(TMemoryTaxTables& tables, const char* code) {
    TStateVersionRec v;
    v.set(StV::EffectiveDate, QStringLiteral("01/01/2025"));
    v.SetTable(tables.state(code));
    return v;
}

TEST_F(StateTax, FederalTaxSubtractedIsHeldToTheStatesLimitByWages) {
    // 10 % of the wages less the federal tax (1000 a month, 12000 a year),
    // held to the limit of the history's limit table for the annual wages:
    // 8500 up to 119999.99, 6800 from 120000 on; Missouri a flat 5000;
    // Alabama has no limit.
    for (const char* code : {"MO", "OR", "AL"}) {
        Flat(tables.state(code), 10);
        tables.state(code).set(St::MinusFedTax, true);
    }
    TStateVersionRec mo = Version(tables, "MO");
    mo.set(StV::FedLimited, true);
    mo.set(StV::FedLimit1[1], 5000.0);
    tables.history.add(mo);
    TStateVersionRec oregon = Version(tables, "OR");
    oregon.set(StV::FedLimited, true);
    oregon.set(StV::FedLimit1[1], 8500.0);
    oregon.set(StV::FedLimitFrom1[2], 120000.0);
    oregon.set(StV::FedLimit1[2], 6800.0);
    tables.history.add(oregon);
    struct Row {
        const char* code;
        double monthly, expected;
    } rows[] = {{"MO", 5000, 458.3},  // (60000 - 5000) x 10 % / 12
                {"OR", 5000, 429.2},  // (60000 - 8500) x 10 % / 12 = 429.17
                {"OR", 9999, 929.1},  // (119988 - 8500) x 10 % / 12 = 929.07
                {"OR", 10000, 943.3}, // (120000 - 6800) x 10 % / 12 = 943.33
                {"AL", 5000, 400.0}}; // (60000 - 12000) x 10 % / 12
    for (const Row& r : rows) {
        TEmployeeRec e = employee(r.code, r.monthly);
        e.set(Emp::FederalTax.cur(), 1000.0);
        EXPECT_EQ(compute(e), r.expected) << r.code << " " << r.monthly;
    }
    TEmployeeRec e = employee("MO", 5000);
    e.set(Emp::FederalTax.cur(), 300.0); // 3600 a year, under the limit
    EXPECT_EQ(compute(e), 470.0);        // 56400 x 10 % / 12
}

TEST_F(StateTax, HistoryRulesDropTheBaseAndTheAllowancesAndSwitchTables) {
    // Single 10 % over 0 with a base of 100 in the first row; married 5 %.
    // Above 50000 of wages the base is not added; above 80000 (single) the
    // allowances count 0; single with 3 or more allowances is withheld as
    // married. Credit 100 an allowance; monthly pay.
    TStateRec& s = tables.state("OR");
    s.set(St::S_Over[1], 1.0);
    s.set(St::S_ButNotOver[1], Top);
    s.set(St::S_TaxAmount[1], 100.0);
    s.set(St::S_TaxRate[1], 10.0);
    s.set(St::M_Over[1], 0.0);
    s.set(St::M_ButNotOver[1], Top);
    s.set(St::M_TaxRate[1], 5.0);
    s.set(St::TaxCreditPer1, 100.0);
    s.set(St::TaxCreditPer2, 100.0);
    TStateVersionRec rules = Version(tables, "OR");
    rules.set(StV::BaseAmountUpTo, 50000.0);
    rules.set(StV::AllowancesUpTo1, 80000.0);
    rules.set(StV::MarriedFromAllowances, 3);
    tables.history.add(rules);
    struct Row {
        double monthly;
        int allowances;
        double expected;
    } rows[] = {
        {4000, 1, 400.0}, // 100 + 10 % of 47999 - 100 = 4799.90 / 12 = 399.99
        {4200, 1, 411.7}, // 50400, no base: 10 % of 50399 - 100 = 4939.90 / 12
        {7000, 1, 700.0}, // 84000, no base, no allowances: 8399.90 / 12
        {4000, 3, 175.0}, // married table: 5 % of 48000 - 300 = 2100.00 / 12
    };
    for (const Row& r : rows) {
        TEmployeeRec e = employee("OR", r.monthly);
        e.set(Emp::StWithAllow, r.allowances);
        EXPECT_EQ(compute(e), r.expected) << r.monthly << " " << r.allowances;
    }
}

TEST(Connecticut, PersonalExemptionByWholeDollarWages) {
    const std::tuple<double, bool, double> rows[] = {
        {0, false, 12000},     {24000, false, 12000}, {24001, false, 11000}, {25000, false, 11000},
        {25001, false, 10000}, {34001, false, 1000},  {35000, false, 1000},  {35001, false, 0},
        {38000, true, 19000},  {38001, true, 18000},  {39000, true, 18000},  {55001, true, 1000},
        {56000, true, 1000},   {56001, true, 0}};
    for (const auto& [w, married, exemption] : rows)
        EXPECT_EQ(ConnecticutExemption(w, married), exemption) << w << " " << married;
}

TEST(Connecticut, CreditFactorByWholeDollarWages) {
    const std::tuple<double, bool, double> rows[] = {
        {-1, false, 1},       {0, false, 0},        {12000, false, 0},    {12001, false, 0.25},
        {15000, false, 0.25}, {15001, false, 0.30}, {18501, false, 0.65}, {20000, false, 0.65},
        {21501, false, 0.85}, {25000, false, 0.85}, {27000, false, 0.89}, {48000, false, 0.90},
        {48001, false, 0.91}, {52500, false, 0.99}, {52501, false, 1},    {19000, true, 0},
        {19001, true, 0.25},  {27501, true, 0.65},  {35501, true, 0.85},  {46000, true, 0.89},
        {46001, true, 0.90},  {74000, true, 0.90},  {78500, true, 0.99},  {78501, true, 1}};
    for (const auto& [w, married, factor] : rows)
        EXPECT_EQ(ConnecticutFactor(w, married), factor) << w << " " << married;
}

TEST_F(StateTax, ConnecticutReplacesTheStandardDeductionAndAppliesTheCredit) {
    TStateRec& ct = tables.state("CT");
    Flat(ct, 5);
    ct.set(St::MinStdDeduct1, 500.0); // replaced by the exemption
    struct Row {
        double monthly;
        bool married;
        double expected;
    } rows[] = {
        // W = 24000.375, w = 24000: (24000.375 - 12000) x 5 % = 600.02 x 0.85 / 12 = 42.50
        {2000.03125, false, 42.5},
        // W = 24000.75, w = 24001: (24000.75 - 11000) x 5 % = 650.04 x 0.85 / 12 = 46.04
        {2000.0625, false, 46.0},
        // W = 45600: exemption 19000 - 8 x 1000 = 11000; 34600 x 5 % = 1730 x 0.89 / 12 = 128.31
        {3800, true, 128.3},
    };
    for (const Row& r : rows) {
        TEmployeeRec e = employee("CT", r.monthly);
        e.set(Emp::Married, r.married);
        EXPECT_EQ(compute(e), r.expected) << r.monthly;
    }
}

TEST_F(StateTax, MovesToTheEmployeesStateAndTaxesByIt) {
    Flat(tables.state("PA"), 3.07);
    TEmployeeRec e = employee("PA", 1000);
    const TStateRec& used = ComputeStateTax(e, tables);
    EXPECT_EQ(tables.stateNumber(), StateNumber("PA"));
    EXPECT_EQ(used.get(St::StateCode), QStringLiteral("PA"));
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 30.7); // 12000 x 3.07 % = 368.40 / 12
}

TEST_F(StateTax, AStateNumberThatIsNoRecordTaxesByNoState) {
    Flat(tables.state("PA"), 3.07);
    TEmployeeRec pa = employee("PA", 1000);
    ComputeStateTax(pa, tables);
    TEmployeeRec e = employee("PA", 1000);
    e.set(Emp::WorkStateIndex, 0);
    e.set(Emp::StAddTax, 5.0);
    const TStateRec& used = ComputeStateTax(e, tables);
    EXPECT_EQ(tables.stateNumber(), StateNumber("PA")) << "the tables stay where they were";
    EXPECT_EQ(used.get(St::StateCode), QString()) << "not the previous employee's state";
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 5.0);
}

class CityTax : public ::testing::Test {
protected:
    void SetUp() override {
        TCityRec c;
        c.set(Cty::CityName, QStringLiteral("METRO"));
        for (auto [over, notOver, rate] :
             {std::tuple{Cty::S_Over, Cty::S_ButNotOver, Cty::S_TaxRate},
              std::tuple{Cty::M_Over, Cty::M_ButNotOver, Cty::M_TaxRate}}) {
            c.set(over[1], 0.0);
            c.set(notOver[1], Top);
            c.set(rate[1], 3.75);
        }
        c.set(Cty::WithValue, 1000.0);
        c.set(Cty::StdDeductPct1, 5);
        c.set(Cty::MaxStdDeduct1, 2000.0);
        c.set(Cty::TaxCredit1, 10.0);
        c.set(Cty::TaxCredit2, 100.0);
        metro = tables.addCity(c);
        e.set(Emp::CityIndex, metro);
        e.set(Emp::CityWithAllow, 1);
        e.set(Emp::CityEarnings.cur(), 1000.0);
    }

    TMemoryTaxTables tables;
    int metro = 0;
    TEmployeeRec e = NewEmployee(1);
};

TEST_F(CityTax, GenericMethodWithTheCitysTable) {
    // 52000 - (1000 + 2600 held to 2000) = 49000 x 3.75 % = 1837.50 - 10 = 1827.50 / 52 =
    // 35.14 -> 35.1, + 2.00
    e.set(Emp::CityAddTax, 2.0);
    ComputeCityTax(e, tables);
    EXPECT_EQ(tables.cityNumber(), metro);
    EXPECT_EQ(e.get(Emp::CityTax.cur()), 37.1);

    // married: set 2, no standard deduction: 51000 x 3.75 % = 1912.50 - 100 = 1812.50 / 52
    // = 34.86 -> 34.9
    e.set(Emp::Married, true);
    e.set(Emp::CityAddTax, 0.0);
    ComputeCityTax(e, tables);
    EXPECT_EQ(e.get(Emp::CityTax.cur()), 34.9);
}

TEST_F(CityTax, CityNoneHasNoTaxAndNoWages) {
    e.set(Emp::CityIndex, 1);
    e.set(Emp::CityAddTax, 2.0);
    ComputeCityTax(e, tables);
    EXPECT_EQ(tables.cityNumber(), 1);
    EXPECT_EQ(e.get(Emp::CityTax.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::CityEarnings.cur()), 0.0);
}

TEST_F(CityTax, NoCityWagesNoCityTaxNotEvenTheExtraAmount) {
    e.set(Emp::CityAddTax, 2.0);
    for (double wages : {0.0, -50.0}) {
        e.set(Emp::CityTax.cur(), 9.0);
        e.set(Emp::CityEarnings.cur(), wages);
        ComputeCityTax(e, tables);
        EXPECT_EQ(e.get(Emp::CityTax.cur()), 0.0) << "city wages " << wages;
    }
    // With city wages the extra amount is withheld again (as worked above).
    e.set(Emp::CityEarnings.cur(), 1000.0);
    ComputeCityTax(e, tables);
    EXPECT_EQ(e.get(Emp::CityTax.cur()), 37.1);
}

TEST_F(CityTax, ACityNumberThatIsNoRecordIsNoCity) {
    ComputeCityTax(e, tables);
    e.set(Emp::CityIndex, metro + 1);
    e.set(Emp::CityEarnings.cur(), 1000.0);
    ComputeCityTax(e, tables);
    EXPECT_EQ(e.get(Emp::CityTax.cur()), 0.0) << "not the previous employee's city";
    EXPECT_EQ(e.get(Emp::CityEarnings.cur()), 0.0);
}

} // namespace
