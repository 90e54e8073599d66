#include "PayrollFixture.h"

#include "processing/RecurringEntries.h"

namespace {

struct SetupRow {
    const char* name;
    TUserSetup setup;
    std::optional<TUserSetupField> field; // nothing: accepted
};

const SetupRow SetupRows[] = {
    {"NoActionNoMultiplier", {0, NoAction, 999999.99}, std::nullopt},
    {"ActionWithoutMultiplier", {0, PctOfGrossWages, 500}, TUserSetupField::Multiplier},
    {"ActionWithoutMaximum", {5, PctOfGrossWages, 0}, TUserSetupField::Maximum},
    {"MultiplierWithoutAction", {5, NoAction, 500}, TUserSetupField::Action},
    {"Complete", {5, TimesTotalHours, 500}, std::nullopt},
    // A negative multiplier is neither missing nor above 0.
    {"NegativeMultiplierNoMaximum", {-2, PctOfNetPay, 0}, std::nullopt},
};

class UserSetupCheck : public ::testing::TestWithParam<SetupRow> {};

TEST_P(UserSetupCheck, RefusesInTheDialogsOrder) {
    const auto error = CheckUserSetup(GetParam().setup);
    ASSERT_EQ(error.has_value(), GetParam().field.has_value());
    if (error) {
        EXPECT_EQ(error->Field, *GetParam().field);
    }
}

INSTANTIATE_TEST_SUITE_P(Recurring, UserSetupCheck, ::testing::ValuesIn(SetupRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserSetup, MessagesOfTheRefusals) {
    EXPECT_EQ(CheckUserSetup({0, PctOfRegularWages, 1})->Message,
              QStringLiteral("User Field Multiplier must be entered when~an Action to be "
                             "calculated has been set"));
    EXPECT_EQ(CheckUserSetup({5, PctOfGrossWages, 0})->Message,
              QStringLiteral("Maximum amount to be paid/deducted must be entered"));
    EXPECT_EQ(CheckUserSetup({5, NoAction, 1})->Message,
              QStringLiteral("When User Field Multiplier has been entered~an Action to be "
                             "calculated must be set"));
}

TEST(UserSetup, BoxesAnItemDoesNotHaveKeepTheirFlags) {
    TEmployeeRec e;
    // Liability 12 has none of the boxes: nothing of its neighbours moves.
    e.set(Emp::UserTaxExemp[10], true);
    ApplyUserSetup(e, 12, {3, PctOfGrossWages, 100, true, true, true});
    EXPECT_EQ(e.get(Emp::UserAmount[12]), 3.0);
    EXPECT_EQ(e.get(Emp::UserAction[12]), PctOfGrossWages);
    EXPECT_EQ(e.get(Emp::UserMaxAmt[12]), 100.0);
    EXPECT_TRUE(e.get(Emp::UserTaxExemp[10]));
    EXPECT_FALSE(e.get(Emp::UserTaxDefr[10]));
    EXPECT_FALSE(e.get(Emp::UserCafePlan[10]));

    // Earnings 3 has the exemption only.
    e.set(Emp::UserTaxDefr[6], true);
    ApplyUserSetup(e, 3, {1, PctOfRegularWages, 10, true, false, false});
    EXPECT_TRUE(e.get(Emp::UserTaxExemp[3]));
    EXPECT_TRUE(e.get(Emp::UserTaxDefr[6]));

    // Deduction 7 has all three.
    ApplyUserSetup(e, 7, {1, PctOfRegularWages, 10, false, false, true});
    EXPECT_FALSE(e.get(Emp::UserTaxExemp[7]));
    EXPECT_FALSE(e.get(Emp::UserTaxDefr[7]));
    EXPECT_TRUE(e.get(Emp::UserCafePlan[7]));
    const TUserSetup back = UserSetupOf(e, 7);
    EXPECT_TRUE(back.CafePlan);
    EXPECT_EQ(back.Maximum, 10.0);
}

TEST(UserSetup, UnknownStoredCodeReadsAsNoAction) {
    TEmployeeRec e;
    e.set(Emp::UserAction[4], std::uint8_t(9));
    EXPECT_EQ(UserSetupOf(e, 4).Action, NoAction);
}

class ApplyToAll : public PayrollFixture {};

TEST_F(ApplyToAll, WritesEveryEmployeeUncheckedAndKeepsTheCurrentOnesEntries) {
    const int ann = hire(1, "Ann Able", 1, 20.0, 40);
    const int ben = hire(2, "Ben Baker", 1, 25.0, 40);
    employee(ann);
    dm.Employee.set(Emp::RHealthIns, 45.0); // typed on the screen, not yet saved
    ApplyUserSetupToAll(dm, 8, {0, PctOfGrossWages, 250, false, true, false});
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), ann);
    EXPECT_EQ(dm.Employee.get(Emp::RHealthIns), 45.0);
    for (int record : {ann, ben}) {
        const TEmployeeRec& e = employee(record);
        EXPECT_EQ(e.get(Emp::UserAction[8]), PctOfGrossWages);
        EXPECT_EQ(e.get(Emp::UserAmount[8]), 0.0);
        EXPECT_EQ(e.get(Emp::UserMaxAmt[8]), 250.0);
        EXPECT_TRUE(e.get(Emp::UserTaxDefr[8]));
    }
    EXPECT_EQ(ui.busyDepth, 0);
}

struct LifeRow {
    const char* name;
    bool autoCalc;
    const char* birth;
    double face;
    const char* message; // empty: accepted
};

const LifeRow LifeRows[] = {
    {"OffAcceptsAnything", false, "", 0, ""},
    {"BadBirthDate", true, "02/30/1970", 60000, "Date of Birth is invalid"},
    {"ExactlyFiftyThousand", true, "02/03/1970", 50000,
     "Face amount of insurance coverage must be over $50,000"},
    {"BirthDateCheckedFirst", true, "", 0, "Date of Birth is invalid"},
    {"Valid", true, "02/03/1970", 50000.01, ""},
};

class LifeInsurance : public ::testing::TestWithParam<LifeRow> {};

TEST_P(LifeInsurance, ChecksOnlyWhileAutomatic) {
    const LifeRow& row = GetParam();
    const auto error = CheckLifeInsurance(row.autoCalc, QString::fromLatin1(row.birth), row.face);
    EXPECT_EQ(error ? error->Message : QString(), QString::fromLatin1(row.message));
}

INSTANTIATE_TEST_SUITE_P(Recurring, LifeInsurance, ::testing::ValuesIn(LifeRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
