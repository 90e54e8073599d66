#include "common/DateKeys.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ApplyDateKey, MovesTheDateByTheCommand) {
    const QString today = QStringLiteral("06/18/2025"); // a Wednesday
    const struct {
        const char* name;
        char key;
        const char* date;
        const char* expected;
    } cases[] = {
        {"next day over the month end", '+', "01/31/2025", "02/01/2025"},
        {"previous day over the year end", '-', "01/01/2025", "12/31/2024"},
        {"today", 't', "01/01/2020", "06/18/2025"},
        {"Sunday before a Wednesday", 'W', "06/18/2025", "06/15/2025"},
        {"Sunday before a Sunday is a week back", 'w', "06/15/2025", "06/08/2025"},
        {"Sunday before a Saturday", 'W', "06/21/2025", "06/15/2025"},
        {"Saturday after a Wednesday", 'K', "06/18/2025", "06/21/2025"},
        {"Saturday after a Saturday is a week on", 'k', "06/21/2025", "06/28/2025"},
        {"Saturday after a Sunday", 'K', "06/15/2025", "06/21/2025"},
        {"first of the month", 'M', "06/18/2025", "06/01/2025"},
        {"from the first to the previous month", 'M', "01/01/2025", "12/01/2024"},
        {"last of February", 'H', "02/10/2024", "02/29/2024"},
        {"last day of a common February moves on", 'H', "02/28/2023", "03/31/2023"},
        {"February 28 of a leap year", 'h', "02/28/2024", "02/29/2024"},
        {"last of December moves into January", 'H', "12/31/2024", "01/31/2025"},
        {"January 1", 'Y', "06/18/2025", "01/01/2025"},
        {"January 1 moves back a year", 'y', "01/01/2025", "01/01/2024"},
        {"December 31", 'R', "06/18/2025", "12/31/2025"},
        {"December 31 moves on a year", 'R', "12/31/2025", "12/31/2026"},
        {"blank date starts from today", '+', "  /  /    ", "06/19/2025"},
        {"empty text starts from today", 'M', "", "06/01/2025"},
        {"a part-typed date is no date", '+', "06/1 /    ", ""},
        {"an impossible date", '+', "02/30/2025", ""},
        {"not a command", 'X', "06/18/2025", ""},
        {"calendar is not a command here", 'C', "06/18/2025", ""},
        {"beyond the year 9999", 'R', "12/31/9999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyDateKey(QLatin1Char(c.key), QString::fromLatin1(c.date), today),
                  QString::fromLatin1(c.expected));
    }
}
