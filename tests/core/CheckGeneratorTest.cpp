#include "processing/CheckGenerator.h"
#include "model/TCompanyRec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TCheckGenEntry Complete() {
    TCheckGenEntry e;
    e.GenerateChk = true;
    e.BankName = QStringLiteral("First Shore Bank");
    e.BankAddress1 = QStringLiteral("1 Ocean Avenue");
    e.BankAddress2 = QStringLiteral("Cape May, NJ 08204");
    e.BankFraction = QStringLiteral("55-123/312");
    e.BankRtn = QStringLiteral("021000021");
    e.AccountNum = QStringLiteral("123d456");
    e.StartChkNum = QStringLiteral("1001");
    e.ChkNumPos = 1;
    e.CheckPosition = 0;
    return e;
}

struct RefusalRow {
    const char* name;
    std::function<void(TCheckGenEntry&)> change;
    TCheckGenField field;
    const char* message;
};

const RefusalRow RefusalRows[] = {
    {"BankNameBlank", [](TCheckGenEntry& e) { e.BankName = QStringLiteral("  "); },
     TCheckGenField::BankName, "The Bank's name is missing"},
    {"AddressBlank", [](TCheckGenEntry& e) { e.BankAddress1.clear(); },
     TCheckGenField::BankAddress1, "The Bank's address is missing"},
    {"CityLineBlank", [](TCheckGenEntry& e) { e.BankAddress2.clear(); },
     TCheckGenField::BankAddress2, "The Bank's city, state and Zip Code are missing"},
    {"FractionBlank", [](TCheckGenEntry& e) { e.BankFraction.clear(); },
     TCheckGenField::BankFraction, "The Bank's fraction number is missing"},
    {"EightDigitRoutingNumber", [](TCheckGenEntry& e) { e.BankRtn = QStringLiteral("02100002"); },
     TCheckGenField::BankRtn, "The Bank's Routing Transit Number is invalid"},
    {"RoutingCheckDigitWrong", [](TCheckGenEntry& e) { e.BankRtn = QStringLiteral("021000022"); },
     TCheckGenField::BankRtn, "The Bank's Routing Transit Number is invalid"},
    {"AccountBlank", [](TCheckGenEntry& e) { e.AccountNum.clear(); }, TCheckGenField::AccountNum,
     "The Bank account number is missing"},
    {"StartNumberZero", [](TCheckGenEntry& e) { e.StartChkNum = QStringLiteral("000"); },
     TCheckGenField::StartChkNum, "The starting check number is invalid"},
    {"NoNumberPosition", [](TCheckGenEntry& e) { e.ChkNumPos = 0; }, TCheckGenField::ChkNumPos,
     "The check number print position has not been checked"},
    {"NoCheckPosition", [](TCheckGenEntry& e) { e.CheckPosition = -1; },
     TCheckGenField::CheckPosition, "The check position on page has not been checked"},
    {"FirstFailureWins",
     [](TCheckGenEntry& e) {
         e.AccountNum.clear();
         e.BankFraction.clear();
     },
     TCheckGenField::BankFraction, "The Bank's fraction number is missing"},
};

class CheckGenRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(CheckGenRefusal, NamesTheFieldAndSaysWhy) {
    TCheckGenEntry e = Complete();
    GetParam().change(e);
    const auto error = ValidateCheckGen(e);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Field, GetParam().field);
    EXPECT_EQ(error->Message, QString::fromLatin1(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(CheckGenerator, CheckGenRefusal, ::testing::ValuesIn(RefusalRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckGenerator, CompleteEntryRoundTripsThroughTheCompany) {
    EXPECT_FALSE(ValidateCheckGen(Complete()).has_value());
    TCheckGenEntry e = Complete();
    e.ChkNumPos = 2;
    e.CheckPosition = 2;
    e.PrintStub = true;
    TCompanyRec co;
    ApplyCheckGen(co, e);
    EXPECT_EQ(co.get(Co::StartChkNum), 1001);
    EXPECT_EQ(co.get(Co::CheckPosition), 2);
    const TCheckGenEntry back = CheckGenFromCompany(co);
    EXPECT_EQ(back.BankFraction, e.BankFraction);
    EXPECT_EQ(back.AccountNum, e.AccountNum);
    EXPECT_EQ(back.StartChkNum, QStringLiteral("1001"));
    EXPECT_EQ(back.ChkNumPos, 2);
    EXPECT_EQ(back.CheckPosition, 2);
    EXPECT_TRUE(back.PrintStub);
    EXPECT_TRUE(back.GenerateChk);
}

TEST(CheckGenerator, UnknownStoredPositionsReadAsTheFirstChoice) {
    TCompanyRec co;
    co.set(Co::ChkNumPos, 7);
    co.set(Co::CheckPosition, std::uint8_t(5));
    const TCheckGenEntry e = CheckGenFromCompany(co);
    EXPECT_EQ(e.ChkNumPos, 1);
    EXPECT_EQ(e.CheckPosition, 0);
    EXPECT_EQ(e.StartChkNum, QString());
}

} // namespace
