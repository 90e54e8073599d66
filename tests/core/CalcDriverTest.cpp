#include "CalcFixture.h"

#include "calc/Calculate.h"
#include "calc/TPayrollCalc.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

void FlatState(TStateRec& s, double rate) {
    s.set(St::S_Over[1], 0.0);
    s.set(St::S_ButNotOver[1], 999999999.0);
    s.set(St::S_TaxRate[1], rate);
}

// Weekly 25.00 x 40 hours, single with a 2020 Form W-4, 5 % to a 401(k), in
// Pennsylvania (3.07 % on wages including the deferral; employee
// unemployment 0.07 %), health insurance 20.00.
TEmployeeRec PennsylvaniaEmployee() {
    TEmployeeRec e = NewEmployee(1, "PA");
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::FW4Process, true);
    e.set(Emp::Plan401kPct, 5.0);
    e.set(Emp::HealthIns.cur(), 20.0);
    return e;
}

void SetUpPennsylvania(TStateRec& pa) {
    FlatState(pa, 3.07);
    pa.set(St::UnempTaxRate, 0.07);
    pa.set(St::UnempMaxWage, 999999999.0);
}

TCompanyRec PennsylvaniaCompany() {
    TCompanyRec c;
    c.set(Co::UnempTaxRate[StateNumber("PA")], 3.822);
    c.set(Co::UnempMaxWage[StateNumber("PA")], 10000.0);
    return c;
}

void ExpectPennsylvaniaPaycheck(const TEmployeeRec& e) {
    const auto cur = [&](AccumField g) { return e.get(g.cur()); };
    EXPECT_EQ(cur(Emp::GrossWages), 1000.00);
    EXPECT_EQ(cur(Emp::PensionPlans), 50.00);
    EXPECT_EQ(cur(Emp::FedEarnings), 950.00);
    EXPECT_EQ(cur(Emp::StateEarning), 1000.00);
    EXPECT_EQ(cur(Emp::FUTAEarnings), 1000.00);
    EXPECT_EQ(cur(Emp::FICATax), 62.00);
    // A = 49400 - 8600 = 40800; 1192.50 + (40800 - 18325) x 12 % = 3889.50 / 52 = 74.80
    EXPECT_EQ(cur(Emp::FederalTax), 75.00);
    EXPECT_EQ(cur(Emp::MedicareTax), 14.50);
    EXPECT_EQ(cur(Emp::FUTALib), 6.00);
    // 52000 x 3.07 % = 1596.40 / 52 = 30.70
    EXPECT_EQ(cur(Emp::StateTax), 30.70);
    EXPECT_EQ(cur(Emp::CityTax), 0.00);
    EXPECT_EQ(cur(Emp::UnempTax), 0.70);
    EXPECT_EQ(cur(Emp::UnempLib), 38.22);
    EXPECT_EQ(cur(Emp::DisbTax), 0.00);
    EXPECT_EQ(cur(Emp::DisbLib), 0.00);
    EXPECT_CENTS(cur(Emp::TotalDeduct), 252.90);
    EXPECT_CENTS(cur(Emp::NetPay), 747.10);
    EXPECT_CENTS(cur(Emp::TotalLib), 120.72);
}

TEST(PayrollCalc, FullPaycheck) {
    TMemoryTaxTables tables;
    SetUpPennsylvania(tables.state("PA"));
    TEmployeeRec e = PennsylvaniaEmployee();
    const TCompanyRec company = PennsylvaniaCompany();
    TPayrollCalc(e, company, ShippedFederal(), tables).CalculateManual();
    ExpectPennsylvaniaPaycheck(e);
    EXPECT_EQ(tables.stateNumber(), StateNumber("PA"));
}

TEST(PayrollCalc, OnlyAutomaticProcessingLoadsTheRecurringAmounts) {
    TMemoryTaxTables tables;
    const TCompanyRec company;
    TEmployeeRec e = NewEmployee(1, "TX");
    e.set(Emp::RegularRate, 25.0);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::RHealthIns, 20.0);
    e.set(Emp::RNonQualPlan, 30.0);

    TEmployeeRec manual = e;
    TPayrollCalc(manual, company, ShippedFederal(), tables).CalculateManual();
    EXPECT_EQ(manual.get(Emp::HealthIns.cur()), 0.0);
    EXPECT_EQ(manual.get(Emp::PensionPlans.cur()), 0.0);

    TPayrollCalc(e, company, ShippedFederal(), tables).CalculateAutomatic();
    EXPECT_EQ(e.get(Emp::HealthIns.cur()), 20.0);
    EXPECT_EQ(e.get(Emp::PensionPlans.cur()), 30.0);
    EXPECT_CENTS(e.get(Emp::NetPay.cur()),
                 manual.get(Emp::NetPay.cur()) - 50.0); // same taxes: no base moved
}

