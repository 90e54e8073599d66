#pragma once

#include <QString>

// Checks of identifiers typed by the operator. The length test looks at the
// trimmed text, the character tests at the text as typed: blanks behind a
// number are accepted, blanks in front of it are not. Digits are 0 to 9 only.

// "ddd-dd-dddd" with a first digit 0 to 8, no area "000" or "666", no group
// "00", no serial "0000", and not the advertising number 123-45-6789.
bool IsValidSSN(const QString& text);
// "dd-ddddddd" whose first two digits are not an unused prefix.
bool IsValidEIN(const QString& text);
// "ddd-ddd-dddd".
bool IsValidPhone(const QString& text);
// "ddddd" or "ddddd-dddd".
bool IsValidZip(const QString& text);
// "ddddd-dddd".
bool IsValidZip4(const QString& text);
// Nine characters whose ninth is the check digit of the first eight (weights
// 3, 7, 1, a non-digit counting as 0) and whose first is not "5".
bool IsValidRoutingNumber(const QString& text);
// "P" and eight digits.
bool IsValidPTIN(const QString& text);
// An address, optionally "Display Name <address>", with a dotted domain or a
// bracketed address literal.
bool IsValidEmail(const QString& text);

// "***-**-" and the serial of a valid SSN; the empty text otherwise.
QString MaskSSN(const QString& ssn);
// The digits of the SSN as one number, as SSNs are kept in some records; 0
// when there are no digits.
double SSNToNumber(const QString& ssn);
// The SSN text back from such a number, with the leading zeros it lost; the
// empty text when that is not a valid SSN.
QString NumberToSSN(double number);
