#include "common/Rounding.h"
#include "common/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

namespace {

struct RoundCase {
    const char* name;
    double value;
    int places;
    double expected;
};

// Expected values are written as the decimal the result must equal exactly.
const RoundCase RoundCases[] = {
    {"2.675 is 2.67499999... and rounds down", 2.675, 2, 2.67},
    {"1.005 is 1.00499999... and rounds down", 1.005, 2, 1.0},
    {"exact half rounds up", 0.125, 2, 0.13},
    {"negative half rounds away from zero", -0.125, 2, -0.13},
    {"below half a cent gives zero", 0.004, 2, 0.0},
    {"half a cent gives a cent", 0.005, 2, 0.01},
    {"whole dollars, negative half", -2.5, 0, -3.0},
    {"whole dollars, positive half", 2.5, 0, 3.0},
    {"9.995 is 9.99499999... at 18 digits", 9.995, 2, 9.99},
    {"1.115 is 1.11499999... though 1.115 * 100 is 111.5", 1.115, 2, 1.11},
    {"1.045 is 1.04499999... though 1.045 * 100 is 104.5", 1.045, 2, 1.04},
    {"carry adds a digit in front", 99.995, 2, 100.0},
    {"carry through the whole number", 1234567.125, 2, 1234567.13},
    {"one place for state withholding", 12.349999, 1, 12.3},
    {"noise beyond the 16th digit is removed", 0.1 + 0.2, 2, 0.3},
    {"place one digit above the first: half rounds up", 0.5, 0, 1.0},
    {"place one digit above the first: below half", 0.45, 0, 0.0},
    {"place one digit above the first: 0.95", 0.95, 0, 1.0},
    {"place two digits above the first gives zero", 0.05, 0, 0.0},
    {"place one digit above the first at one place", 0.05, 1, 0.1},
    {"negative places round to hundreds", 1250.0, -2, 1300.0},
    {"negative places, below half", 1249.99, -2, 1200.0},
    {"place beyond the 18th digit keeps the value", 2.675, 20, 2.675},
    {"huge place count keeps the value", 123456789.123, INT_MAX, 123456789.123},
    {"huge negative place count gives zero", 123456789.123, INT_MIN, 0.0},
    {"smallest double at 2 places", 5e-324, 2, 0.0},
    {"large amount beyond cents precision", 1e17 + 16, 2, 1e17 + 16},
    {"zero", 0.0, 2, 0.0},
};

} // namespace

TEST(RoundValue, FollowsTheEighteenDigitDecimalRule) {
    for (const RoundCase& c : RoundCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundValue(c.value, c.places), c.expected);
    }
}

TEST(RoundValue, NonFiniteValuesGiveZero) {
    EXPECT_EQ(RoundValue(std::numeric_limits<double>::quiet_NaN(), 2), 0.0);
    EXPECT_EQ(RoundValue(std::numeric_limits<double>::infinity(), 2), 0.0);
    EXPECT_EQ(RoundValue(-std::numeric_limits<double>::infinity(), 0), 0.0);
}

TEST(RoundValue, ZeroResultsArePositiveZero) {
    EXPECT_FALSE(std::signbit(RoundValue(-0.004, 2)));
    EXPECT_FALSE(std::signbit(RoundValue(-0.0, 2)));
    EXPECT_FALSE(std::signbit(RoundValue(-0.05, 0)));
}

TEST(RoundToWhole, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundToWhole(2.5), 3);
    EXPECT_EQ(RoundToWhole(-2.5), -3);
    EXPECT_EQ(RoundToWhole(2.4999), 2);
    EXPECT_EQ(RoundToWhole(2147483646.5), 2147483647);
    EXPECT_EQ(RoundToWhole(-2147483648.4), -2147483647 - 1);
}

TEST(RoundToWhole, RefusesValuesBeyondThirtyTwoBits) {
    EXPECT_THROW(RoundToWhole(2147483647.5), EConvertError);
    EXPECT_THROW(RoundToWhole(-3e9), EConvertError);
}

// The shortcut must never differ from the digit rule: cents and their halves,
// the products and quotients the payroll calculation rounds, and values just
// beside a half on either side.
TEST(RoundValue, AgreesWithTheDigitRuleEverywhere) {
    int checked = 0;
    const auto check = [&checked](double v) {
        for (int places = -1; places <= 10; ++places) {
            ++checked;
            const double quick = RoundValue(v, places);
            const double digits = RoundValueByDigits(v, places);
            if (quick != digits || std::signbit(quick) != std::signbit(digits)) {
                ADD_FAILURE() << std::setprecision(20) << v << " at " << places << ": " << quick
                              << " vs " << digits;
                return false;
            }
        }
        return true;
    };
    for (int cents = -20000; cents <= 20000; ++cents) {
        const double amount = cents / 100.0;
        if (!check(amount) || !check(amount / 2) || !check(amount * 0.062) ||
            !check(amount * 1.45 / 100) || !check(amount * 52 / 12) || !check(amount / 52) ||
            !check(amount + 0.005) || !check(std::nextafter(amount + 0.005, 1e300)) ||
            !check(std::nextafter(amount + 0.005, -1e300)))
            return;
    }
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 50000; ++i) {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        const double v = double(bits % 2000000000000ull) / double(1 + bits % 100000) - 5e6;
        if (!check(v))
            return;
    }
    EXPECT_GT(checked, 4000000);
}
