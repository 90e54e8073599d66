#include "CalcFixture.h"

#include "calc/CalcRules.h"
#include "calc/EmploymentTaxes.h"

#include <gtest/gtest.h>

namespace {

double Cur(const TEmployeeRec& e, AccumField g) {
    return e.get(g.cur());
}

// The shipped table: social security 6.2 % up to 176100.00 (maximum tax
// 10918.20), Medicare 1.45 % plus 0.9 % above 200000.00, FUTA 0.6 % up to
// 7000.00 (maximum 42.00).
TEST(SocialSecurityTax, ShippedTableMaximums) {
    EXPECT_EQ(ShippedFederal().get(Fed::MaxFICATax), 10918.20);
    EXPECT_EQ(ShippedFederal().get(Fed::MaxFUTATax), 42.00);
}

struct CapCase {
    const char* name;
    double wages, ytdWages, ytdTax;
    double taxableWages, tax;
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

const CapCase SocialSecurityCases[] = {
    // 3000.00 x 6.2 % = 186.00
    {"BelowTheWageBase", 3000, 100000, 6200, 3000, 186.00},
    // 175000 + 3000 crosses 176100: 1100.00 taxable, 68.20; 10850.00 + 68.20 = 10918.20
    {"CrossesTheWageBase", 3000, 175000, 10850.00, 1100, 68.20},
    // the same crossing after a year whose cents drifted: trued up to 10918.20
    {"CrossingTruesUp", 3000, 175000, 10849.97, 1100, 68.23},
    {"CrossingTruesDown", 3000, 175000, 10850.05, 1100, 68.15},
    // exactly reaching the base
    {"ReachesTheWageBase", 1100, 175000, 10850.00, 1100, 68.20},
    // the base was reached before
    {"AfterTheWageBase", 3000, 176100, 10918.20, 0, 0},
};

class SocialSecurityCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(SocialSecurityCap, CutsAtTheWageBaseAndMeetsTheMaximumTax) {
    const CapCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAEarnings.cur(), c.wages);
    e.set(Emp::FICAEarnings.ytd(), c.ytdWages);
    e.set(Emp::FICATax.ytd(), c.ytdTax);
    ComputeSocialSecurityTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FICAEarnings), c.taxableWages);
    EXPECT_CENTS(Cur(e, Emp::FICATax), c.tax);
    EXPECT_CENTS(Cur(e, Emp::FICALib), c.tax);
}

INSTANTIATE_TEST_SUITE_P(WageBase176100, SocialSecurityCap,
                         ::testing::ValuesIn(SocialSecurityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocialSecurityTax, WorkedExampleWithASmallWageBase) {
    TFederalRec table;
    table.set(Fed::FICARate, 6.2);
    table.set(Fed::MaxFICAWages, 100000.0);
    table.set(Fed::MaxFICATax, 6200.0);
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAEarnings.cur(), 2000.0);
    e.set(Emp::FICAEarnings.ytd(), 99000.0);
    e.set(Emp::FICATax.ytd(), 6138.0);
    ComputeSocialSecurityTax(e, table);
    EXPECT_EQ(Cur(e, Emp::FICAEarnings), 1000.0);
    EXPECT_CENTS(Cur(e, Emp::FICATax), 62.00);

    e.set(Emp::FICAEarnings.cur(), 2000.0);
    e.set(Emp::FICATax.ytd(), 6137.99);
    ComputeSocialSecurityTax(e, table);
    EXPECT_CENTS(Cur(e, Emp::FICATax), 62.01);
}

TEST(SocialSecurityTax, ThirdPartySickPayLowersOnlyTheEmployeeShare) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAEarnings.cur(), 1500.0);
    e.set(Emp::TPSPTaxable.cur(), 500.0);
    ComputeSocialSecurityTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FICALib), 93.00);
    EXPECT_EQ(Cur(e, Emp::TPSPFICATax), 31.00);
    EXPECT_EQ(Cur(e, Emp::FICATax), 62.00);
}

