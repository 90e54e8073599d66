#pragma once

#include <QChar>
#include <QPainterPath>
#include <QString>

// Our own outlines of the E-13B characters of the MICR line: the digits,
// "t" for the transit symbol and "o" for the on-us symbol. The characters are
// drawn on a grid of 7 by 9 cells of 0.013 inch and set 8 to the inch, so a
// line is the same size whatever font size the page asks for.
namespace Micr {

inline constexpr double Pitch = 0.125;     // inches from one character to the next
inline constexpr double Cell = 0.013;      // inches
inline constexpr double Height = 9 * Cell; // inches

// The width of a MICR text in inches, from the left edge of its first
// character to the right edge of its last.
double TextWidth(const QString& text);

// The outline of the text in inches, its left edge at 0 and its bottom on
// the baseline y = 0. Characters the line does not use leave a blank.
QPainterPath TextPath(const QString& text);

bool HasGlyph(QChar c);

} // namespace Micr
