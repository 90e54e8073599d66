#include "PayrollFixture.h"

#include "processing/ManualEntry.h"
#include "processing/PayrollState.h"

namespace {

struct MaximumRow {
    const char* name;
    double accrued, paid;
    double maximum;
    bool locked;
};

const MaximumRow MaximumRows[] = {
    {"EightHoursLeft", 40, 32, 8, false}, {"AllUsed", 32, 32, 0, true},
    {"NothingAccrued", 0, 0, 0, true},    {"OverdrawnBalance", 16, 24, -8, true},
    {"NothingPaidYet", 24, 0, 24, false},
};

class TimeMaximum : public ::testing::TestWithParam<MaximumRow> {};

TEST_P(TimeMaximum, FollowsTheAccruedBalance) {
    const MaximumRow& row = GetParam();
    TEmployeeRec e;
    e.set(Emp::VactAccrued, row.accrued);
    e.set(Emp::VacationPaid.ytd(), row.paid);
    e.set(Emp::SickAccrued, row.accrued);
    e.set(Emp::SickTimePaid.ytd(), row.paid);
    // Paid time of the month or quarter is part of the year's and must not
    // count twice.
    e.set(Emp::VacationPaid.qtd(), 99.0);
    e.set(Emp::SickTimePaid.mtd(), 99.0);
    EXPECT_EQ(VacationMaximum(e), row.maximum);
    EXPECT_EQ(SickMaximum(e), row.maximum);
    EXPECT_EQ(VacationLocked(e), row.locked);
    EXPECT_EQ(SickLocked(e), row.locked);
}

INSTANTIATE_TEST_SUITE_P(ManualEntry, TimeMaximum, ::testing::ValuesIn(MaximumRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ManualEntryFields, ReprocessFieldsAreTheInputsTheCalculationTakesAsTyped) {
    const QStringList& fields = ReprocessFields();
    EXPECT_EQ(fields.size(), 22);
    for (const char* name :
         {"RegularTime", "OtherTime", "Bonus", "UserPay5", "IRASimple", "TPSPGross", "TPSPTaxable"})
        EXPECT_TRUE(fields.contains(QLatin1String(name))) << name;
    // Computed amounts and the plan without a percentage do not ask.
    for (const char* name : {"FederalTax", "NonQualPlan", "HealthIns", "UserDeduct1", "Wages"})
        EXPECT_FALSE(fields.contains(QLatin1String(name))) << name;
}

class ManualEntryMoves : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        ann = hire(1, "Ann Able", Weekly, 20.0, 40);
        ben = hire(2, "Ben Baker", Weekly, 25.0, 40);
        dm.Employee.set(Emp::Deceased, true);
        dm.RSEmployee.PostRec();
        cal = hire(3, "Cal Cole", Weekly, 30.0, 40);
        setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    }
    int current() const { return dm.RSEmployee.CurrentRecord(); }
    void makeIneligible(int record) {
        employee(record).set(Emp::Deceased, true);
        dm.RSEmployee.PostRec();
    }
    int ann = 0, ben = 0, cal = 0;
};

TEST_F(ManualEntryMoves, NextAndPriorSkipTheIneligibleAndWrap) {
    employee(ann);
    EXPECT_TRUE(StepToEligible(dm, 1));
    EXPECT_EQ(current(), cal);
    EXPECT_TRUE(StepToEligible(dm, 1));
    EXPECT_EQ(current(), ann);
    EXPECT_TRUE(StepToEligible(dm, -1));
    EXPECT_EQ(current(), cal);
    EXPECT_EQ(dm.Employee.get(Emp::FullName), QStringLiteral("Cal Cole"));
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ManualEntryMoves, WithOneEligibleEmployeeNextAndPriorStayOnIt) {
    makeIneligible(cal);
    employee(ann);
    EXPECT_FALSE(StepToEligible(dm, 1));
    EXPECT_EQ(current(), ann);
    EXPECT_FALSE(StepToEligible(dm, -1));
    EXPECT_EQ(current(), ann);
    EXPECT_EQ(dm.Employee.get(Emp::FullName), QStringLiteral("Ann Able"));
}

TEST_F(ManualEntryMoves, OpeningSettlesOnTheNextEligibleEmployee) {
    employee(ben);
    EXPECT_TRUE(SettleOnEligible(dm));
    EXPECT_EQ(current(), cal);
    makeIneligible(ann);
    makeIneligible(cal);
    employee(ben);
    EXPECT_FALSE(SettleOnEligible(dm));
    EXPECT_EQ(current(), ben);
}

