#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts as text in failure messages instead of bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
