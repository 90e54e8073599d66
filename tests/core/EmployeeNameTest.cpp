#include "model/EmployeeName.h"
#include "model/TEmployeeRec.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* first;
    const char* middle;
    const char* initial;
    const char* last;
    const char* suffix;
    TNameStyle style;
    bool limit;
    const char* expected;
};

class FormatEmployeeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FormatEmployeeNameTest, BuildsTheName) {
    const NameCase& c = GetParam();
    TEmployeeRec e;
    e.set(Emp::FirstName, QString::fromLatin1(c.first));
    e.set(Emp::MiddleName, QString::fromLatin1(c.middle));
    e.set(Emp::MiddleInitial, QString::fromLatin1(c.initial));
    e.set(Emp::LastName, QString::fromLatin1(c.last));
    e.set(Emp::Suffix, QString::fromLatin1(c.suffix));
    EXPECT_EQ(FormatEmployeeName(e, c.style, c.limit), QString::fromLatin1(c.expected));
}

constexpr auto First = TNameStyle::FirstNameFirst;
constexpr auto Last = TNameStyle::LastNameFirst;

INSTANTIATE_TEST_SUITE_P(
    Styles, FormatEmployeeNameTest,
    ::testing::Values(NameCase{"FirstFirstKeepsOneBlankForTheMissingSuffix", " Mary ", "Ann", "A",
                               " Lee ", "", First, true, "Mary Ann Lee "},
                      NameCase{"FirstFirstWithSuffix", "John", "", "", "Smith", "JR", First, true,
                               "John Smith JR"},
                      NameCase{"BlankMiddleNameIsLeftOut", "John", "   ", "Q", "Smith", "", First,
                               true, "John Smith "},
                      // 15 + 1 + 15 + 1 + 20 + 1 + 3 = 56 characters: too long for the limit.
                      NameCase{"TooLongTakesTheInitial", "Maximilianusabc", "Bartholomewxyzq", "B",
                               "Featherstonehaughxyz", "III", First, true,
                               "Maximilianusabc B Featherstonehaughxyz III"},
                      NameCase{"WithoutTheLimitTheWholeMiddleName", "Maximilianusabc",
                               "Bartholomewxyzq", "B", "Featherstonehaughxyz", "III", First, false,
                               "Maximilianusabc Bartholomewxyzq Featherstonehaughxyz III"},
                      // Exactly 43 characters stays whole.
                      NameCase{"FortyThreeCharactersStayWhole", "Abcdefghij", "Abcdefghij", "A",
                               "Abcdefghijklmnopqrst", "", First, true,
                               "Abcdefghij Abcdefghij Abcdefghijklmnopqrst "},
                      NameCase{"LastFirstWithoutComma", "Mary", "Ann", "A", "Lee", "", Last, true,
                               "Lee Mary Ann"},
                      NameCase{"LastFirstWithSuffixAndNoMiddle", "John", "", "", "Smith", "SR",
                               Last, false, "Smith SR John "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
