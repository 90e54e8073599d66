#include "common/AmountInWords.h"

#include "common/Rounding.h"
#include "common/TextRules.h"

#include <array>
#include <cmath>

namespace {

constexpr int AmountLength = 18; // 15 digits, ".", 2 digits

constexpr std::array<const char*, 10> Units{"",      "One ", "Two ",   "Three ", "Four ",
                                            "Five ", "Six ", "Seven ", "Eight ", "Nine "};
constexpr std::array<const char*, 10> Teens{"Ten ",      "Eleven ",  "Twelve ",  "Thirteen ",
                                            "Fourteen ", "Fifteen ", "Sixteen ", "Seventeen ",
                                            "Eighteen ", "Nineteen "};
constexpr std::array<const char*, 10> Tens{"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                           "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
constexpr std::array<const char*, 5> Scales{"Trillion ", "Billion ", "Million ", "Thousand ", ""};

} // namespace

QString AmountInWords(double amount) {
    const QString overflow = QStringLiteral("(Overflow)");
    if (!std::isfinite(amount))
        return overflow;
    // Rounded the program's way, so that the words agree with the figures
    // printed beside them.
    const double cents = RoundValue(amount, 2);
    QString text = QString::number(std::fabs(cents), 'f', 2);
    if (text.size() > AmountLength)
        return overflow;
    text = PadZeros(text, AmountLength);

    QString words;
    if (cents < 1) {
        words = QStringLiteral("Zero ");
    } else {
        for (int group = 0; group < 5; ++group) {
            const int hundreds = text[group * 3].digitValue();
            const int tens = text[group * 3 + 1].digitValue();
            const int units = text[group * 3 + 2].digitValue();
            if (hundreds == 0 && tens == 0 && units == 0)
                continue;
            if (hundreds != 0)
                words += QLatin1String(Units[hundreds]) + QLatin1String("Hundred ");
            if (tens == 1) {
                words += QLatin1String(Teens[units]);
            } else {
                words += QLatin1String(Tens[tens]);
                words += QLatin1String(Units[units]);
            }
            words += QLatin1String(Scales[group]);
        }
    }
    return words + QLatin1String("and ") + text.right(2) + QLatin1String("/100");
}
