#include "common/MoneyText.h"

#include "common/Rounding.h"
#include "common/TextRules.h"

#include <algorithm>

namespace {

int DigitsBeforePoint(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString dollars = point < 0 ? text : text.left(point);
    return static_cast<int>(FilterChars(dollars, DigitChars).size());
}

int DigitsAfterPoint(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
}

// A text made of the field's own keys reads as a number, except a sign or a
// point without digits, which reads as zero.
double AmountOfKeys(const QString& text) {
    if (FilterChars(text, DigitChars).isEmpty())
        return 0.0;
    return TextToAmount(text);
}

} // namespace

QString BareAmount(double value, int decimals) {
    return QString::number(RoundValue(value, decimals), 'f', decimals);
}

QString FormatAmount(double value, int decimals, bool currency) {
    QString bare = BareAmount(value, decimals);
    const bool negative = bare.startsWith(QLatin1Char('-'));
    if (negative)
        bare.remove(0, 1);
    const qsizetype point = bare.indexOf(QLatin1Char('.'));
    const qsizetype wholeEnd = point < 0 ? bare.size() : point;
    for (qsizetype at = wholeEnd - 3; at > 0; at -= 3)
        bare.insert(at, QLatin1Char(','));
    if (currency && (decimals == 0 || decimals == 2))
        bare.prepend(QLatin1Char('$'));
    if (negative)
        bare.prepend(QLatin1Char('-'));
    return bare;
}

MoneyKeyResult CheckMoneyKey(const MoneyRules& rules, const QString& text, int position,
                             QChar key) {
    const MoneyKeyResult dropped{MoneyKeyVerdict::Dropped, QString()};
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    const bool hasMinus = text.startsWith(QLatin1Char('-'));
    if (key == QLatin1Char('-')) {
        if (!rules.minusKey || !text.isEmpty())
            return dropped;
    } else if (key == QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            return dropped;
    } else if (!key.isDigit() || key.unicode() > u'9') {
        return dropped;
    }
    if (hasMinus && position == 0)
        return dropped;

    QString result = text;
    result.insert(position, key);
    if (DigitsBeforePoint(result) > rules.dollarDigits ||
        DigitsAfterPoint(result) > rules.centDigits)
        return dropped;

    const double amount = AmountOfKeys(result);
    if (rules.maxValue > 0.0 && amount > rules.maxValue)
        return {MoneyKeyVerdict::AboveMaximum, QString()};
    if (rules.minValue < 0.0 && amount < rules.minValue)
        return {MoneyKeyVerdict::BelowMinimum, QString()};
    return {MoneyKeyVerdict::Accepted, result};
}

bool CalculatorTextFits(const QString& text, int dollarDigits, int centDigits) {
    const int sign = text.contains(QLatin1Char('-')) ? 1 : 0;
    return DigitsBeforePoint(text) <= dollarDigits &&
           text.size() <= dollarDigits + centDigits + 1 + sign;
}

double ReadFieldAmount(const QString& text, int decimals) {
    const double amount = RoundValue(AmountOfKeys(text), decimals);
    return std::clamp(amount, -MaxFieldAmount, MaxFieldAmount);
}

QString AboveMaximumMessage(const MoneyRules& rules, bool currency) {
    return QStringLiteral("This field does not accept amounts greater than ") +
           FormatAmount(rules.maxValue, rules.centDigits, currency);
}

QString BelowMinimumMessage(const MoneyRules& rules, bool currency) {
    return QStringLiteral("This field does not accept amounts less than ") +
           FormatAmount(rules.minValue, rules.centDigits, currency);
}
