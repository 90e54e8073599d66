#pragma once

#include <QString>

// The legal line of a check: "One Thousand Two Hundred Thirty Four and 56/100".
// The amount is first rounded to the cent. Amounts below 1, and so every
// negative amount, give "Zero " and the cents; amounts of 10^15 and more, and
// values that are not numbers, give "(Overflow)".
QString AmountInWords(double amount);
