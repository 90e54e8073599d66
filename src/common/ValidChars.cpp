#include "common/ValidChars.h"

namespace {

// Reads one character, quoted (a quote itself written twice) or bare, at the position and moves
// past it.
std::optional<QChar> ReadChar(const QString& text, qsizetype& at) {
    if (at >= text.size())
        return std::nullopt;
    if (text.mid(at, 4) == QLatin1String("''''")) {
        at += 4;
        return QLatin1Char('\'');
    }
    if (text[at] == QLatin1Char('\'')) {
        if (at + 2 >= text.size() || text[at + 2] != QLatin1Char('\''))
            return std::nullopt;
        const QChar c = text[at + 1];
        at += 3;
        return c;
    }
    const QChar c = text[at];
    if (c == QLatin1Char(',') || c == QLatin1Char(']'))
        return std::nullopt;
    ++at;
    return c;
}

void SkipBlanks(const QString& text, qsizetype& at) {
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
}

} // namespace

std::optional<ValidCharSet> ValidCharSet::Parse(const QString& list) {
    if (!list.startsWith(QLatin1Char('[')) || !list.endsWith(QLatin1Char(']')) || list.size() < 2)
        return std::nullopt;
    const QString body = list.mid(1, list.size() - 2);
    ValidCharSet set;
    qsizetype at = 0;
    SkipBlanks(body, at);
    if (at == body.size())
        return set;
    while (true) {
        SkipBlanks(body, at);
        const std::optional<QChar> first = ReadChar(body, at);
        if (!first)
            return std::nullopt;
        QChar last = *first;
        SkipBlanks(body, at);
        if (body.mid(at, 2) == QLatin1String("..")) {
            at += 2;
            SkipBlanks(body, at);
            const std::optional<QChar> end = ReadChar(body, at);
            if (!end || *end < *first)
                return std::nullopt;
            last = *end;
        }
        set.m_ranges.emplace_back(first->unicode(), last.unicode());
        SkipBlanks(body, at);
        if (at == body.size())
            return set;
        if (body[at] != QLatin1Char(','))
            return std::nullopt;
        ++at;
    }
}

bool ValidCharSet::Accepts(QChar c) const {
    if (m_ranges.empty())
        return true;
    for (const auto& [first, last] : m_ranges) {
        if (c.unicode() >= first && c.unicode() <= last)
            return true;
    }
    return false;
}
