#include "model/TaxTableRules.h"
#include "common/Exceptions.h"
#include "model/TCityRec.h"
#include "model/TStateRec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void SetRow(TRecord& r, const TBracketTable& t, int row, double over, double butNotOver,
            double amount, double rate) {
    r.set(t.Over[row], over);
    r.set(t.ButNotOver[row], butNotOver);
    r.set(t.TaxAmount[row], amount);
    r.set(t.TaxRate[row], rate);
}

struct TableCase {
    const char* name;
    std::function<void(TRecord&, const TBracketTable&)> fill;
    bool valid;
};

const TableCase TableCases[] = {
    {"EmptyTable", [](TRecord&, const TBracketTable&) {}, true},
    {"FirstRowButNotOverWithoutRate",
     [](TRecord& r, const TBracketTable& t) { SetRow(r, t, 1, 0, 8000, 0, 0); }, false},
    {"FirstRowButNotOverWithRate",
     [](TRecord& r, const TBracketTable& t) { SetRow(r, t, 1, 0, 8000, 0, 1.4); }, true},
    {"FirstRowRateWithoutButNotOver",
     [](TRecord& r, const TBracketTable& t) { SetRow(r, t, 1, 0, 0, 0, 1.4); }, false},
    {"FirstRowTaxAmountWithoutWagesOver",
     [](TRecord& r, const TBracketTable& t) { SetRow(r, t, 1, 0, 8000, 50, 1.4); }, false},
    {"FirstRowTaxAmountWithAllThree",
     [](TRecord& r, const TBracketTable& t) { SetRow(r, t, 1, 100, 8000, 50, 1.4); }, true},
    {"SecondRowOnlyWagesOver",
     [](TRecord& r, const TBracketTable& t) {
         SetRow(r, t, 1, 0, 8000, 0, 1.4);
         SetRow(r, t, 2, 8000, 0, 0, 0);
     },
     false},
    {"SecondRowWithoutTaxAmount",
     [](TRecord& r, const TBracketTable& t) {
         SetRow(r, t, 1, 0, 8000, 0, 1.4);
         SetRow(r, t, 2, 8000, OpenTopBracket, 0, 2.0);
     },
     false},
    {"SecondRowComplete",
     [](TRecord& r, const TBracketTable& t) {
         SetRow(r, t, 1, 0, 8000, 0, 1.4);
         SetRow(r, t, 2, 8000, OpenTopBracket, 112, 2.0);
     },
     true},
    {"LastRowOnlyTaxAmount",
     [](TRecord& r, const TBracketTable& t) { r.set(t.TaxAmount[t.rows], 10.0); }, false},
};

class BracketTableValidTest : public testing::TestWithParam<TableCase> {};

TEST_P(BracketTableValidTest, StateAndCityTablesOfBothStatuses) {
    for (const TBracketTable& t : {StateSingleTable(), StateMarriedTable()}) {
        TStateRec s;
        GetParam().fill(s, t);
        EXPECT_EQ(BracketTableValid(s, t), GetParam().valid);
        EXPECT_EQ(!BracketTableValid(s, t), [&] {
            try {
                ValidateStateTable(s);
                return false;
            } catch (const EFieldException& e) {
                EXPECT_EQ(e.message(), StateTableRulesMessage);
                return true;
            }
        }());
    }
    for (const TBracketTable& t : {CitySingleTable(), CityMarriedTable()}) {
        TCityRec c;
        c.set(Cty::CityName, QStringLiteral("DET"));
        GetParam().fill(c, t);
        EXPECT_EQ(BracketTableValid(c, t), GetParam().valid);
        if (GetParam().valid)
            EXPECT_NO_THROW(ValidateCityTable(c));
        else
            EXPECT_THROW(ValidateCityTable(c), EFieldException);
    }
}

INSTANTIATE_TEST_SUITE_P(TaxTableRules, BracketTableValidTest, testing::ValuesIn(TableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaxTableRules, TablesHaveTheirRowCounts) {
    EXPECT_EQ(StateSingleTable().rows, 12);
    EXPECT_EQ(StateMarriedTable().TaxRate[12].offset, 680 + 88);
    EXPECT_EQ(CityMarriedTable().rows, 10);
    EXPECT_EQ(CityMarriedTable().TaxRate[10].offset, 568 + 72);
}

TEST(TaxTableRules, StateRatesNeedTheirMaximumWages) {
    TStateRec s;
    s.set(St::UnempTaxRate, 0.425);
    EXPECT_THROW(ValidateStateTable(s), EFieldException);
    s.set(St::UnempMaxWage, 43300.0);
    EXPECT_NO_THROW(ValidateStateTable(s));
    s.set(St::DisbTaxRate, 0.09);
    EXPECT_THROW(ValidateStateTable(s), EFieldException);
    s.set(St::DisbMaxWage, 165400.0);
    EXPECT_NO_THROW(ValidateStateTable(s));
}

TEST(TaxTableRules, ACityNeedsItsName) {
    TCityRec c;
    try {
        ValidateCityTable(c);
        FAIL() << "a blank city name passed";
    } catch (const EFieldException& e) {
        EXPECT_EQ(e.message(), CityTableRulesMessage);
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("C. The city name field is required.")));
    }
}

TEST(TaxTableRules, CalculateTaxAmountsChainsTheRowsUpToTheOpenTop) {
    TStateRec s;
    const TBracketTable t = StateSingleTable();
    SetRow(s, t, 1, 0, 20000, 0, 1.4);
    SetRow(s, t, 2, 20000, 35000, 999, 1.75);
    SetRow(s, t, 3, 35000, OpenTopBracket, 999, 3.5);
    s.set(t.TaxAmount[4], 77.0);
    CalculateTaxAmounts(s, t);
    EXPECT_EQ(s.get(t.TaxAmount[2]), 280.0);
    EXPECT_EQ(s.get(t.TaxAmount[3]), 280.0 + 15000 * 1.75 / 100);
    EXPECT_EQ(s.get(t.TaxAmount[4]), 77.0) << "the row after the open top is left alone";
    EXPECT_EQ(s.get(StateMarriedTable().TaxAmount[2]), 0.0) << "the other table is untouched";
}

TEST(TaxTableRules, CalculateTaxAmountsIsNotRounded) {
    TCityRec c;
    const TBracketTable t = CityMarriedTable();
    SetRow(c, t, 1, 0, 1001, 0, 2.345);
    CalculateTaxAmounts(c, t);
    EXPECT_DOUBLE_EQ(c.get(t.TaxAmount[2]), 1001 * 2.345 / 100);
    EXPECT_NE(c.get(t.TaxAmount[2]), 23.47);
}

} // namespace
