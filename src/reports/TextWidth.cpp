#include "reports/TextWidth.h"

#include <QHash>

#include <array>
#include <cmath>

namespace {

struct WidthRow {
    const char* face;
    int style; // 0 regular, 1 bold, 2 italic, 3 bold italic
    char16_t first;
    std::array<int, 16> widths; // 1/2048 em, -1 for a character the face lacks
};

const WidthRow Rows[] = {
#include "FontWidths.inc"
};

constexpr double UnitsPerEm = 2048;

// One face in one style: widths by character.
using Widths = QHash<char16_t, int>;

const Widths& FaceWidths(const TTextFont& font) {
    static const auto table = [] {
        QHash<QString, Widths> faces;
        for (const WidthRow& row : Rows)
            for (int i = 0; i < 16; ++i)
                if (row.widths[size_t(i)] >= 0)
                    faces[QString::fromLatin1(row.face).toLower() + QString::number(row.style)]
                        .insert(char16_t(row.first + i), row.widths[size_t(i)]);
        return faces;
    }();
    const QString name = font.Name.toLower();
    QString face = QStringLiteral("arial");
    if (name == QLatin1String("times new roman") || name == QLatin1String("times"))
        face = QStringLiteral("times new roman");
    else if (name == QLatin1String("courier new") || name == QLatin1String("courier"))
        face = QStringLiteral("courier new");
    const int style = (font.Bold ? 1 : 0) + (font.Italic ? 2 : 0);
    static const Widths none; // every character then counts one em
    const auto it = table.find(face + QString::number(style));
    return it == table.end() ? none : *it;
}

} // namespace

double TextWidth(const TTextFont& font, const QString& text) {
    const Widths& widths = FaceWidths(font);
    qint64 units = 0;
    for (QChar c : text)
        units += widths.value(c.unicode(), int(UnitsPerEm));
    return double(units) / UnitsPerEm * font.Size / 72.0;
}

std::optional<TFittedText> FitText(const QString& text, const TTextFont& font, double width,
                                   TTextFit fit) {
    TFittedText out{text, font};
    if (fit == TTextFit::None)
        return out;
    const double wide = TextWidth(font, text);
    if (wide <= width)
        return out;
    switch (fit) {
    case TTextFit::None:
        break;
    case TTextFit::Clip:
        while (!out.Text.isEmpty() && TextWidth(font, out.Text) > width)
            out.Text.chop(1);
        return out;
    case TTextFit::Shrink: {
        // Tenths of a point, rounded down, so that the drawn text fits.
        const double size = std::floor(font.Size * width / wide * 10) / 10;
        if (size < font.Size / 2)
            return std::nullopt;
        out.Font.Size = size;
        return out;
    }
    case TTextFit::Refuse:
        return std::nullopt;
    }
    return out;
}
