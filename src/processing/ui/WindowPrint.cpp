#include "processing/ui/WindowPrint.h"

#include "checks/TPrinterSettings.h"
#include "common/Messages.h"
#include "reports/PageLimits.h"
#include "reports/PicturePage.h"
#include "reports/ui/TReportSystem.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

#include <cmath>

QImage WindowPicture(QWidget& window, int height) {
    return window.grab(QRect(0, 0, window.width(), std::min(height, window.height()))).toImage();
}

TPageList WindowPicturePage(const QImage& picture) {
    QImage image = picture;
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels > PageLimits::MaxImagePixels || image.width() > PageLimits::MaxImageSide ||
        image.height() > PageLimits::MaxImageSide) {
        const double shrink =
            std::min({std::sqrt(double(PageLimits::MaxImagePixels) / double(pixels)),
                      double(PageLimits::MaxImageSide) / image.width(),
                      double(PageLimits::MaxImageSide) / image.height()});
        image = image.scaled(int(image.width() * shrink), int(image.height() * shrink),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TPrinterSettings saved;
    saved.LoadFromRegistry();
    const bool landscape = !saved.Name.trimmed().isEmpty() && saved.Orientation == 1;
    return PicturePage(png, image.width(), image.height(), landscape ? 11 : 8.5,
                       landscape ? 8.5 : 11);
}

void PrintWindow(QWidget& window, int height) {
    if (ShowMessageBox(QStringLiteral("Make sure your printer is on line and loaded with paper."),
                       QString(), {MsgButtons::OkCancel, MsgIcon::Information, MsgResult::Ok}) !=
        MsgResult::Ok)
        return;
    const QImage picture = WindowPicture(window, height);
    TReportSystem print(window.windowTitle(), window.windowTitle());
    print.ShowSetup = false;
    print.DefaultDestination = TReportDestination::Printer;
    print.Execute(&window, WindowPicturePage(picture));
}
