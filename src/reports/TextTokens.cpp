#include "reports/TextTokens.h"

#include <QRegularExpression>

std::optional<QStringList> SplitWords(const QString& line) {
    QStringList words;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i++];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                }
                if (c != QLatin1Char('\\')) {
                    word += c;
                    continue;
                }
                if (i >= n)
                    return std::nullopt;
                const QChar e = line[i++];
                if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                    word += e;
                else if (e == QLatin1Char('n'))
                    word += QLatin1Char('\n');
                else
                    return std::nullopt;
            }
            if (!closed || (i < n && !line[i].isSpace()))
                return std::nullopt;
        } else {
            while (i < n && !line[i].isSpace())
                word += line[i++];
        }
        words << word;
    }
    return words;
}

QString QuoteWord(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
            continue;
        }
        out += c;
    }
    return out + QLatin1Char('"');
}

std::optional<double> NumberWord(const QString& word) {
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(word).hasMatch())
        return std::nullopt;
    return word.toDouble();
}
