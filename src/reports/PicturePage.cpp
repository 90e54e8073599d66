#include "reports/PicturePage.h"

#include "reports/TReportCanvas.h"

#include <algorithm>

TPageList PicturePage(const QByteArray& png, int pixelWidth, int pixelHeight, double pageWidth,
                      double pageHeight) {
    constexpr double Margin = 0.25;
    TPageList list;
    TReportCanvas canvas(list);
    canvas.SetPageSize(pageWidth, pageHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return list;
    const double room = pageWidth - 2 * Margin, tall = pageHeight - 2 * Margin;
    const double scale = std::min(room / pixelWidth, tall / pixelHeight);
    const double w = pixelWidth * scale, h = pixelHeight * scale;
    const double left = (pageWidth - w) / 2;
    canvas.Image(left, Margin, left + w, Margin + h, png);
    return list;
}
