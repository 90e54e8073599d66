#include "common/DateText.h"
#include "common/Exceptions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(IsValidDate, NeedsTenDateCharactersNamingARealDay) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"01/05/2025", true},
        {"1/5/2025", false},
        {"01/05/20255", false},
        {"02/29/2024", true},
        {"02/29/2025", false},
        {"02/29/1900", false},
        {"13/01/2025", false},
        {"00/10/2025", false},
        {"01/00/2025", false},
        {"  /  /    ", false},
        {"", false},
        {" 01/05/2025 ", true},
        {"01.05.2025", false},
        {"2025/01/05", false},
        {"01/05/0000", false},
        {"12/31/9999", true},
        {"01//05/2025", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDate(QString::fromLatin1(c.text)), c.valid);
    }
}

TEST(SplitDate, GivesMonthDayYearOrZeros) {
    const DateParts parts = SplitDate(QStringLiteral("01/05/2025"));
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 5);
    EXPECT_EQ(parts.year, 2025);
    const DateParts none = SplitDate(QStringLiteral("02/30/2025"));
    EXPECT_EQ(none.month, 0);
    EXPECT_EQ(none.day, 0);
    EXPECT_EQ(none.year, 0);
}

TEST(JoinDate, PadsMonthAndDayButNotTheYear) {
    EXPECT_EQ(JoinDate(1, 5, 2025), QStringLiteral("01/05/2025"));
    EXPECT_EQ(JoinDate(12, 31, 2025), QStringLiteral("12/31/2025"));
    EXPECT_EQ(JoinDate(1, 5, 25), QStringLiteral("01/05/25"));
}

TEST(DayDifference, CountsFromTheFirstToTheSecond) {
    EXPECT_EQ(DayDifference(QStringLiteral("12/31/2024"), QStringLiteral("01/01/2025")), 1);
    EXPECT_EQ(DayDifference(QStringLiteral("01/01/2025"), QStringLiteral("12/31/2024")), -1);
    EXPECT_EQ(DayDifference(QStringLiteral("01/01/2024"), QStringLiteral("01/01/2025")), 366);
    EXPECT_EQ(DayDifference(QStringLiteral("03/09/2025"), QStringLiteral("03/09/2025")), 0);
}

TEST(DayDifference, RefusesTextsThatAreNoDate) {
    try {
        DayDifference(QStringLiteral("01/05/2025"), QStringLiteral("1/6/2025"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1/6/2025' is not a valid date."));
    }
}

TEST(DateInRange, IncludesBothEnds) {
    const QString from = QStringLiteral("01/01/2025");
    const QString to = QStringLiteral("03/31/2025");
    EXPECT_TRUE(DateInRange(from, from, to));
    EXPECT_TRUE(DateInRange(to, from, to));
    EXPECT_TRUE(DateInRange(QStringLiteral("02/15/2025"), from, to));
    EXPECT_FALSE(DateInRange(QStringLiteral("12/31/2024"), from, to));
    EXPECT_FALSE(DateInRange(QStringLiteral("04/01/2025"), from, to));
    EXPECT_FALSE(DateInRange(QStringLiteral("  /  /    "), from, to));
    EXPECT_FALSE(DateInRange(from, QString(), to));
}

TEST(AddDays, CrossesMonthsYearsAndLeapDays) {
    EXPECT_EQ(AddDays(QStringLiteral("12/31/2024"), 1), QStringLiteral("01/01/2025"));
    EXPECT_EQ(AddDays(QStringLiteral("03/01/2024"), -1), QStringLiteral("02/29/2024"));
    EXPECT_EQ(AddDays(QStringLiteral("01/05/2025"), 14), QStringLiteral("01/19/2025"));
    EXPECT_EQ(AddDays(QStringLiteral("1/5/2025"), 1), QString());
    EXPECT_EQ(AddDays(QStringLiteral("12/31/9999"), 1), QString());
}

TEST(AddMonths, CutsTheDayBackToTheEndOfShorterMonths) {
    EXPECT_EQ(AddMonths(QStringLiteral("01/31/2025"), 1), QStringLiteral("02/28/2025"));
    EXPECT_EQ(AddMonths(QStringLiteral("01/31/2024"), 1), QStringLiteral("02/29/2024"));
    EXPECT_EQ(AddMonths(QStringLiteral("03/31/2025"), -1), QStringLiteral("02/28/2025"));
    EXPECT_EQ(AddMonths(QStringLiteral("11/15/2025"), 2), QStringLiteral("01/15/2026"));
    EXPECT_EQ(AddMonths(QStringLiteral("02/30/2025"), 1), QString());
}

TEST(IsLeapYear, FollowsTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2025));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
}
