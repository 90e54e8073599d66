#include "model/EmployeeTotals.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <gtest/gtest.h>

namespace {

TEST(RecomputeTotals, TipsCountInGrossOnlyWhenTheCompanyIncludesThem) {
    TCompanyRec company;
    TEmployeeRec e;
    e.set(Emp::Wages.cur(), 500.0);
    e.set(Emp::Tips.cur(), 40.0);
    RecomputeTotals(e, company, 1);
    EXPECT_EQ(e.get(Emp::GrossWages.cur()), 500.0);
    company.set(Co::IncludeTips, true);
    RecomputeTotals(e, company, 1);
    EXPECT_EQ(e.get(Emp::GrossWages.cur()), 540.0);
}

TEST(RecomputeTotals, EverySlotFromTheFirstAskedBalances) {
    TCompanyRec company;
    TEmployeeRec e;
    for (int s = Cur; s <= Ytd; ++s) {
        e.set(Emp::Wages.slot(s), 1000.0 * s);
        e.set(Emp::UserPay3.slot(s), 10.0);
        e.set(Emp::GTLIAmount.slot(s), 99.0); // not pay
        e.set(Emp::FederalTax.slot(s), 100.0);
        e.set(Emp::FICATax.slot(s), 62.0);
        e.set(Emp::TPSPFICATax.slot(s), 7.0); // not a deduction of its own
        e.set(Emp::AddMedTax.slot(s), 9.0);   // already inside MedicareTax
        e.set(Emp::MedicareTax.slot(s), 14.5);
        e.set(Emp::Plan401k.slot(s), 50.0);
        e.set(Emp::NonQualPlan.slot(s), 25.0);
        e.set(Emp::CafePlan.slot(s), 30.0); // its amounts are in the user deductions
        e.set(Emp::UserDeduct5.slot(s), 30.0);
        e.set(Emp::FICALib.slot(s), 62.0);
        e.set(Emp::UserLib1.slot(s), 5.0);
        e.set(Emp::NetPay.slot(s), -1.0);
    }
    RecomputeTotals(e, company, Mtd);
    EXPECT_EQ(e.get(Emp::NetPay.cur()), -1.0) << "slot 1 is left alone from month-to-date on";
    for (int s = Mtd; s <= Ytd; ++s) {
        EXPECT_EQ(e.get(Emp::GrossWages.slot(s)), 1000.0 * s + 10.0);
        EXPECT_EQ(e.get(Emp::PensionPlans.slot(s)), 75.0);
        EXPECT_EQ(e.get(Emp::TotalDeduct.slot(s)), 100.0 + 62.0 + 14.5 + 75.0 + 30.0);
        EXPECT_EQ(e.get(Emp::NetPay.slot(s)), e.get(Emp::GrossWages.slot(s)) - 281.5);
        EXPECT_EQ(e.get(Emp::TotalLib.slot(s)), 67.0);
    }
}

TEST(SetHoursPaid, SalariedEmployeesArePaidInDays) {
    TEmployeeRec e;
    e.set(Emp::RegularTime, 5.0);
    e.set(Emp::OverTime, 2.5);
    e.set(Emp::SickTime, 8.0);
    SetHoursPaid(e);
    EXPECT_EQ(e.get(Emp::HoursPaid.cur()), 5.0);
    EXPECT_EQ(e.get(Emp::DaysPaid.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::OverTimePaid.cur()), 2.5);
    EXPECT_EQ(e.get(Emp::SickTimePaid.cur()), 8.0);
    e.set(Emp::HoursPaid.cur(), 0.0);
    e.set(Emp::Salaried, true);
    SetHoursPaid(e);
    EXPECT_EQ(e.get(Emp::DaysPaid.cur()), 5.0);
    EXPECT_EQ(e.get(Emp::HoursPaid.cur()), 0.0);
}

} // namespace
