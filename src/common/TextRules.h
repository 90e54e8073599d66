#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string_view>

// A set of characters of code 0 to 255, for filtering typed text before it is
// converted. Characters above 255 are never members.
class CharSet {
public:
    explicit constexpr CharSet(std::string_view members) {
        for (const char c : members) {
            const auto code = static_cast<unsigned char>(c);
            m_bits[code / 64] |= std::uint64_t{1} << (code % 64);
        }
    }
    constexpr bool contains(char16_t c) const {
        return c < 256 && ((m_bits[c / 64] >> (c % 64)) & 1) != 0;
    }

private:
    std::array<std::uint64_t, 4> m_bits{};
};

inline constexpr CharSet DateChars{"0123456789/"};
inline constexpr CharSet DecimalChars{"0123456789-."};
inline constexpr CharSet IntegerChars{"0123456789-"};
inline constexpr CharSet DigitChars{"0123456789"};

// True when the text is empty after removing leading and trailing blanks.
bool IsBlank(const QString& text);

// The text without the characters outside the set.
QString FilterChars(const QString& text, const CharSet& allowed);

// The decimal characters of the text read as a number with "." as the decimal
// separator: "$1,234.50" gives 1234.5; nothing, a lone "-" or a lone "." give 0.
// Throws EConvertError when what is left is not a number ("1-2", "1.2.3").
double TextToAmount(const QString& text);

// The integer characters of the text read as a decimal number; nothing or a
// lone "-" give 0. Throws EConvertError when what is left is not a number or
// does not fit 32 bits.
std::int32_t TextToInteger(const QString& text);

// The part of the text before the first occurrence of the character; the
// empty text when it does not occur.
QString TextBefore(const QString& text, QChar c);

// The first character, or a blank for a blank text.
QChar FirstChar(const QString& text);

// The text with blanks in front of it (PadLeft) or behind it (PadRight), or
// zeros in front of it (PadZeros), until it is at least the length long.
QString PadLeft(const QString& text, int length);
QString PadRight(const QString& text, int length);
QString PadZeros(const QString& text, int length);

// The text in lower case with its first character and every character after
// a blank in upper case: "mary ann o'neil" gives "Mary Ann O'neil".
QString CapitalizeWords(const QString& text);

// Every "&" written twice, so that file and employee names shown in captions
// and menus do not turn a letter into an accelerator key.
QString DoubleAmpersands(const QString& text);

// The 1-based position of the first entry equal to the text, ignoring letter
// case; 0 when none is.
int IndexInList(const QString& text, const QStringList& list);
