#include "common/Rounding.h"

#include "common/Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int SignificantDigits = 18;

} // namespace

double RoundValue(double value, int places) {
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
