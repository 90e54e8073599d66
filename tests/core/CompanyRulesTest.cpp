#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An employer that passes every check, in state 31 (NM).
TCompanyRec CompleteCompany() {
    TCompanyRec c;
    c.set(Co::Name, QStringLiteral("Harbor Lane Bakery"));
    c.set(Co::Address, QStringLiteral("12 Dock Road"));
    c.set(Co::City, QStringLiteral("Camden"));
    c.set(Co::State, QStringLiteral("NJ"));
    c.set(Co::ZipCode, QStringLiteral("08102"));
    c.set(Co::PhoneNumber, QStringLiteral("856-555-0100"));
    c.set(Co::FederalID, QStringLiteral("22-3456789"));
    c.set(Co::FourCharID, QStringLiteral("HLB&"));
    c.set(Co::CurrentState, 31);
    return c;
}

struct ProblemCase {
    const char* name;
    std::function<void(TCompanyRec&)> change;
    TCompanyField field;
    const char* message;
};

class FirstCompanyProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(FirstCompanyProblemTest, NamesTheFieldAndItsMessage) {
    TCompanyRec c = CompleteCompany();
    GetParam().change(c);
    const auto problem = FirstCompanyProblem(c);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->field, GetParam().field);
    EXPECT_EQ(problem->message, QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(CompanyFieldInvalid(c, GetParam().field));
}

const ProblemCase ProblemCases[] = {
    {"BlankNameComesFirst",
     [](TCompanyRec& c) {
         c.set(Co::Name, QStringLiteral("   "));
         c.set(Co::Address, QString());
     },
     TCompanyField::Name, "Company name is missing"},
    {"NoStateWithoutForeignAddress", [](TCompanyRec& c) { c.set(Co::State, QString()); },
     TCompanyField::State, "State name is missing"},
    {"ZipPlusFourMissingDigits",
     [](TCompanyRec& c) { c.set(Co::ZipCode, QStringLiteral("08102-12")); }, TCompanyField::ZipCode,
     "Zip code is invalid"},
    {"PhoneBeforeFederalID",
     [](TCompanyRec& c) {
         c.set(Co::PhoneNumber, QStringLiteral("856-555"));
         c.set(Co::FederalID, QString());
     },
     TCompanyField::PhoneNumber, "Telephone number is invalid"},
    {"EmailOnlyWhenGiven", [](TCompanyRec& c) { c.set(Co::EmailAddress, QStringLiteral("pay@")); },
     TCompanyField::EmailAddress, "E-mail address is invalid"},
    {"FourCharIDWithHelpLine", [](TCompanyRec& c) { c.set(Co::FourCharID, QString()); },
     TCompanyField::FourCharID, "Four character I.D. is missing~Press F1 for help on this field"},
    {"ForeignAddressNeedsItsCountry",
     [](TCompanyRec& c) {
         c.set(Co::ForeignAdr, true);
         c.set(Co::State, QString());
         c.set(Co::ZipCode, QString());
     },
     TCompanyField::ForeignCountry, "Foreign Country code is missing"},
    {"DirectDepositNeedsTheAccount", [](TCompanyRec& c) { c.set(Co::DirDeposit, true); },
     TCompanyField::AccountID, "Company Account I.D. is missing"},
    {"DesigneeFourDigitPin",
     [](TCompanyRec& c) {
         c.set(Co::Designee, true);
         c.set(Co::DesigneeName, QStringLiteral("Ann Lee"));
         c.set(Co::DesigneePhone, QStringLiteral("856-555-0101"));
         c.set(Co::DesigneePIN, QStringLiteral("1234"));
     },
     TCompanyField::DesigneePIN, "Designee PIN is invalid"},
    {"SignerNameWithoutTitle",
     [](TCompanyRec& c) { c.set(Co::SignerName, QStringLiteral("Ann Lee")); },
     TCompanyField::SignerTitle, "Signer title is missing"},
    {"SignFormWithoutName", [](TCompanyRec& c) { c.set(Co::SignForm, true); },
     TCompanyField::SignerName, "Signer name is missing."},
    {"RateWithoutStateID", [](TCompanyRec& c) { c.set(Co::DisbTaxRate[31], 0.5); },
     TCompanyField::StateID, "State I.D. number is missing"},
    {"WageLimitWithoutStateID", [](TCompanyRec& c) { c.set(Co::UnempMaxWage[31], 31700.0); },
     TCompanyField::StateID, "State I.D. number is missing"},
};

