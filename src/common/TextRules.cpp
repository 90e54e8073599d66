#include "common/TextRules.h"

#include "common/Exceptions.h"

#include <charconv>

namespace {

// Filtered texts hold only Latin-1 characters, so their Latin-1 bytes are the
// characters themselves.
QByteArray Filtered(const QString& text, const CharSet& allowed) {
    return FilterChars(text, allowed).toLatin1();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A sign at most in front, digits, and at most one decimal point with a digit
// on at least one side of it.
bool IsDecimalNumber(const QByteArray& text) {
    int i = text.startsWith('-') ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

} // namespace

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

QString FilterChars(const QString& text, const CharSet& allowed) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (allowed.contains(c.unicode()))
            result.append(c);
    }
    return result;
}

double TextToAmount(const QString& text) {
    QByteArray number = Filtered(text, DecimalChars);
    if (number.isEmpty() || number == "-" || number == ".")
        return 0.0;
    double value = 0.0;
    if (!IsDecimalNumber(number) ||
        std::from_chars(number.constData(), number.constData() + number.size(), value).ec !=
            std::errc())
        throw EConvertError(QStringLiteral("'%1' is not a valid number.").arg(text));
    // A typed "-0" is zero, and must not print as "-0.00".
    return value + 0.0;
}

std::int32_t TextToInteger(const QString& text) {
    const QByteArray number = Filtered(text, IntegerChars);
    if (number.isEmpty() || number == "-")
        return 0;
    std::int32_t value = 0;
    const char* end = number.constData() + number.size();
    const auto [ptr, ec] = std::from_chars(number.constData(), end, value);
    if (ec != std::errc() || ptr != end)
        throw EConvertError(QStringLiteral("'%1' is not a valid whole number.").arg(text));
    return value;
}

QString TextBefore(const QString& text, QChar c) {
    const qsizetype at = text.indexOf(c);
    return at < 0 ? QString() : text.left(at);
}

QChar FirstChar(const QString& text) {
    return IsBlank(text) ? QLatin1Char(' ') : text.front();
}

QString PadLeft(const QString& text, int length) {
    return text.rightJustified(length, QLatin1Char(' '));
}

QString PadRight(const QString& text, int length) {
    return text.leftJustified(length, QLatin1Char(' '));
}

QString PadZeros(const QString& text, int length) {
    return text.rightJustified(length, QLatin1Char('0'));
}

QString DoubleAmpersands(const QString& text) {
    QString result = text;
    return result.replace(QLatin1Char('&'), QLatin1String("&&"));
}

int IndexInList(const QString& text, const QStringList& list) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

QString CapitalizeWords(const QString& text) {
    QString result = text.toLower();
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == QLatin1Char(' '))
            result[i] = result[i].toUpper();
    }
    return result;
}
