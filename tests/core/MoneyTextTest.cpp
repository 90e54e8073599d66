#include "common/MoneyText.h"
#include "common/Exceptions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(FormatAmount, WritesThousandsSeparatorsAndTheDecimalsAsked) {
    const struct {
        const char* name;
        double value;
        int decimals;
        bool currency;
        const char* expected;
    } cases[] = {
        {"two decimals", 1234567.5, 2, false, "1,234,567.50"},
        {"no decimals rounds half away from zero", 1234.5, 0, false, "1,235"},
        {"one decimal", 999.95, 1, false, "1,000.0"},
        {"six decimals", 1234.25, 6, false, "1,234.250000"},
        {"below a thousand has no separator", 999.99, 2, false, "999.99"},
        {"negative keeps the sign in front", -1234.5, 2, false, "-1,234.50"},
        {"negative that rounds to zero", -0.004, 2, false, "0.00"},
        {"largest field amount", 999999999999.99, 2, false, "999,999,999,999.99"},
        {"currency with cents", 1234.5, 2, true, "$1,234.50"},
        {"currency whole dollars", 1234.0, 0, true, "$1,234"},
        {"negative currency", -5.0, 2, true, "-$5.00"},
        {"no currency sign for other decimals", 5.0, 3, true, "5.000"},
        {"rounding at 2 places of 2.675", 2.675, 2, false, "2.67"},
        {"rounding at 2 places of 0.125", 0.125, 2, false, "0.13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatAmount(c.value, c.decimals, c.currency), QString::fromLatin1(c.expected));
    }
}

TEST(BareAmount, HasNoSeparators) {
    EXPECT_EQ(BareAmount(1234567.5, 2), QStringLiteral("1234567.50"));
    EXPECT_EQ(BareAmount(-0.001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(BareAmount(12.0, 0), QStringLiteral("12"));
}

namespace {

struct KeyCase {
    const char* name;
    MoneyRules rules;
    const char* text;
    int position;
    char key;
    MoneyKeyVerdict verdict;
    const char* result;
};

MoneyRules WithMinus(bool minus) {
    MoneyRules r;
    r.minusKey = minus;
    return r;
}

MoneyRules Limits(double min, double max) {
    MoneyRules r;
    r.minValue = min;
    r.maxValue = max;
    return r;
}

MoneyRules Digits(int dollars, int cents) {
    MoneyRules r;
    r.dollarDigits = dollars;
    r.centDigits = cents;
    return r;
}

} // namespace

TEST(CheckMoneyKey, AcceptsOnlyWhatFitsTheDigits) {
    using V = MoneyKeyVerdict;
    const MoneyRules std;
    const KeyCase cases[] = {
        {"digit at the end", std, "12", 2, '3', V::Accepted, "123"},
        {"full dollars accept the point", std, "123456789", 9, '.', V::Accepted, "123456789."},
        {"full dollars refuse a digit", std, "123456789", 9, '1', V::Dropped, ""},
        {"full cents refuse a digit", std, "1.25", 4, '1', V::Dropped, ""},
        {"second point", std, "1.2", 3, '.', V::Dropped, ""},
        {"minus into a non-empty text", std, "12", 0, '-', V::Dropped, ""},
        {"minus into an empty text", std, "", 0, '-', V::Accepted, "-"},
        {"minus where negatives are refused", WithMinus(false), "", 0, '-', V::Dropped, ""},
        {"a negative still has all its dollar digits", std, "-12345678", 9, '9', V::Accepted,
         "-123456789"},
        {"digit in front of the sign", std, "-12", 0, '5', V::Dropped, ""},
        {"digit into dollars while cents are full", std, "12.34", 1, '5', V::Accepted, "152.34"},
        {"digit into full dollars before the point", std, "123456789.1", 3, '5', V::Dropped, ""},
        {"point that would leave too many cents", std, "12345", 2, '.', V::Dropped, ""},
        {"letter", std, "1", 1, 'x', V::Dropped, ""},
        {"blank", std, "1", 1, ' ', V::Dropped, ""},
        {"cents of a six-decimal field", Digits(12, 6), "1.12345", 7, '6', V::Accepted, "1.123456"},
        {"twelve dollar digits", Digits(12, 2), "12345678901", 11, '2', V::Accepted,
         "123456789012"},
        {"above the maximum", Limits(0, 100), "10", 2, '1', V::AboveMaximum, ""},
        {"at the maximum", Limits(0, 100), "10", 2, '0', V::Accepted, "100"},
        {"negative text under a maximum", Limits(0, 100), "-10", 3, '0', V::Accepted, "-100"},
        {"below a negative minimum", Limits(-100, 0), "-10", 3, '1', V::BelowMinimum, ""},
        {"cents below a negative minimum", Limits(-100, 0), "-100.", 5, '1', V::BelowMinimum, ""},
        {"a positive minimum waits for the exit", Limits(50, 0), "", 0, '1', V::Accepted, "1"},
        {"lone point is zero for the limits", Limits(5, 10), "", 0, '.', V::Accepted, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MoneyKeyResult r =
            CheckMoneyKey(c.rules, QString::fromLatin1(c.text), c.position, QLatin1Char(c.key));
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.text, QString::fromLatin1(c.result));
    }
}

TEST(CalculatorTextFits, CountsDollarDigitsAndTheSign) {
    EXPECT_TRUE(CalculatorTextFits(QStringLiteral("123456789.12"), 9, 2));
    EXPECT_FALSE(CalculatorTextFits(QStringLiteral("1234567890"), 9, 2));
    EXPECT_FALSE(CalculatorTextFits(QStringLiteral("123456789.123"), 9, 2));
    EXPECT_TRUE(CalculatorTextFits(QStringLiteral("-123456789.12"), 9, 2));
    EXPECT_TRUE(CalculatorTextFits(QStringLiteral("-1"), 9, 2));
}

TEST(ReadFieldAmount, RoundsAndCapsWhatTheFieldHolds) {
    const struct {
        const char* text;
        int decimals;
        double expected;
    } cases[] = {
        {"", 2, 0.0},
        {"-", 2, 0.0},
        {"-.", 2, 0.0},
        {"1,234.565", 2, 1234.57},
        {"$-1,234.5", 2, -1234.5},
        {"2.675", 2, 2.67},
        {"12.5", 0, 13.0},
        {"9999999999999", 2, MaxFieldAmount},
        {"-9999999999999", 2, -MaxFieldAmount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFieldAmount(QString::fromLatin1(c.text), c.decimals), c.expected);
    }
    EXPECT_THROW(ReadFieldAmount(QStringLiteral("1-2"), 2), EConvertError);
}

TEST(LimitMessages, ShowTheLimitInTheFieldsFormat) {
    MoneyRules r = Limits(-1500, 25000);
    EXPECT_EQ(AboveMaximumMessage(r, false),
              QStringLiteral("This field does not accept amounts greater than 25,000.00"));
    EXPECT_EQ(BelowMinimumMessage(r, true),
              QStringLiteral("This field does not accept amounts less than -$1,500.00"));
}