struct SickPayCase {
    const char* name;
    double wages, sickPay; // this period; the wages include the sick pay
    double ytdWages, ytdTax, ytdSickPayTax;
    double taxableWages, tax, sickPayTax, liability;
};

void PrintTo(const SickPayCase& c, std::ostream* os) {
    *os << c.name;
}

// Third-party sick pay of 5000.00 earlier in the year had 310.00 withheld by
// its payer, so the employee's own year-to-date tax is 310.00 short of the
// 6.2 % on the year's wages. The year's tax, whoever withheld it, meets
// 10918.20 once.
const SickPayCase SickPayCases[] = {
    {"BelowTheBaseNoSickPay", 3000, 0, 100000, 6200.00, 0, 3000, 186.00, 0, 186.00},
    // 3000.00 x 6.2 % = 186.00, of which 500.00 x 6.2 % = 31.00 by the payer
    {"BelowTheBaseSickPayNow", 3000, 500, 100000, 5890.00, 310.00, 3000, 155.00, 31.00, 186.00},
    {"CrossesNoSickPay", 3000, 0, 175000, 10850.00, 0, 1100, 68.20, 0, 68.20},
    // 10540.00 + 310.00 + 68.20 = 10918.20
    {"CrossesAfterSickPay", 3000, 0, 175000, 10540.00, 310.00, 1100, 68.20, 0, 68.20},
    {"CrossingTruesUpAfterSickPay", 3000, 0, 175000, 10539.97, 310.00, 1100, 68.23, 0, 68.23},
    // 1100.00 left: 68.20 in all, 62.00 of it by the payer
    {"CrossesWithSickPayNow", 3000, 1000, 175000, 10850.00, 0, 1100, 6.20, 62.00, 68.20},
    {"AfterTheBaseNoSickPay", 3000, 0, 176100, 10918.20, 0, 0, 0, 0, 0},
    // the year already holds 10608.20 + 310.00
    {"AfterTheBaseAfterSickPay", 3000, 0, 176100, 10608.20, 310.00, 0, 0, 0, 0},
};

class SocialSecuritySickPay : public ::testing::TestWithParam<SickPayCase> {};

TEST_P(SocialSecuritySickPay, TheYearMeetsTheMaximumOnceWhoeverWithheldIt) {
    const SickPayCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAEarnings.cur(), c.wages);
    e.set(Emp::TPSPTaxable.cur(), c.sickPay);
    e.set(Emp::FICAEarnings.ytd(), c.ytdWages);
    e.set(Emp::FICATax.ytd(), c.ytdTax);
    e.set(Emp::TPSPFICATax.ytd(), c.ytdSickPayTax);
    e.set(Emp::FICALib.ytd(), c.ytdTax + c.ytdSickPayTax);
    ComputeSocialSecurityTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FICAEarnings), c.taxableWages);
    EXPECT_CENTS(Cur(e, Emp::FICATax), c.tax);
    EXPECT_CENTS(Cur(e, Emp::TPSPFICATax), c.sickPayTax);
    EXPECT_CENTS(Cur(e, Emp::FICALib), c.liability);
    if (c.ytdWages + c.wages >= 176100) {
        EXPECT_CENTS(c.ytdTax + c.ytdSickPayTax + Cur(e, Emp::FICATax) + Cur(e, Emp::TPSPFICATax),
                     10918.20);
        EXPECT_CENTS(e.get(Emp::FICALib.ytd()) + Cur(e, Emp::FICALib), 10918.20);
    }
}

