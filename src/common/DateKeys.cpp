#include "common/DateKeys.h"

#include "common/DateText.h"
#include "common/TextRules.h"

#include <QDate>

namespace {

QString Write(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    return JoinDate(date.month(), date.day(), date.year());
}

} // namespace

bool IsDateCommand(QChar key) {
    return QStringLiteral("+-TWKMHYR").contains(key.toUpper());
}

QString ApplyDateKey(QChar key, const QString& date, const QString& today) {
    key = key.toUpper();
    if (!IsDateCommand(key))
        return QString();
    if (key == QLatin1Char('T'))
        return IsValidDate(today) ? today : QString();
    const QString from = FilterChars(date, DigitChars).isEmpty() ? today : date;
    const DateParts parts = SplitDate(from);
    if (parts.year == 0)
        return QString();
    const QDate day(parts.year, parts.month, parts.day);
    switch (key.unicode()) {
    case u'+':
        return Write(day.addDays(1));
    case u'-':
        return Write(day.addDays(-1));
    case u'W': {
        // dayOfWeek runs from Monday 1 to Sunday 7; a Sunday goes back a week.
        const int back = day.dayOfWeek() % 7;
        return Write(day.addDays(back == 0 ? -7 : -back));
    }
    case u'K': {
        const int ahead = (6 - day.dayOfWeek() + 7) % 7;
        return Write(day.addDays(ahead == 0 ? 7 : ahead));
    }
    case u'M': {
        const QDate first(day.year(), day.month(), 1);
        return Write(day.day() == 1 ? first.addMonths(-1) : first);
    }
    case u'H': {
        const QDate last(day.year(), day.month(), day.daysInMonth());
        if (day != last)
            return Write(last);
        const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
        return next.isValid() ? Write(QDate(next.year(), next.month(), next.daysInMonth()))
                              : QString();
    }
    case u'Y':
        return Write(day.month() == 1 && day.day() == 1 ? QDate(day.year() - 1, 1, 1)
                                                        : QDate(day.year(), 1, 1));
    case u'R':
        return Write(day.month() == 12 && day.day() == 31 ? QDate(day.year() + 1, 12, 31)
                                                          : QDate(day.year(), 12, 31));
    }
    return QString();
}
