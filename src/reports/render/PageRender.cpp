#include "reports/render/PageRender.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "reports/PageLimits.h"
#include "reports/render/MicrGlyphs.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <optional>

namespace {

const QString Maker = QStringLiteral("Norvane Systems, Inc.");

bool IsMicr(const TTextFont& f) {
    return f.Name.compare(QLatin1String("MICR"), Qt::CaseInsensitive) == 0;
}

QFont MakeFont(const TTextFont& wanted) {
    QFont font(MappedFontFamily(wanted.Name));
    font.setPointSizeF(wanted.Size);
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor Colour(std::uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Where a text of this width starts for its alignment; `toPoint` is the
// width of what comes before the decimal point.
double StartX(TAlign align, double x, double width, double toPoint) {
    switch (align) {
    case TAlign::Left:
        return x;
    case TAlign::Right:
        return x - width;
    case TAlign::Centre:
        return x - width / 2;
    case TAlign::Decimal:
        return x - toPoint;
    }
    return x;
}

QPen MakePen(const TPageItem& it, double dpi) {
    // A pen of width 0 is still a visible hairline on every device.
    QPen pen(Colour(it.Colour), std::max(it.PenWidth, 4.0) * dpi / 1000.0);
    pen.setStyle(it.Dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The picture of an image item, decoded only when it is a PNG within the
// limits (a page list built in the program never holds another).
QImage DecodePicture(const QByteArray& png) {
    if (!PngProblem(png).isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// The largest picture of a page the renderers make: a Letter page at 400 %
// of the screen's 96 dots per inch fits with room to spare.
constexpr qint64 MaxPagePixels = 64LL << 20;

QString HtmlEscape(const QString& s) {
    return s.toHtmlEscaped();
}

QString In(double v) {
    return InchText(v) + QStringLiteral("in");
}

} // namespace

QPageLayout JobPageLayout(const TPageList& list) {
    const double shortSide = std::min(list.PageWidth, list.PageHeight);
    const double longSide = std::max(list.PageWidth, list.PageHeight);
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Inch),
                       list.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

QString MappedFontFamily(const QString& name) {
    const QString n = name.toLower();
    // The payroll reports' other sans faces are drawn as they are measured
    // for fitting, as Arial: no metric-compatible stand-in of theirs is
    // installed, and the system's own default is wider.
    if (n == QLatin1String("arial") || n == QLatin1String("helvetica") ||
        n == QLatin1String("tahoma") || n == QLatin1String("arial black") ||
        n == QLatin1String("helvetica narrow"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("times new roman") || n == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    return name;
}

void PaintPage(QPainter& painter, const TPage& page, double dpi) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Most texts of a page share the font of the text before: the font and
    // its metrics are made again only when it changes (a ledger page has
    // a thousand texts).
    std::optional<TTextFont> lastFont;
    std::optional<QFontMetricsF> fm;
    for (const TPageItem& it : page.Items) {
        const QPointF a(it.X1 * dpi, it.Y1 * dpi), b(it.X2 * dpi, it.Y2 * dpi);
        switch (it.kind) {
        case TPageItem::Kind::Text: {
            if (IsMicr(it.Font)) {
                const double w = Micr::TextWidth(it.Text);
                const double x = StartX(it.Align, it.X1, w, w);
                QTransform t;
                t.translate(x * dpi, it.Y1 * dpi);
                t.scale(dpi, dpi);
                painter.fillPath(t.map(Micr::TextPath(it.Text)), Colour(it.Colour));
                break;
            }
            if (lastFont != it.Font) {
                const QFont font = MakeFont(it.Font);
                painter.setFont(font);
                fm.emplace(font, painter.device());
                lastFont = it.Font;
            }
            const double w = it.Align == TAlign::Left ? 0 : fm->horizontalAdvance(it.Text);
            double toPoint = w;
            if (it.Align == TAlign::Decimal) {
                const qsizetype dot = it.Text.indexOf(QLatin1Char('.'));
                if (dot >= 0)
                    toPoint = fm->horizontalAdvance(it.Text.left(dot));
            }
            painter.setPen(Colour(it.Colour));
            painter.drawText(QPointF(StartX(it.Align, a.x(), w, toPoint), a.y()), it.Text);
            break;
        }
        case TPageItem::Kind::Line:
            painter.setPen(MakePen(it, dpi));
            painter.drawLine(a, b);
            break;
        case TPageItem::Kind::Rect:
            painter.setPen(MakePen(it, dpi));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(a, b).normalized());
            break;
        case TPageItem::Kind::Ellipse:
            painter.setPen(MakePen(it, dpi));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(a, b).normalized());
            break;
        case TPageItem::Kind::Fill:
            painter.fillRect(QRectF(a, b).normalized(), Colour(it.Colour));
            break;
        case TPageItem::Kind::Image: {
            const QImage img = DecodePicture(it.Image);
            if (!img.isNull())
                painter.drawImage(QRectF(a, b).normalized(), img);
            break;
        }
        }
    }
    painter.restore();
}

bool PageImageFits(const TPageList& list, double dpi) {
    const auto fits = [&](double side) {
        return side > 0 && side <= PageLimits::MaxPageSide && dpi > 0 && side * dpi <= 65535;
    };
    return fits(list.PageWidth) && fits(list.PageHeight) &&
           (list.PageWidth * dpi + 0.5) * (list.PageHeight * dpi + 0.5) <= double(MaxPagePixels);
}

QImage RenderPageImage(const TPageList& list, int page, double dpi) {
    if (!PageImageFits(list, dpi))
        throw EPrintException(
            QStringLiteral("A page of %1 by %2 inches is too large to draw at %3 dots per inch.")
                .arg(list.PageWidth)
                .arg(list.PageHeight)
                .arg(dpi));
    QImage img(int(list.PageWidth * dpi + 0.5), int(list.PageHeight * dpi + 0.5),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    if (page >= 0 && page < int(list.Pages.size())) {
        QPainter p(&img);
        // The device's own resolution, rounded to whole dots per metre.
        PaintPage(p, list.Pages[size_t(page)], img.logicalDpiX());
    }
    return img;
}

void RenderToDevice(const TPageList& list, QPagedPaintDevice& device, int copies,
                    const TPageProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device))
        throw EPrintException(QStringLiteral("The printer could not be started."));
    const double dpi = device.logicalDpiX();
    bool first = true;
    const int pages = int(list.Pages.size());
    for (int c = 0; c < std::max(copies, 1); ++c) {
        for (int p = 0; p < pages; ++p) {
            if (progress)
                progress(p + 1, pages);
            if (!first)
                device.newPage();
            first = false;
            PaintPage(painter, list.Pages[size_t(p)], dpi);
        }
    }
    painter.end();
}

void RenderPdf(const TPageList& list, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(600);
        pdf.setPageLayout(JobPageLayout(list));
        pdf.setTitle(AppTitle);
        pdf.setCreator(Maker);
        const QString xmp =
            QStringLiteral(
                "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
                "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
                "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
                "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%1 Adobe Portable "
                "Document</rdf:li></rdf:Alt></dc:description>"
                "<pdf:Producer>%2</pdf:Producer><xmp:CreatorTool>%2</xmp:CreatorTool>"
                "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
                .arg(AppTitle.toHtmlEscaped(), Maker.toHtmlEscaped());
        pdf.setDocumentXmpMetadata(xmp.toUtf8());
        RenderToDevice(list, pdf);
    }
    if (!file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void RenderHtml(const TPageList& list, const QString& path) {
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>") +
            HtmlEscape(list.Title.isEmpty() ? AppTitle : list.Title) +
            QStringLiteral("</title>\n<style>\n"
                           "body{background:#808080;margin:0;padding:0.2in}\n"
                           ".page{position:relative;background:#fff;margin:0 auto 0.2in auto;"
                           "overflow:hidden}\n"
                           ".page>*{position:absolute;margin:0;padding:0}\n"
                           ".t{white-space:pre;line-height:1}\n"
                           "</style></head><body>\n");
    for (const TPage& page : list.Pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(In(list.PageWidth), In(list.PageHeight));
        for (const TPageItem& it : page.Items) {
            const double left = std::min(it.X1, it.X2), top = std::min(it.Y1, it.Y2);
            const double w = std::abs(it.X2 - it.X1), h = std::abs(it.Y2 - it.Y1);
            const QString colour = QStringLiteral("#%1").arg(it.Colour, 6, 16, QLatin1Char('0'));
            const double pen = std::max(it.PenWidth, 4.0) / 1000.0;
            switch (it.kind) {
            case TPageItem::Kind::Text: {
                // The baseline sits about four fifths of the font size below
                // the top of the line box.
                const double size = it.Font.Size / 72.0;
                const double y = it.Y1 - size * 0.8;
                QString pos;
                switch (it.Align) {
                case TAlign::Left:
                    pos = QStringLiteral("left:%1").arg(In(it.X1));
                    break;
                case TAlign::Right:
                case TAlign::Decimal:
                    pos = QStringLiteral("right:%1").arg(In(list.PageWidth - it.X1));
                    break;
                case TAlign::Centre:
                    pos = QStringLiteral("left:%1;width:0;display:flex;justify-content:center")
                              .arg(In(it.X1));
                    break;
                }
                const QString family = IsMicr(it.Font)
                                           ? QStringLiteral("monospace")
                                           : QStringLiteral("'%1','%2',sans-serif")
                                                 .arg(it.Font.Name, MappedFontFamily(it.Font.Name));
                html += QStringLiteral("<div class=\"t\" style=\"%1;top:%2;font-family:%3;"
                                       "font-size:%4pt%5%6\">%7</div>\n")
                            .arg(pos, In(y), family, InchText(it.Font.Size),
                                 it.Font.Bold ? QStringLiteral(";font-weight:bold") : QString(),
                                 it.Font.Italic ? QStringLiteral(";font-style:italic") : QString(),
                                 HtmlEscape(it.Text));
                break;
            }
            case TPageItem::Kind::Line:
                if (h < 1e-9)
                    html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;border-top:%4 "
                                           "%5 %6\"></div>\n")
                                .arg(In(left), In(top - pen / 2), In(w), In(pen),
                                     it.Dashed ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                     colour);
                else
                    html += QStringLiteral("<div style=\"left:%1;top:%2;height:%3;border-left:%4 "
                                           "%5 %6\"></div>\n")
                                .arg(In(left - pen / 2), In(top), In(h), In(pen),
                                     it.Dashed ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                     colour);
                break;
            case TPageItem::Kind::Rect:
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;"
                                       "box-sizing:border-box;border:%5 %6 %7\"></div>\n")
                            .arg(In(left - pen / 2), In(top - pen / 2), In(w + pen), In(h + pen),
                                 In(pen),
                                 it.Dashed ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                 colour);
                break;
            case TPageItem::Kind::Ellipse:
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;"
                                       "box-sizing:border-box;border-radius:50%;border:%5 %6 "
                                       "%7\"></div>\n")
                            .arg(In(left - pen / 2), In(top - pen / 2), In(w + pen), In(h + pen),
                                 In(pen),
                                 it.Dashed ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                 colour);
                break;
            case TPageItem::Kind::Fill:
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;"
                                       "background:%5\"></div>\n")
                            .arg(In(left), In(top), In(w), In(h), colour);
                break;
            case TPageItem::Kind::Image:
                html += QStringLiteral("<img style=\"left:%1;top:%2;width:%3;height:%4\" "
                                       "src=\"data:image/png;base64,%5\" alt=\"\">\n")
                            .arg(In(left), In(top), In(w), In(h),
                                 QString::fromLatin1(it.Image.toBase64()));
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");

    QSaveFile file(path);
    const QByteArray bytes = html.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

QStringList RenderPng(const TPageList& list, const QString& stem, double dpi) {
    QStringList written;
    for (int i = 0; i < int(list.Pages.size()); ++i) {
        const QString name = QStringLiteral("%1-%2.png").arg(stem).arg(i + 1);
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || !RenderPageImage(list, i, dpi).save(&file, "PNG") ||
            !file.commit())
            throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(name, file.errorString()));
        written << name;
    }
    return written;
}
