#pragma once

#include <QChar>
#include <QString>

// Text rules of the money entry field, kept apart from the widget so that
// they can be checked without a screen. Amounts are US dollars: "," groups
// thousands and "." separates cents whatever the system locale says.

// The largest amount a money field holds, either sign.
inline constexpr double MaxFieldAmount = 999999999999.99;

// The amount rounded to the decimals and written with thousands separators,
// as the patterns ",0" to ",0.000000" do; with the currency sign ("$,0" or
// "$,0.00") when currency is on and the decimals are 0 or 2. A negative
// amount has its "-" in front of everything: "-$1,234.50".
QString FormatAmount(double value, int decimals, bool currency = false);

// The amount rounded to the decimals without separators or sign of currency:
// what the field shows while it is being edited ("1234.50").
QString BareAmount(double value, int decimals);

struct MoneyRules {
    int dollarDigits = 9;
    int centDigits = 2;
    bool minusKey = true;
    double minValue = 0.0;
    double maxValue = 0.0;
};

enum class MoneyKeyVerdict { Accepted, Dropped, AboveMaximum, BelowMinimum };

struct MoneyKeyResult {
    MoneyKeyVerdict verdict = MoneyKeyVerdict::Dropped;
    // The text after the key, when accepted.
    QString text;
};

// Whether a typed digit, "." or "-" fits the money text. The key goes in at
// the position of the text without its selection; a field that has just been
// entered passes the empty text, since the first key replaces all of it.
// Every other character is dropped. A text whose amount would exceed a
// positive maximum, or fall below a negative minimum, is refused with the
// matching verdict: typing only moves the amount away from zero, so such a
// text can never come back into range. A positive minimum cannot be judged
// key by key ("1" may become "12") and is left to the check on exit.
MoneyKeyResult CheckMoneyKey(const MoneyRules& rules, const QString& text, int position, QChar key);

// Whether a calculator result fits the field: no more dollar digits than the
// field has and no more characters than its digits, the point and a sign.
bool CalculatorTextFits(const QString& text, int dollarDigits, int centDigits);

// The amount of a money text as the field reads it on exit: separators and
// currency sign removed, a text without digits ("", "-", "-.") as zero,
// rounded to the decimals and capped at MaxFieldAmount. Throws EConvertError
// when what is left is not a number.
double ReadFieldAmount(const QString& text, int decimals);

// "This field does not accept amounts greater than ..." and "... less than ..."
// with the limit in the field's own format.
QString AboveMaximumMessage(const MoneyRules& rules, bool currency);
QString BelowMinimumMessage(const MoneyRules& rules, bool currency);
