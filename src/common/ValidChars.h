#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The characters a filtered text field accepts, written as a bracketed list of
// single characters and ranges: "['0'..'9','+','-']". A character stands for
// itself in single quotes or bare; a range joins its first and last character
// with "..". The empty list "[]" accepts every character.
class ValidCharSet {
public:
    // The set of a list; nothing when the list is not well formed (no
    // brackets around it, an item that is not a character or a range, a
    // range running backwards).
    static std::optional<ValidCharSet> Parse(const QString& list);

    // A set that accepts every character.
    ValidCharSet() = default;

    bool Accepts(QChar c) const;
    bool AcceptsAll() const { return m_ranges.empty(); }

private:
    std::vector<std::pair<char16_t, char16_t>> m_ranges;
};