INSTANTIATE_TEST_SUITE_P(WageBase176100, SocialSecuritySickPay, ::testing::ValuesIn(SickPayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A federal table file created blank, with no wage bases: the year's tax is
// not handed back by the true-ups.
TEST(SocialSecurityTax, ABlankTableTakesNoTaxAndGivesNoneBack) {
    const TFederalRec blank;
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAEarnings.cur(), 1000.0);
    e.set(Emp::FICATax.ytd(), 500.0);
    e.set(Emp::FUTAEarnings.cur(), 1000.0);
    e.set(Emp::FUTALib.ytd(), 30.0);
    ComputeSocialSecurityTax(e, blank);
    ComputeFederalUnemploymentTax(e, blank);
    EXPECT_EQ(Cur(e, Emp::FICATax), 0.0);
    EXPECT_EQ(Cur(e, Emp::FICALib), 0.0);
    EXPECT_EQ(Cur(e, Emp::FUTALib), 0.0);
}

TEST(SocialSecurityTax, ExemptEmployeeHasNoWagesAndNoTax) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FICAExempt, true);
    e.set(Emp::FICAEarnings.cur(), 1500.0);
    e.set(Emp::TPSPTaxable.cur(), 500.0);
    // what an earlier calculation of the period left
    e.set(Emp::FICATax.cur(), 9.0);
    e.set(Emp::FICALib.cur(), 9.0);
    e.set(Emp::TPSPFICATax.cur(), 31.0);
    ComputeSocialSecurityTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FICAEarnings), 0.0);
    EXPECT_EQ(Cur(e, Emp::FICATax), 0.0);
    EXPECT_EQ(Cur(e, Emp::FICALib), 0.0);
    EXPECT_EQ(Cur(e, Emp::TPSPFICATax), 0.0);
}

struct MedicareCase {
    const char* name;
    double wages, ytdWages, tpsp;
    double addWages, addTax, tax, lib;
};

void PrintTo(const MedicareCase& c, std::ostream* os) {
    *os << c.name;
}

const MedicareCase MedicareCases[] = {
    // 10000.00 x 1.45 % = 145.00
    {"BelowTheThreshold", 10000, 150000, 0, 0, 0, 145.00, 145.00},
    // exactly at 200000.00: nothing above it
    {"ReachesTheThreshold", 10000, 190000, 0, 0, 0, 145.00, 145.00},
    // 195000 + 10000: 5000.00 above, x 0.9 % = 45.00
    {"CrossesTheThreshold", 10000, 195000, 0, 5000, 45.00, 190.00, 145.00},
    // all of it above: 10000.00 x 0.9 % = 90.00
    {"AboveTheThreshold", 10000, 205000, 0, 10000, 90.00, 235.00, 145.00},
    // 200000.00 to date is not above: 10000.00 above
    {"StartsAtTheThreshold", 10000, 200000, 0, 10000, 90.00, 235.00, 145.00},
    // sick pay 500.00 x 1.45 % = 7.25 withheld by its payer
    {"ThirdPartySickPay", 10000, 0, 500, 0, 0, 137.75, 145.00},
    // 1234.57 x 1.45 % = 17.901265 -> 17.90
    {"RoundedToTheCent", 1234.57, 0, 0, 0, 0, 17.90, 17.90},
};

class Medicare : public ::testing::TestWithParam<MedicareCase> {};

TEST_P(Medicare, BaseTaxAndAdditionalTaxAbove200000) {
    const MedicareCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::MedEarnings.cur(), c.wages);
    e.set(Emp::MedEarnings.ytd(), c.ytdWages);
    e.set(Emp::TPSPTaxable.cur(), c.tpsp);
    ComputeMedicareTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::MedEarnings), c.wages) << "Medicare wages have no limit";
    EXPECT_EQ(Cur(e, Emp::AddMedWages), c.addWages);
    EXPECT_EQ(Cur(e, Emp::AddMedTax), c.addTax);
    EXPECT_CENTS(Cur(e, Emp::MedicareTax), c.tax);
    EXPECT_EQ(Cur(e, Emp::MedicareLib), c.lib);
}