TEST_F(ManualEntryMoves, AnIneligibleTargetIsRefusedWithItsReason) {
    employee(cal);
    EXPECT_FALSE(GoToEligible(dm, ben, cal));
    EXPECT_EQ(current(), cal);
    EXPECT_EQ(dm.Employee.get(Emp::FullName), QStringLiteral("Cal Cole"));
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Ben Baker")));
    EXPECT_TRUE(GoToEligible(dm, ann, cal));
    EXPECT_EQ(current(), ann);
}

TEST_F(ManualEntryMoves, ClearingThePeriodKeepsTheToDateTotals) {
    TEmployeeRec& e = employee(ann);
    e.set(Emp::RegularTime, 40.0);
    e.set(Emp::SickTime, 4.0);
    e.set(Emp::CheckNumber, 1001);
    e.set(Emp::Wages.cur(), 800.0);
    e.set(Emp::DICompWages.cur(), 800.0);
    e.set(Emp::Wages.ytd(), 5000.0);
    ClearCurrentPeriod(e);
    EXPECT_EQ(e.get(Emp::RegularTime), 0.0);
    EXPECT_EQ(e.get(Emp::SickTime), 0.0);
    EXPECT_EQ(e.get(Emp::CheckNumber), 0);
    EXPECT_EQ(e.get(Emp::Wages.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::DICompWages.cur()), 0.0);
    EXPECT_EQ(e.get(Emp::Wages.ytd()), 5000.0);
}

TEST_F(ManualEntryMoves, NoRenumberingQuestionWithoutCheckNumbers) {
    ui.answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(OfferCheckRenumbering(dm));
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ManualEntryMoves, RenumberingHandsNumbersToThePaidInFileOrder) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 500);
    employee(ann).set(Emp::CheckNumber, 9);
    dm.RSEmployee.PostRec();
    employee(cal).set(Emp::GrossWages.cur(), 900.0);
    dm.RSEmployee.PostRec();
    employee(ben).set(Emp::GrossWages.cur(), 100.0);
    // Unsaved work on the current employee is saved, not lost.
    dm.Employee.set(Emp::Bonus.cur(), 100.0);

    ui.answers.push_back(MsgResult::No);
    EXPECT_FALSE(OfferCheckRenumbering(dm));
    ui.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(OfferCheckRenumbering(dm));
    EXPECT_EQ(ui.texts(), QStringList(2, RenumberQuestion));
    EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Question);

    EXPECT_EQ(current(), ben);
    EXPECT_EQ(dm.Employee.get(Emp::Bonus.cur()), 100.0);
    EXPECT_EQ(dm.Employee.get(Emp::CheckNumber), 500);
    EXPECT_EQ(employee(cal).get(Emp::CheckNumber), 501);
    EXPECT_EQ(employee(ann).get(Emp::CheckNumber), 9);
    EXPECT_EQ(dm.Company.get(Co::LastCheckNum), 501);
}

TEST_F(ManualEntryMoves, LeavingSavesTheEmployeeWithCurrentTotals) {
    TEmployeeRec& e = employee(cal);
    e.set(Emp::Wages.cur(), 1200.0);
    e.set(Emp::Bonus.cur(), 50.0);
    e.set(Emp::FederalTax.cur(), 12.5);
    SaveManualEmployee(dm);
    employee(ann);
    const TEmployeeRec& saved = employee(cal);
    EXPECT_EQ(saved.get(Emp::GrossWages.cur()), 1250.0);
    EXPECT_EQ(saved.get(Emp::NetPay.cur()), 1237.5);
}

TEST_F(ManualEntryMoves, ClosingMarksThePayrollByWhatIsLeftProcessed) {
    employee(cal).set(Emp::GrossWages.cur(), 900.0);
    dm.RSEmployee.PostRec();
    FinishManualEntry(dm);
    dm.RSCompany.GetRec();
    EXPECT_FALSE(dm.Company.get(Co::PayrollPosted));

    employee(cal).set(Emp::GrossWages.cur(), 0.0);
    dm.RSEmployee.PostRec();
    FinishManualEntry(dm);
    dm.RSCompany.GetRec();
    EXPECT_TRUE(dm.Company.get(Co::PayrollPosted));
}

} // namespace
