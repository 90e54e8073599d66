#include "processing/ui/WindowPrint.h"

#include "common/Messages.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace {

TPrinterProvider& Provider() {
    static TPrinterProvider provider;
    return provider;
}

} // namespace

void SetPrinterProvider(TPrinterProvider provider) {
    Provider() = std::move(provider);
}

QImage WindowPicture(QWidget& window, int height) {
    return window.grab(QRect(0, 0, window.width(), std::min(height, window.height()))).toImage();
}

bool PrintPicture(const QImage& picture, QPagedPaintDevice& device) {
    QPainter painter;
    if (picture.isNull() || !painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - size.width()) / 2, page.y(), size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end();
}

void PrintWindow(QWidget& window, int height) {
    if (ShowMessageBox(QStringLiteral("Make sure your printer is on line and loaded with paper."),
                       QString(), {MsgButtons::OkCancel, MsgIcon::Information, MsgResult::Ok}) !=
        MsgResult::Ok)
        return;
    const QImage picture = WindowPicture(window, height);
    std::unique_ptr<QPrinter> printer =
        Provider() ? Provider()() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer || !PrintPicture(picture, *printer))
        ShowMessageBox(QStringLiteral("The window could not be printed: the printer is not "
                                      "available."));
}