INSTANTIATE_TEST_SUITE_P(Threshold200000, Medicare, ::testing::ValuesIn(MedicareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MedicareTax, NoMedicareWagesLeaveNoFigureOfAnEarlierCalculation) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::MedEarnings.cur(), 10000.0);
    e.set(Emp::MedEarnings.ytd(), 205000.0);
    e.set(Emp::TPSPTaxable.cur(), 500.0);
    ComputeMedicareTax(e, ShippedFederal());
    ASSERT_EQ(Cur(e, Emp::AddMedTax), 90.00);

    // Recalculated after the employee was made exempt.
    e.set(Emp::MedExempt, true);
    ComputeMedicareTax(e, ShippedFederal());
    for (AccumField g : {Emp::MedEarnings, Emp::MedicareTax, Emp::MedicareLib, Emp::AddMedWages,
                         Emp::AddMedTax, Emp::TPSPMedTax})
        EXPECT_EQ(Cur(e, g), 0.0) << "group " << g.group;
}

const CapCase FutaCases[] = {
    // 2000.00 x 0.6 % = 12.00
    {"BelowTheWageBase", 2000, 3000, 18.00, 2000, 12.00},
    // 6000 + 2000 crosses 7000: 1000.00 taxable, 6.00; 36.00 + 6.00 = 42.00
    {"CrossesTheWageBase", 2000, 6000, 36.00, 1000, 6.00},
    {"CrossingTruesUp", 2000, 6000, 35.99, 1000, 6.01},
    // reached before: no wages, no tax
    {"AfterTheWageBase", 2000, 7000, 42.00, 0, 0},
};

class FederalUnemployment : public ::testing::TestWithParam<CapCase> {};

TEST_P(FederalUnemployment, CutsAt7000AndMeets42) {
    const CapCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FUTAEarnings.cur(), c.wages);
    e.set(Emp::FUTAEarnings.ytd(), c.ytdWages);
    e.set(Emp::FUTALib.ytd(), c.ytdTax);
    ComputeFederalUnemploymentTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FUTAEarnings), c.taxableWages);
    EXPECT_CENTS(Cur(e, Emp::FUTALib), c.tax);
}

INSTANTIATE_TEST_SUITE_P(WageBase7000, FederalUnemployment, ::testing::ValuesIn(FutaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FederalUnemployment, ExemptEmployeeHasNoWagesAndNoTax) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FUTAExempt, true);
    e.set(Emp::FUTAEarnings.cur(), 2000.0);
    ComputeFederalUnemploymentTax(e, ShippedFederal());
    EXPECT_EQ(Cur(e, Emp::FUTAEarnings), 0.0);
    EXPECT_EQ(Cur(e, Emp::FUTALib), 0.0);
}

TStateRec StateWith(double unempRate, double unempMax, double disbRate, double disbMax) {
    TStateRec s;
    s.set(St::UnempTaxRate, unempRate);
    s.set(St::UnempMaxWage, unempMax);
    s.set(St::DisbTaxRate, disbRate);
    s.set(St::DisbMaxWage, disbMax);
    return s;
}

TEST(StateUnemploymentTax, NewJerseyYearMeetsItsFixedMaximum) {
    // The record's 0.5 % of 43300.00 would make 216.50; New Jersey's is 184.03.
    const TStateRec nj = StateWith(0.5, 43300, 0.6, 165400);
    TEmployeeRec e = NewEmployee(1, "NJ");
    e.set(Emp::UnempEarning.cur(), 2000.0);
    e.set(Emp::UnempEarning.ytd(), 42000.0);
    e.set(Emp::UnempTax.ytd(), 178.50);
    ComputeStateUnemploymentTax(e, nj);
    EXPECT_EQ(Cur(e, Emp::UnempEarning), 1300.0);
    EXPECT_CENTS(Cur(e, Emp::UnempTax), 5.53); // 184.03 - 178.50, not 1300 x 0.5 % = 6.50
    EXPECT_CENTS(Cur(e, Emp::UnempTax) + e.get(Emp::UnempTax.ytd()), 184.03);

    // Disability: 400.00 x 0.6 % = 2.40 trued to 926.24 - 924.00.
    e.set(Emp::DisbEarnings.cur(), 1000.0);
    e.set(Emp::DisbEarnings.ytd(), 165000.0);
    e.set(Emp::DisbTax.ytd(), 924.00);
    ComputeStateDisabilityTax(e, nj);
    EXPECT_EQ(Cur(e, Emp::DisbEarnings), 400.0);
    EXPECT_CENTS(Cur(e, Emp::DisbTax), 2.24);
}

