#pragma once

#include <QString>

class TEmployeeRec;

enum class TNameStyle {
    FirstNameFirst = 1, // "First Middle Last Suffix"
    LastNameFirst = 2,  // "Last Suffix First Middle", without a comma
};

// The longest name the record's FullName holds.
inline constexpr int FullNameLimit = 43;

// The employee's name as screens, reports and forms show it. First name
// first ends in a blank when there is no suffix; with `limit`, a name longer
// than FullNameLimit is built again with the middle initial in place of the
// middle name. The limit does not apply to the last-name-first style.
QString FormatEmployeeName(const TEmployeeRec& employee, TNameStyle style, bool limit);
