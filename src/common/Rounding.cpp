#include "common/Rounding.h"

#include "common/Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int SignificantDigits = 18;

// Most amounts lie nowhere near a half at the rounding place. Then the product
// with the power of ten, whose error (and the difference between the value and
// its 18 digits) stays far below the margin, already shows the direction; and
// the quotient of the two exact whole numbers is the double nearest to the
// rounded decimal, just as reading the rounded digits back gives. Anything
// close to a half, large or with other places goes the long way.
bool RoundQuickly(double value, int places, double& result) {
    static constexpr double Scale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (places < 0 || places > 9)
        return false;
    const double magnitude = std::fabs(value) * Scale[places];
    if (!(magnitude < 1e9))
        return false;
    const double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    if (std::fabs(fraction - 0.5) <= 1e-6)
        return false;
    const double rounded = (fraction > 0.5 ? whole + 1 : whole) / Scale[places];
    result = rounded == 0.0 ? 0.0 : std::signbit(value) ? -rounded : rounded;
    return true;
}

} // namespace

double RoundValue(double value, int places) {
    double result;
    if (RoundQuickly(value, places, result))
        return result;
    return RoundValueByDigits(value, places);
}

double RoundValueByDigits(double value, int places) {
    if (!std::isfinite(value) || value == 0.0)
        return 0.0;

    // to_chars writes "d.ddddddddddddddddde+XX" independent of the locale and
    // without touching the heap; the payroll calculation calls this constantly.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    char digits[SignificantDigits];
    int count = 0;
    const char* p = text;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < SignificantDigits)
            digits[count++] = *p;
    }
    int exponent = 0;
    if (p != written.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, written.ptr, exponent);
    }

    // digits[i] stands for 10^(exponent - i); the last kept digit is the one for
    // 10^-places.
    const long long lastKept = static_cast<long long>(exponent) + places;
    if (lastKept >= SignificantDigits - 1)
        return value;
    if (lastKept < -1)
        return 0.0;

    // The kept digits form a whole number scaled by 10^-places; rounding up may
    // add a digit in front (999 -> 1000), which the scale absorbs.
    char result[SignificantDigits + 24];
    int length = static_cast<int>(lastKept) + 1;
    for (int i = 0; i < length; ++i)
        result[i] = digits[i];
    if (digits[length] >= '5') {
        int i = length - 1;
        while (i >= 0 && result[i] == '9')
            result[i--] = '0';
        if (i >= 0) {
            ++result[i];
        } else {
            for (int j = length; j > 0; --j)
                result[j] = result[j - 1];
            result[0] = '1';
            ++length;
        }
    }
    if (length == 0)
        return 0.0;
    result[length] = 'e';
    const auto end =
        std::to_chars(result + length + 1, result + sizeof result, -static_cast<long long>(places))
            .ptr;
    double magnitude = 0.0;
    // Only a power of ten rounded up beyond the largest double can overflow;
    // the value itself is then the nearest answer there is.
    if (std::from_chars(result, end, magnitude).ec == std::errc::result_out_of_range)
        return value;
    if (magnitude == 0.0)
        return 0.0;
    return std::signbit(value) ? -magnitude : magnitude;
}

std::int32_t RoundToWhole(double value) {
    const double rounded = RoundValue(value, 0);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        throw EConvertError(QStringLiteral("%1 is outside the range of whole numbers.")
                                .arg(QString::number(rounded, 'f', 0)));
    return static_cast<std::int32_t>(rounded);
}
