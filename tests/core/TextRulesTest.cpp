#include "common/TextRules.h"
#include "common/Exceptions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FilterChars, KeepsOnlyTheMembersOfEachSet) {
    const QString typed = QStringLiteral("$-1,234.5 on 01/05");
    EXPECT_EQ(FilterChars(typed, DateChars), QStringLiteral("1234501/05"));
    EXPECT_EQ(FilterChars(typed, DecimalChars), QStringLiteral("-1234.50105"));
    EXPECT_EQ(FilterChars(typed, IntegerChars), QStringLiteral("-123450105"));
    EXPECT_EQ(FilterChars(typed, DigitChars), QStringLiteral("123450105"));
}

TEST(FilterChars, AlwaysRemovesCharactersAboveCode255) {
    const CharSet latin{"1\xE9"};
    // U+0131 and U+0231 share their low byte with "1" and U+00E9.
    const QString text = QString::fromUtf16(u"1\u0131\u00E9\u0231\u20AC");
    EXPECT_EQ(FilterChars(text, latin), QString::fromUtf16(u"1\u00E9"));
}

TEST(TextToAmount, ConvertsWhatIsLeftOfTheDecimalCharacters) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"$1,234.50", 1234.5}, {"", 0.0},          {"-", 0.0},      {".", 0.0},
        {"abc", 0.0},          {"-12.25", -12.25}, {"1.", 1.0},     {".5", 0.5},
        {"-.5", -0.5},         {" 7 ", 7.0},       {"(3.10)", 3.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToAmount(QString::fromLatin1(c.text)), c.expected);
    }
    EXPECT_FALSE(std::signbit(TextToAmount(QStringLiteral("-"))));
}

TEST(TextToAmount, RefusesTextsThatAreNoNumber) {
    for (const char* text : {"1-2", "1.2.3", "--1", "-.", "12-"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TextToAmount(QString::fromLatin1(text)), EConvertError);
    }
    try {
        TextToAmount(QStringLiteral("$1-2"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'$1-2' is not a valid number."));
    }
}

TEST(TextToInteger, ConvertsWhatIsLeftOfTheIntegerCharacters) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"1,234", 1234},
        {"", 0},
        {"-", 0},
        {"-42", -42},
        {"4.5", 45},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInteger(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(TextToInteger, RefusesNonNumbersAndOverflow) {
    for (const char* text : {"1-2", "--1", "2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TextToInteger(QString::fromLatin1(text)), EConvertError);
    }
    try {
        TextToInteger(QStringLiteral("2147483648"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'2147483648' is not a valid whole number."));
    }
}

TEST(IsBlank, TrimsBeforeTesting) {
    EXPECT_TRUE(IsBlank(QString()));
    EXPECT_TRUE(IsBlank(QStringLiteral(" \t ")));
    EXPECT_FALSE(IsBlank(QStringLiteral(" x ")));
}

TEST(TextBefore, CutsAtTheFirstOccurrenceOnly) {
    EXPECT_EQ(TextBefore(QStringLiteral("ab-cd-ef"), u'-'), QStringLiteral("ab"));
    EXPECT_EQ(TextBefore(QStringLiteral("-cd"), u'-'), QString());
    EXPECT_EQ(TextBefore(QStringLiteral("abc"), u'-'), QString());
}

TEST(FirstChar, GivesABlankForBlankTexts) {
    EXPECT_EQ(FirstChar(QStringLiteral("Weekly")), u'W');
    EXPECT_EQ(FirstChar(QString()), u' ');
    EXPECT_EQ(FirstChar(QStringLiteral("   ")), u' ');
}

TEST(Padding, FillsUpToTheLengthAndLeavesLongerTextsAlone) {
    EXPECT_EQ(PadLeft(QStringLiteral("ab"), 5), QStringLiteral("   ab"));
    EXPECT_EQ(PadRight(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    EXPECT_EQ(PadZeros(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(PadLeft(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    EXPECT_EQ(PadZeros(QStringLiteral("12345"), 3), QStringLiteral("12345"));
}

TEST(DoubleAmpersands, DoublesEveryAmpersand) {
    EXPECT_EQ(DoubleAmpersands(QStringLiteral("Smith & Sons && Co")),
              QStringLiteral("Smith && Sons &&&& Co"));
    EXPECT_EQ(DoubleAmpersands(QStringLiteral("Plain")), QStringLiteral("Plain"));
}

TEST(IndexInList, IsOneBasedAndIgnoresLetterCase) {
    const QStringList list{QStringLiteral("Sales"), QStringLiteral("Office"),
                           QStringLiteral("office")};
    EXPECT_EQ(IndexInList(QStringLiteral("OFFICE"), list), 2);
    EXPECT_EQ(IndexInList(QStringLiteral("sales"), list), 1);
    EXPECT_EQ(IndexInList(QStringLiteral("Shop"), list), 0);
    EXPECT_EQ(IndexInList(QStringLiteral("Shop"), {}), 0);
}
