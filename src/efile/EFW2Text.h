#pragma once

// The field formats of the SSA's EFW2 file (Publication 42-007, Specifications
// for Filing Forms W-2 Electronically, tax year 2025): every record is 512
// single-byte characters, money is whole cents with zeros in front, text is
// upper-case ASCII filled with blanks on the right.

#include <QByteArray>
#include <QString>

inline constexpr int EFW2RecordLength = 512;

// Plain upper-case ASCII for a name or an address: letters with accents lose
// them (É to E), ß becomes SS, Æ AE, Œ OE, Ø O. Throws EFieldException naming
// `what` when a character has no such form.
QString EFW2Ascii(const QString& text, const QString& what);

// The amount in whole cents with zeros in front up to the width; zero or
// less is all zeros. Throws EFieldException naming `what` when the amount has
// more digits than the field.
QString EFW2Money(double amount, int width, const QString& what);
// The same from a sum already in cents.
QString EFW2Cents(long long cents, int width, const QString& what);
// The amount rounded to cents, as a number of cents; 0 for zero or less.
long long EFW2CentsOf(double amount);

// Only the digits of the text.
QString EFW2Digits(const QString& text);

// One record being built: 512 blanks, fields put at their 1-based positions.
class TEFW2Record {
public:
    explicit TEFW2Record(const char* id);
    // The text cut to the width, blanks behind it. Text must be ASCII.
    void Put(int position, int width, const QString& text);
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
