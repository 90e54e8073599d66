#pragma once

#include <cstdint>

// The one rounding rule of the program: the value is written with 18
// significant decimal digits and that digit string is rounded decimally, halves
// away from zero. Working on the decimal digits, not on the binary value, is
// what makes 0.125 round to 0.13 while 2.675 (stored as 2.67499999...) gives
// 2.67. A place more than one digit above the first significant digit gives 0;
// a place beyond the eighteenth digit leaves the value as it is; negative
// places round to tens, hundreds and so on. Non-finite values give 0, and a
// zero result is always +0 so that it never prints as "-0.00".
double RoundValue(double value, int places);

// The same rule worked on the digit string every time. RoundValue takes a
// shorter way where it safely can and must always agree with this.
double RoundValueByDigits(double value, int places);

// RoundValue to 0 places as a 32-bit integer. Throws EConvertError when the
// rounded value lies outside the 32-bit range, instead of wrapping silently.
std::int32_t RoundToWhole(double value);