TEST(StateUnemploymentTax, NewJerseyWithoutRatesInItsRecordTakesNothing) {
    const TStateRec empty = StateWith(0, 0, 0, 0);
    TEmployeeRec e = NewEmployee(1, "NJ");
    e.set(Emp::UnempEarning.cur(), 2480.0);
    e.set(Emp::DisbEarnings.cur(), 2480.0);
    ComputeStateUnemploymentTax(e, empty);
    ComputeStateDisabilityTax(e, empty);
    EXPECT_EQ(Cur(e, Emp::UnempTax), 0.0);
    EXPECT_EQ(Cur(e, Emp::DisbTax), 0.0);
}

TEST(StateUnemploymentTax, OtherStatesMeetTheRecordsRateTimesWageLimit) {
    const TStateRec pa = StateWith(0.5, 43300, 0, 0);
    TEmployeeRec e = NewEmployee(1, "PA");
    e.set(Emp::UnempEarning.cur(), 2000.0);
    e.set(Emp::UnempEarning.ytd(), 42000.0);
    e.set(Emp::UnempTax.ytd(), 210.00);
    ComputeStateUnemploymentTax(e, pa);
    EXPECT_EQ(Cur(e, Emp::UnempEarning), 1300.0);
    EXPECT_CENTS(Cur(e, Emp::UnempTax), 6.50);

    e.set(Emp::UnempEarning.cur(), 500.0);
    e.set(Emp::UnempEarning.ytd(), 20000.0);
    e.set(Emp::UnempTax.ytd(), 100.0);
    ComputeStateUnemploymentTax(e, pa);
    EXPECT_EQ(Cur(e, Emp::UnempEarning), 500.0);
    EXPECT_EQ(Cur(e, Emp::UnempTax), 2.50) << "below the limit there is no true-up";

    // A state without an employee tax: no wage limit, nothing taxable.
    e.set(Emp::DisbEarnings.cur(), 500.0);
    ComputeStateDisabilityTax(e, pa);
    EXPECT_EQ(Cur(e, Emp::DisbEarnings), 0.0);
    EXPECT_EQ(Cur(e, Emp::DisbTax), 0.0);
}

TCompanyRec CompanyWith(const char* code, double unempRate, double unempMax, double disbRate,
                        double disbMax) {
    TCompanyRec c;
    const int k = StateNumber(code);
    c.set(Co::UnempTaxRate[k], unempRate);
    c.set(Co::UnempMaxWage[k], unempMax);
    c.set(Co::DisbTaxRate[k], disbRate);
    c.set(Co::DisbMaxWage[k], disbMax);
    return c;
}

