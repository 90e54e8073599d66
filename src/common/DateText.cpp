#include "common/DateText.h"

#include "common/Exceptions.h"
#include "common/TextRules.h"

#include <QDate>

#include <optional>

namespace {

constexpr int DateLength = 10;

int Digits(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

std::optional<QDate> ReadDate(const QString& text) {
    const QString date = FilterChars(text, DateChars);
    // A longer text is refused rather than read from its first ten characters:
    // "01/05/20255" is a typing error, not the 5th of January 2025.
    if (date.size() != DateLength || date[2] != u'/' || date[5] != u'/')
        return std::nullopt;
    const int month = Digits(date, 0, 2);
    const int day = Digits(date, 3, 2);
    const int year = Digits(date, 6, 4);
    if (month < 0 || day < 0 || year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString WriteDate(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate DateOrThrow(const QString& text) {
    const std::optional<QDate> date = ReadDate(text);
    if (!date)
        throw EConvertError(QStringLiteral("'%1' is not a valid date.").arg(text));
    return *date;
}

} // namespace

bool IsValidDate(const QString& text) {
    return ReadDate(text).has_value();
}

DateParts SplitDate(const QString& text) {
    const std::optional<QDate> date = ReadDate(text);
    if (!date)
        return {};
    return {date->month(), date->day(), date->year()};
}

QString JoinDate(int month, int day, int year) {
    return QStringLiteral("%1/%2/%3")
        .arg(PadZeros(QString::number(month), 2), PadZeros(QString::number(day), 2),
             QString::number(year));
}

int DayDifference(const QString& first, const QString& second) {
    return static_cast<int>(DateOrThrow(first).daysTo(DateOrThrow(second)));
}

bool DateInRange(const QString& date, const QString& from, const QString& to) {
    const std::optional<QDate> day = ReadDate(date);
    const std::optional<QDate> start = ReadDate(from);
    const std::optional<QDate> end = ReadDate(to);
    return day && start && end && *start <= *day && *day <= *end;
}

QString AddDays(const QString& date, int days) {
    const std::optional<QDate> day = ReadDate(date);
    return day ? WriteDate(day->addDays(days)) : QString();
}

QString AddMonths(const QString& date, int months) {
    const std::optional<QDate> day = ReadDate(date);
    return day ? WriteDate(day->addMonths(months)) : QString();
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
