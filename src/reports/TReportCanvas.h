#pragma once

#include "reports/TPageList.h"
#include "reports/TextWidth.h"

#include <vector>

// The drawing operations print routines use, in inches from the top-left
// corner of the page, recorded into a page list. Text positions are
// baselines. The canvas starts with one empty page; NewPage adds the next.
class TReportCanvas {
public:
    explicit TReportCanvas(TPageList& pages);

    TPageList& Pages() { return m_pages; }
    int PageNumber() const { return int(m_pages.Pages.size()); }
    void NewPage();
    // The sheet of the whole job, in inches as drawn (wider than high is
    // landscape). Throws EPrintException outside PageLimits.
    void SetPageSize(double width, double height);

    void SetFont(const QString& name, double size);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    const TTextFont& Font() const { return m_font; }
    void SetFont(const TTextFont& font) { m_font = font; }

    // Pen width in thousandths of an inch (0 = the thinnest line), dashed or solid.
    void SetPen(double width, bool dashed = false);

    void GotoXY(double x, double y);
    double X() const { return m_x; }
    double Y() const { return m_y; }

    void Print(const QString& text, double x, double y, TAlign align);
    void PrintLeft(const QString& text, double x, double y) { Print(text, x, y, TAlign::Left); }
    void PrintRight(const QString& text, double x, double y) { Print(text, x, y, TAlign::Right); }
    void PrintCenter(const QString& text, double x, double y) { Print(text, x, y, TAlign::Centre); }
    // Amounts line up on their decimal point at x.
    void PrintDecimal(const QString& text, double x, double y) {
        Print(text, x, y, TAlign::Decimal);
    }
    // At the current position.
    void Print(const QString& text, TAlign align = TAlign::Left) { Print(text, m_x, m_y, align); }
    // Within `width` inches by the fitting rule; a refused text throws
    // EPrintException naming `box`, the box the text was meant for.
    void PrintFit(const QString& text, double x, double y, TAlign align, double width, TTextFit fit,
                  const QString& box);

    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(double x1, double y1, double x2, double y2);
    void FillRect(double x1, double y1, double x2, double y2, std::uint32_t rgb);
    // Outlines with the current pen.
    void Ellipse(double x1, double y1, double x2, double y2);
    void Circle(double cx, double cy, double radius) {
        Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
    }
    void Image(double x1, double y1, double x2, double y2, const QByteArray& png);

    // Saves and restores the position, font and pen.
    void Save();
    void Restore();

private:
    TPageItem& Add(TPageItem::Kind kind);

    struct State {
        double x, y;
        TTextFont font;
        double pen;
        bool dashed;
    };
    TPageList& m_pages;
    TTextFont m_font;
    double m_x = 0, m_y = 0;
    double m_pen = 0;
    bool m_dashed = false;
    std::vector<State> m_saved;
};
