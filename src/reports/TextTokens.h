#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The word rules shared by the snapshot and form template texts: words are
// separated by blanks; a word in double quotes may hold blanks, and inside it
// \" \\ and \n stand for a quote, a backslash and a line break.

// The words of one line, or std::nullopt when a quote is not closed or an
// escape is unknown.
std::optional<QStringList> SplitWords(const QString& line);

// The text as one quoted word.
QString QuoteWord(const QString& text);

// A number word: digits with an optional sign and decimal point, nothing
// else (no exponent, no "nan"); std::nullopt otherwise.
std::optional<double> NumberWord(const QString& word);
