#include "common/ValidChars.h"
#include "common/TextRules.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ValidCharSet, ReadsCharactersAndRanges) {
    const struct {
        const char* list;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {"['0'..'9','+','-']", "0189+-", "a. /"},
        {"['A'..'Z', 'a'..'z', ' ']", "AZaz ", "0-"},
        {"[0..9,.]", "05.", "a,"},
        {"[',','''']", ",'", "a"},
        {"[]", "any char, even ]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto set = ValidCharSet::Parse(QString::fromLatin1(c.list));
        ASSERT_TRUE(set.has_value());
        for (const char* a = c.accepted; *a; ++a)
            EXPECT_TRUE(set->Accepts(QLatin1Char(*a))) << *a;
        for (const char* r = c.refused; *r; ++r)
            EXPECT_FALSE(set->Accepts(QLatin1Char(*r))) << *r;
    }
}

TEST(ValidCharSet, RefusesListsThatAreNotWellFormed) {
    for (const char* list : {"'0'..'9'", "['0'..'9'", "'0'..'9']", "[", "['9'..'0']", "['0'..]",
                             "['0' '9']", "['0',]", "['ab']"}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(ValidCharSet::Parse(QString::fromLatin1(list)).has_value());
    }
}

TEST(CapitalizeWords, CapitalizesTheFirstLetterOfEachWord) {
    EXPECT_EQ(CapitalizeWords(QStringLiteral("MARY ann o'NEIL")),
              QStringLiteral("Mary Ann O'neil"));
    EXPECT_EQ(CapitalizeWords(QStringLiteral(" two  blanks")), QStringLiteral(" Two  Blanks"));
    EXPECT_EQ(CapitalizeWords(QString()), QString());
}
