#include "reports/TReportCanvas.h"

#include "common/Exceptions.h"
#include "reports/PageLimits.h"

TReportCanvas::TReportCanvas(TPageList& pages) : m_pages(pages) {
    if (m_pages.Pages.empty())
        m_pages.Pages.emplace_back();
}

void TReportCanvas::NewPage() {
    m_pages.Pages.emplace_back();
}

void TReportCanvas::SetPageSize(double width, double height) {
    for (double side : {width, height})
        if (!(side > 0 && side <= PageLimits::MaxPageSide))
            throw EPrintException(QStringLiteral("A page of %1 by %2 inches cannot be printed.")
                                      .arg(width)
                                      .arg(height));
    m_pages.PageWidth = width;
    m_pages.PageHeight = height;
}

void TReportCanvas::SetFont(const QString& name, double size) {
    m_font.Name = name;
    m_font.Size = size;
}

void TReportCanvas::SetBold(bool bold) {
    m_font.Bold = bold;
}

void TReportCanvas::SetItalic(bool italic) {
    m_font.Italic = italic;
}

void TReportCanvas::SetPen(double width, bool dashed) {
    m_pen = width;
    m_dashed = dashed;
}

void TReportCanvas::GotoXY(double x, double y) {
    m_x = x;
    m_y = y;
}

TPageItem& TReportCanvas::Add(TPageItem::Kind kind) {
    TPageItem& it = m_pages.Pages.back().Items.emplace_back();
    it.kind = kind;
    return it;
}

void TReportCanvas::Print(const QString& text, double x, double y, TAlign align) {
    m_x = x;
    m_y = y;
    if (text.isEmpty())
        return;
    TPageItem& it = Add(TPageItem::Kind::Text);
    it.X1 = x;
    it.Y1 = y;
    it.Text = text;
    it.Font = m_font;
    it.Align = align;
}

void TReportCanvas::PrintFit(const QString& text, double x, double y, TAlign align, double width,
                             TTextFit fit, const QString& box) {
    const auto fitted = FitText(text, m_font, width, fit);
    if (!fitted)
        throw EPrintException(QStringLiteral("\"%1\" is too long for the box %2.").arg(text, box));
    const TTextFont font = m_font;
    m_font = fitted->Font;
    Print(fitted->Text, x, y, align);
    m_font = font;
}

void TReportCanvas::Line(double x1, double y1, double x2, double y2) {
    TPageItem& it = Add(TPageItem::Kind::Line);
    it.X1 = x1;
    it.Y1 = y1;
    it.X2 = x2;
    it.Y2 = y2;
    it.PenWidth = m_pen;
    it.Dashed = m_dashed;
}

void TReportCanvas::Rectangle(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2);
    m_pages.Pages.back().Items.back().kind = TPageItem::Kind::Rect;
}

void TReportCanvas::Ellipse(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2);
    m_pages.Pages.back().Items.back().kind = TPageItem::Kind::Ellipse;
}

void TReportCanvas::FillRect(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
    TPageItem& it = Add(TPageItem::Kind::Fill);
    it.X1 = x1;
    it.Y1 = y1;
    it.X2 = x2;
    it.Y2 = y2;
    it.Colour = rgb;
}

void TReportCanvas::Image(double x1, double y1, double x2, double y2, const QByteArray& png) {
    TPageItem& it = Add(TPageItem::Kind::Image);
    it.X1 = x1;
    it.Y1 = y1;
    it.X2 = x2;
    it.Y2 = y2;
    it.Image = png;
}

void TReportCanvas::Save() {
    m_saved.push_back({m_x, m_y, m_font, m_pen, m_dashed});
}

void TReportCanvas::Restore() {
    if (m_saved.empty())
        return;
    const State s = m_saved.back();
    m_saved.pop_back();
    m_x = s.x;
    m_y = s.y;
    m_font = s.font;
    m_pen = s.pen;
    m_dashed = s.dashed;
}