TEST(PayrollCalc, FirstPassSeesTheStateThatWasCurrentAndLaterPassesTheEmployeesOwn) {
    TMemoryTaxTables tables;
    tables.state("NY").set(St::Allow401k, true);
    tables.MoveToState(StateNumber("NY"));
    TEmployeeRec e = PennsylvaniaEmployee();
    const TCompanyRec company;
    TPayrollCalc calc(e, company, ShippedFederal(), tables);
    calc.RunTaxChain();
    EXPECT_EQ(e.get(Emp::StateEarning.cur()), 950.0) << "New York's exclusion";
    calc.RunTaxChain();
    EXPECT_EQ(e.get(Emp::StateEarning.cur()), 1000.0) << "Pennsylvania's add-back";
}

TEST(PayrollCalc, RepeatedCalculationGivesTheSameResult) {
    TMemoryTaxTables tables;
    SetUpPennsylvania(tables.state("PA"));
    TEmployeeRec e = PennsylvaniaEmployee();
    const TCompanyRec company = PennsylvaniaCompany();
    TPayrollCalc calc(e, company, ShippedFederal(), tables);
    calc.CalculateManual();
    const TEmployeeRec once = e;
    calc.CalculateManual();
    EXPECT_TRUE(e == once);
}

// The entry points on the data module move its state and city record sets and
// read the records into its working records.
class DataModuleCalc : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(programFolder.path());
        settings.InitFolders(programFolder.path());
        saved = FederalTable();
        FederalTable() = ShippedFederal();

        dm.Company.clear();
        dm.Employee.clear();
        ASSERT_TRUE(dm.OpenClientFile(data.file(QStringLiteral("ACME.P25"))));
        dm.Company = PennsylvaniaCompany();

        dm.RSState.setCurrentRecord(StateNumber("PA"));
        dm.RSState.GetRec();
        SetUpPennsylvania(dm.State);
        dm.RSState.PostRec();

        dm.RSCity.NewRec();
        dm.City.set(Cty::CityName, QStringLiteral("PHILA"));
        dm.City.set(Cty::S_Over[1], 0.0);
        dm.City.set(Cty::S_ButNotOver[1], 999999999.0);
        dm.City.set(Cty::S_TaxRate[1], 3.75);
        dm.RSCity.PostRec();
        city = dm.RSCity.CurrentRecord();

        dm.RSState.FirstRec();
        dm.RSCity.FirstRec();
        dm.Employee = PennsylvaniaEmployee();
    }
    void TearDown() override {
        dm.CloseClientFile();
        FederalTable() = saved;
    }

    TempFolder programFolder, data;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
    TFederalRec saved;
    int city = 0;
};

TEST_F(DataModuleCalc, ManualCalculationMovesToTheEmployeesStateAndCity) {
    // An edit of the working state record that was never posted is replaced
    // by the record read, and the file keeps what it had.
    dm.State.set(St::UnempMaxWage, 1.0);
    const QByteArray statesBefore = TempFolder::read(settings.StateTableFile);

    CalculateManual(dm);
    ExpectPennsylvaniaPaycheck(dm.Employee);
    EXPECT_EQ(dm.RSState.CurrentRecord(), StateNumber("PA"));
    EXPECT_EQ(dm.State.get(St::StateCode), QStringLiteral("PA"));
    EXPECT_EQ(dm.RSCity.CurrentRecord(), 1);
    EXPECT_EQ(TempFolder::read(settings.StateTableFile), statesBefore);

    dm.Employee.set(Emp::CityIndex, city);
    CalculateManual(dm);
    EXPECT_EQ(dm.RSCity.CurrentRecord(), city);
    EXPECT_EQ(dm.City.get(Cty::CityName), QStringLiteral("PHILA"));
    // 1000 x 52 x 3.75 % = 1950.00 / 52 = 37.50
    EXPECT_EQ(dm.Employee.get(Emp::CityTax.cur()), 37.5);
    EXPECT_CENTS(dm.Employee.get(Emp::NetPay.cur()), 747.10 - 37.50);
}

TEST_F(DataModuleCalc, AutomaticCalculationLoadsTheRecurringAmounts) {
    dm.Employee.set(Emp::HealthIns.cur(), 0.0);
    dm.Employee.set(Emp::RHealthIns, 20.0);
    CalculateAutomatic(dm);
    ExpectPennsylvaniaPaycheck(dm.Employee);
}

} // namespace