TEST(EmployerStateTaxes, CompanyRatesOfTheEmployeesStateWithoutTrueUp) {
    const TCompanyRec company = CompanyWith("NJ", 2.8, 43300, 0.5, 43300);
    TEmployeeRec e = NewEmployee(1, "NJ");
    e.set(Emp::UICompWages.cur(), 1000.0);
    e.set(Emp::UICompWages.ytd(), 43000.0);
    e.set(Emp::UnempLib.ytd(), 1000.0);
    e.set(Emp::DICompWages.cur(), 1000.0);
    ComputeEmployerUnemploymentTax(e, company);
    ComputeEmployerDisabilityTax(e, company);
    EXPECT_EQ(Cur(e, Emp::UICompWages), 300.0);
    EXPECT_EQ(Cur(e, Emp::UnempLib), 8.40);
    EXPECT_EQ(Cur(e, Emp::DICompWages), 1000.0);
    EXPECT_EQ(Cur(e, Emp::DisbLib), 5.00);

    // Another state's rates do not apply.
    TEmployeeRec ny = NewEmployee(1, "NY");
    ny.set(Emp::UICompWages.cur(), 1000.0);
    ComputeEmployerUnemploymentTax(ny, company);
    EXPECT_EQ(Cur(ny, Emp::UICompWages), 0.0);
    EXPECT_EQ(Cur(ny, Emp::UnempLib), 0.0);
}

TEST(EmployerStateTaxes, ZeroRateKeepsTheCutWages) {
    const TCompanyRec company = CompanyWith("NJ", 0, 43300, 0, 0);
    TEmployeeRec e = NewEmployee(1, "NJ");
    e.set(Emp::UICompWages.cur(), 1000.0);
    e.set(Emp::UICompWages.ytd(), 43000.0);
    ComputeEmployerUnemploymentTax(e, company);
    EXPECT_EQ(Cur(e, Emp::UICompWages), 300.0);
    EXPECT_EQ(Cur(e, Emp::UnempLib), 0.0);
}

TEST(EmployerStateTaxes, UnknownWorkStateHasNoRatesRatherThanAnotherFieldsBytes) {
    TCompanyRec company = CompanyWith("WY", 3.0, 10000, 1.0, 10000);
    TEmployeeRec e = NewEmployee(1, "PA");
    e.set(Emp::WorkState, QStringLiteral("ZZ"));
    e.set(Emp::UICompWages.cur(), 1000.0);
    e.set(Emp::DICompWages.cur(), 1000.0);
    ComputeEmployerUnemploymentTax(e, company);
    ComputeEmployerDisabilityTax(e, company);
    EXPECT_EQ(Cur(e, Emp::UnempLib), 0.0);
    EXPECT_EQ(Cur(e, Emp::DisbLib), 0.0);
}

TEST(StateUnemploymentTax, UnemploymentExemptionCoversEmployeeAndEmployer) {
    const TStateRec nj = StateWith(0.425, 43300, 0, 0);
    const TCompanyRec company = CompanyWith("NJ", 2.8, 43300, 0, 0);
    TEmployeeRec e = NewEmployee(1, "NJ");
    e.set(Emp::UnempExempt, true);
    e.set(Emp::UnempEarning.cur(), 1000.0);
    e.set(Emp::UICompWages.cur(), 1000.0);
    e.set(Emp::UnempTax.cur(), 4.25);
    e.set(Emp::UnempLib.cur(), 28.0);
    ComputeStateUnemploymentTax(e, nj);
    ComputeEmployerUnemploymentTax(e, company);
    EXPECT_EQ(Cur(e, Emp::UnempEarning), 0.0);
    EXPECT_EQ(Cur(e, Emp::UICompWages), 0.0);
    EXPECT_EQ(Cur(e, Emp::UnempTax), 0.0);
    EXPECT_EQ(Cur(e, Emp::UnempLib), 0.0);
}

} // namespace

namespace {

TEST(StateNumberOf, AgreesWithTheStateTable) {
    for (int i = 0; i < StateCount; ++i) {
        EXPECT_EQ(StateNumberOf(StateCode(i)), i + 1);
        EXPECT_EQ(StateNumberOf(StateCode(i).toLower()), i + 1);
    }
    for (const char* text : {"", "N", "NJX", "ZZ", "N1", " NJ", "AA"})
        EXPECT_EQ(StateNumberOf(QString::fromLatin1(text)),
                  StateIndex(QString::fromLatin1(text)) + 1)
            << text;
}

} // namespace
