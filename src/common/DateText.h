#pragma once

#include <QString>

// Dates travel between screens and records as texts "mm/dd/yyyy". Every routine
// first keeps only the digits and "/" of its date texts; what is left must be
// exactly ten characters in that layout and name a real calendar day (years 1
// to 9999). So "1/5/2025" and "01/05/20255" are not dates, "01/05/2025" is.

struct DateParts {
    int month = 0;
    int day = 0;
    int year = 0;
};

bool IsValidDate(const QString& text);

// Month, day and year of the date; all three 0 when it is not a valid date.
DateParts SplitDate(const QString& text);

// Month and day with a leading "0" when they have one digit, the year as it
// is, joined by "/": JoinDate(1, 5, 2025) is "01/05/2025".
QString JoinDate(int month, int day, int year);

// Whole days from the first date to the second, negative when the second is
// earlier. Throws EConvertError when either text is not a valid date.
int DayDifference(const QString& first, const QString& second);

// True when from <= date <= to; false when any of the three is not a valid date.
bool DateInRange(const QString& date, const QString& from, const QString& to);

// The date that many days later (earlier when negative). The empty text when
// the input is not a valid date or the result leaves the years 1 to 9999.
QString AddDays(const QString& date, int days);

// The date that many calendar months later, the day cut back to the last day
// of a shorter month. The empty text when the input is not a valid date or the
// result leaves the years 1 to 9999.
QString AddMonths(const QString& date, int months);

bool IsLeapYear(int year);