INSTANTIATE_TEST_SUITE_P(CompanyRules, FirstCompanyProblemTest, testing::ValuesIn(ProblemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompanyRules, ACompleteCompanyPassesEveryCheck) {
    const TCompanyRec c = CompleteCompany();
    EXPECT_FALSE(FirstCompanyProblem(c).has_value());
    EXPECT_TRUE(CompanyDataComplete(c));
}

TEST(CompanyRules, AFiveDigitDesigneePinPasses) {
    TCompanyRec c = CompleteCompany();
    c.set(Co::Designee, true);
    c.set(Co::DesigneeName, QStringLiteral("Ann Lee"));
    c.set(Co::DesigneePhone, QStringLiteral("856-555-0101"));
    c.set(Co::DesigneePIN, QStringLiteral("12345"));
    EXPECT_FALSE(FirstCompanyProblem(c).has_value());
    EXPECT_TRUE(CompanyDataComplete(c));
}

TEST(CompanyRules, AForeignCompanyClosesButStaysIncomplete) {
    TCompanyRec c = CompleteCompany();
    c.set(Co::ForeignAdr, true);
    c.set(Co::State, QString());
    c.set(Co::ZipCode, QString());
    c.set(Co::ForeignCountry, QStringLiteral("CA"));
    c.set(Co::ForeignProvCo, QStringLiteral("Ontario"));
    c.set(Co::ForeignZipCode, QStringLiteral("K1A 0B1"));
    EXPECT_FALSE(FirstCompanyProblem(c).has_value());
    EXPECT_FALSE(CompanyDataComplete(c));
}

TEST(CompanyRules, CompletenessLooksOnlyAtTheRatesOfTheCurrentState) {
    TCompanyRec c = CompleteCompany();
    c.set(Co::UnempMaxWage[31], 31700.0);
    EXPECT_TRUE(CompanyDataComplete(c)) << "a wage limit alone does not need the I.D.";
    EXPECT_TRUE(StateIDMissing(c)) << "but it blocks moving to another state";
    c.set(Co::UnempTaxRate[30], 2.7);
    EXPECT_TRUE(CompanyDataComplete(c)) << "another state's rate is not looked at";
    c.set(Co::UnempTaxRate[31], 2.7);
    EXPECT_FALSE(CompanyDataComplete(c));
    c.set(Co::StateID[31], QStringLiteral("123-456/7"));
    EXPECT_TRUE(CompanyDataComplete(c));
    EXPECT_FALSE(StateIDMissing(c));
}

TEST(CompanyRules, AddressLinesKeepOneBlankBetweenParts) {
    TCompanyRec c = CompleteCompany();
    EXPECT_EQ(ComposeAddressLines(c).CityStateZip, QStringLiteral("Camden NJ 08102"));
    EXPECT_EQ(ComposeAddressLines(c).CompanyCityLine, QStringLiteral("Camden NJ 08102"));
    c.set(Co::State, QString());
    EXPECT_EQ(ComposeAddressLines(c).CityStateZip, QStringLiteral("Camden  08102"));

    c.set(Co::ForeignAdr, true);
    c.set(Co::City, QStringLiteral("Ottawa"));
    c.set(Co::ForeignCountry, QStringLiteral("CA"));
    c.set(Co::ForeignProvCo, QStringLiteral("Ontario"));
    c.set(Co::ForeignZipCode, QStringLiteral("K1A 0B1"));
    EXPECT_EQ(ComposeAddressLines(c).CityStateZip, QStringLiteral("CA Ontario K1A 0B1"));
    EXPECT_EQ(ComposeAddressLines(c).CompanyCityLine, QStringLiteral("Ottawa CA Ontario K1A 0B1"));
}

TEST(CompanyRules, StateMovesStopAtTheEnds) {
    EXPECT_EQ(StateAfterMove(31, TStateMove::Next), 32);
    EXPECT_EQ(StateAfterMove(54, TStateMove::Next), 54);
    EXPECT_EQ(StateAfterMove(1, TStateMove::Prior), 1);
    EXPECT_EQ(StateAfterMove(31, TStateMove::Prior), 30);
    EXPECT_EQ(StateAfterMove(31, TStateMove::First), 1);
    EXPECT_EQ(StateAfterMove(31, TStateMove::Last), 54);
}

TEST(RecomputeEveryEmployee, IncludeTipsReachesEverySlotOfEveryEmployeeAndKeepsTheCurrentOne) {
    TempFolder folder;
    ScriptedInterface ui;
    TAppSettings settings;
    settings.InitFolders(folder.path());
    TFrmDataModule dm(settings);
    ASSERT_TRUE(dm.OpenClientFile(folder.file(QStringLiteral("Tips.P25"))));
    const double tips[] = {40.0, 12.5, 0.0};
    for (int n = 0; n < 3; ++n) {
        if (n > 0)
            dm.RSEmployee.NewRec();
        for (int s = Cur; s <= Ytd; ++s) {
            dm.Employee.set(Emp::Wages.slot(s), 100.0 * s + n);
            dm.Employee.set(Emp::Tips.slot(s), tips[n] * s);
            dm.Employee.set(Emp::FederalTax.slot(s), 10.0);
        }
        dm.Employee.set(Emp::LastName, QStringLiteral("Employee %1").arg(n + 1));
        dm.RSEmployee.PostRec();
    }
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();

    dm.Company.set(Co::IncludeTips, true);
    RecomputeEveryEmployee(dm);
    dm.Company.set(Co::IncludeTips, false);
    RecomputeEveryEmployee(dm);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::LastName), QStringLiteral("Employee 2"));
    EXPECT_EQ(dm.EmployeeCount, 3);
    EXPECT_EQ(ui.busyDepth, 0);

    dm.CloseClientFile();
    ASSERT_TRUE(dm.OpenClientFile(folder.file(QStringLiteral("Tips.P25"))));
    for (int n = 0; n < 3; ++n) {
        dm.RSEmployee.setCurrentRecord(n + 1);
        dm.RSEmployee.GetRec();
        for (int s = Cur; s <= Ytd; ++s) {
            EXPECT_EQ(dm.Employee.get(Emp::GrossWages.slot(s)), 100.0 * s + n) << n << "/" << s;
            EXPECT_EQ(dm.Employee.get(Emp::NetPay.slot(s)), 100.0 * s + n - 10.0) << n << "/" << s;
        }
    }
}

} // namespace
