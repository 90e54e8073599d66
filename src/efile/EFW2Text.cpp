#include "efile/EFW2Text.h"

#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "common/TextRules.h"

#include <cmath>

QString EFW2Ascii(const QString& text, const QString& what) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.toUpper()) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            out += c;
            continue;
        }
        // Letters that decomposition does not take apart.
        switch (u) {
        case 0x00DF: // ß
        case 0x1E9E:
            out += QStringLiteral("SS");
            continue;
        case 0x00C6: // Æ
            out += QStringLiteral("AE");
            continue;
        case 0x0152: // Œ
            out += QStringLiteral("OE");
            continue;
        case 0x00D8: // Ø
            out += QLatin1Char('O');
            continue;
        case 0x0141: // Ł
            out += QLatin1Char('L');
            continue;
        case 0x0110: // Đ
        case 0x00D0: // Ð
            out += QLatin1Char('D');
            continue;
        case 0x00A0: // no-break space
            out += QLatin1Char(' ');
            continue;
        default:
            break;
        }
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        QString base;
        for (const QChar p : parts) {
            if (p.category() == QChar::Mark_NonSpacing)
                continue;
            base += p;
        }
        if (base.size() == 1 && base.at(0).unicode() >= 0x20 && base.at(0).unicode() < 0x7F) {
            out += base.toUpper();
            continue;
        }
        throw EFieldException(QStringLiteral("%1: the character \"%2\" cannot be written to "
                                             "the EFW2 file, which takes plain ASCII only.")
                                  .arg(what, QString(c)));
    }
    return out;
}

long long EFW2CentsOf(double amount) {
    const double rounded = RoundValue(amount, 2);
    return rounded <= 0 ? 0 : std::llround(rounded * 100.0);
}

QString EFW2Cents(long long cents, int width, const QString& what) {
    const QString digits = QString::number(cents < 0 ? 0 : cents);
    if (digits.size() > width)
        throw EFieldException(QStringLiteral("%1: the amount %2 is too large for the EFW2 "
                                             "file's %3-digit field.")
                                  .arg(what, QString::number(double(cents) / 100.0, 'f', 2))
                                  .arg(width));
    return PadZeros(digits, width);
}

QString EFW2Money(double amount, int width, const QString& what) {
    return EFW2Cents(EFW2CentsOf(amount), width, what);
}

QString EFW2Digits(const QString& text) {
    return FilterChars(text, DigitChars);
}

TEFW2Record::TEFW2Record(const char* id) : m_bytes(EFW2RecordLength, ' ') {
    m_bytes[0] = id[0];
    m_bytes[1] = id[1];
}

void TEFW2Record::Put(int position, int width, const QString& text) {
    const QByteArray bytes = text.left(width).toLatin1();
    m_bytes.replace(position - 1, bytes.size(), bytes);
}
