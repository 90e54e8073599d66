#include "common/AmountInWords.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AmountInWords, WritesTheLegalLineOfACheck) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, "Zero and 00/100"},
        {0.5, "Zero and 50/100"},
        {1, "One and 00/100"},
        {12.1, "Twelve and 10/100"},
        {20, "Twenty and 00/100"},
        {90.5, "Ninety and 50/100"},
        {105, "One Hundred Five and 00/100"},
        {1010, "One Thousand Ten and 00/100"},
        {1234.56, "One Thousand Two Hundred Thirty Four and 56/100"},
        {1000000, "One Million and 00/100"},
        {2000015.07, "Two Million Fifteen and 07/100"},
        {1000000000000, "One Trillion and 00/100"},
        {999999999999999.75,
         "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred Ninety "
         "Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and 75/100"},
        {0.125, "Zero and 13/100"},
        {0.999, "One and 00/100"},
        {-5.25, "Zero and 25/100"},
        {-1234.56, "Zero and 56/100"},
        {1e15, "(Overflow)"},
        {-1e15, "(Overflow)"},
        {std::numeric_limits<double>::quiet_NaN(), "(Overflow)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountInWords(c.amount), QString::fromLatin1(c.words));
    }
}
