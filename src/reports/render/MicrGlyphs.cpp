#include "reports/render/MicrGlyphs.h"

#include <array>
#include <initializer_list>

namespace {

struct Cells {
    int x, y, w, h; // in grid cells, y counted down from the top of the character
};

// Wide strokes in the lower half of each digit are what the reader's head
// tells the characters apart by; the outlines keep that trait.
const std::initializer_list<Cells>& Glyph(QChar c) {
    static const std::initializer_list<Cells> none = {};
    static const std::array<std::initializer_list<Cells>, 10> digits = {{
        {{1, 0, 5, 1}, {1, 8, 5, 1}, {1, 0, 1, 9}, {5, 0, 1, 9}, {0, 4, 2, 5}, {5, 4, 2, 5}},
        {{2, 0, 2, 1}, {3, 0, 1, 5}, {2, 4, 3, 5}},
        {{1, 0, 5, 1}, {5, 0, 1, 5}, {1, 4, 5, 1}, {1, 4, 3, 5}, {1, 8, 6, 1}},
        {{1, 0, 5, 1}, {5, 0, 1, 4}, {2, 3, 4, 1}, {4, 3, 3, 6}, {1, 8, 6, 1}},
        {{1, 0, 1, 5}, {1, 4, 6, 1}, {4, 2, 3, 7}},
        {{1, 0, 6, 1}, {1, 0, 1, 5}, {1, 4, 5, 1}, {4, 4, 3, 5}, {1, 8, 6, 1}},
        {{1, 0, 5, 1}, {1, 0, 1, 5}, {1, 4, 6, 1}, {0, 4, 3, 5}, {6, 4, 1, 5}, {0, 8, 7, 1}},
        {{1, 0, 6, 1}, {6, 0, 1, 4}, {3, 3, 3, 6}},
        {{2, 0, 3, 1},
         {2, 0, 1, 4},
         {4, 0, 1, 4},
         {2, 3, 3, 1},
         {0, 4, 7, 1},
         {0, 4, 3, 5},
         {4, 4, 3, 5},
         {0, 8, 7, 1}},
        {{1, 0, 5, 1}, {1, 0, 1, 5}, {5, 0, 1, 5}, {1, 4, 6, 1}, {4, 4, 3, 5}},
    }};
    static const std::initializer_list<Cells> transit = {{1, 0, 2, 9}, {4, 0, 3, 3}, {4, 6, 3, 3}};
    static const std::initializer_list<Cells> onUs = {{0, 0, 3, 5}, {4, 0, 3, 5}, {0, 7, 7, 2}};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return digits[size_t(c.unicode() - '0')];
    if (c == QLatin1Char('t'))
        return transit;
    if (c == QLatin1Char('o'))
        return onUs;
    return none;
}

} // namespace

namespace Micr {

bool HasGlyph(QChar c) {
    return Glyph(c).size() > 0;
}

double TextWidth(const QString& text) {
    if (text.isEmpty())
        return 0;
    return (text.size() - 1) * Pitch + 7 * Cell;
}

QPainterPath TextPath(const QString& text) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    double x = 0;
    for (QChar c : text) {
        for (const Cells& r : Glyph(c))
            path.addRect(x + r.x * Cell, -Height + r.y * Cell, r.w * Cell, r.h * Cell);
        x += Pitch;
    }
    return path;
}

} // namespace Micr
