#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The device-independent result of a print routine: pages of drawing items
// in inches from the top-left corner of the sheet. Renderers turn it into the
// preview, a printer job, PDF, HTML or pictures; the saved-report snapshot
// (.ndr) is this list written out as it is (docs/snapshot-format.md).

enum class TAlign : std::uint8_t {
    Left,    // text starts at x
    Right,   // text ends at x
    Centre,  // text is centred on x
    Decimal, // the decimal point (or the end of a text without one) sits at x
};

struct TTextFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;

    bool operator==(const TTextFont&) const = default;
};

struct TPageItem {
    enum class Kind : std::uint8_t {
        Text,    // Text at (X1, Y1): Y1 is the baseline
        Line,    // (X1, Y1) to (X2, Y2)
        Rect,    // outline of the box (X1, Y1)-(X2, Y2)
        Fill,    // the box filled with Colour, no outline
        Image,   // Image (PNG bytes) scaled into the box
        Ellipse, // outline of the ellipse inside the box (a circle in a square)
    };
    Kind kind = Kind::Text;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    QString Text;
    TTextFont Font;
    TAlign Align = TAlign::Left;
    // Pen width of lines, rectangles and ellipses in thousandths of an inch;
    // 0 is the thinnest line the device draws.
    double PenWidth = 0;
    bool Dashed = false;
    std::uint32_t Colour = 0; // 0xRRGGBB; text, lines and outlines use black
    QByteArray Image;

    bool operator==(const TPageItem&) const = default;
};

struct TPage {
    std::vector<TPageItem> Items;
    bool operator==(const TPage&) const = default;
};

class TPageList {
public:
    QString Title;
    // The job's sheet, in inches as drawn: a landscape job is wider than it
    // is high, and the printer path turns the paper to match.
    double PageWidth = 8.5, PageHeight = 11;
    std::vector<TPage> Pages;

    bool operator==(const TPageList&) const = default;
    bool Landscape() const { return PageWidth > PageHeight; }

    // The snapshot text, in the oldest version that holds every drawing of
    // the pages; writing what FromSnapshot gave back yields the same bytes.
    QByteArray ToSnapshot() const;
    // Throws EPrintException naming the line when the text is no snapshot of
    // a version this program reads or leaves the bounds of PageLimits.
    static TPageList FromSnapshot(const QByteArray& bytes);

    // Atomic save and checked load of a snapshot file; failures throw
    // EInOutError or EPrintException with the file name (a file larger than
    // PageLimits::MaxSnapshotBytes is refused unread).
    void SaveSnapshot(const QString& path) const;
    static TPageList LoadSnapshot(const QString& path);

    // Every text of the page in drawing order, one per line: handy for tests
    // and for the command-line tool's plain output.
    QString PageText(int page) const;
};

// Coordinates are kept to a millionth of an inch so that a snapshot reads
// back to the same numbers it was written from.
QString InchText(double v);
