#pragma once

#include <QChar>
#include <QString>

// The one-key commands of the date field, letters in either case:
// "+" next day, "-" previous day, T today, W the Sunday before, K the Saturday
// after, M first of the month, H last of the month, Y January 1, R December 31.
// M, H, Y and R move on by a month or a year when the date already is that
// day. On a blank date (digits missing) every command but T starts from today.
// The new date as "mm/dd/yyyy", or the empty text when the key is no command,
// the date is not valid or the result leaves the years 1 to 9999.
QString ApplyDateKey(QChar key, const QString& date, const QString& today);

// True for the keys ApplyDateKey acts on.
bool IsDateCommand(QChar key);
