#include "reports/PageLimits.h"

namespace {

quint32 BigEndian(const QByteArray& b, int at) {
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 |
           quint32(quint8(b[at + 2])) << 8 | quint32(quint8(b[at + 3]));
}

} // namespace

QString PngProblem(const QByteArray& png) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the IHDR chunk: length 13, type, width, height.
    if (png.size() < 24 || !png.startsWith(signature) || BigEndian(png, 8) != 13 ||
        png.mid(12, 4) != "IHDR")
        return QStringLiteral("the picture is not a PNG image");
    if (png.size() > PageLimits::MaxImageBytes)
        return QStringLiteral("the picture is larger than %1 MB")
            .arg(PageLimits::MaxImageBytes >> 20);
    const quint32 width = BigEndian(png, 16), height = BigEndian(png, 20);
    if (width == 0 || height == 0 || width > quint32(PageLimits::MaxImageSide) ||
        height > quint32(PageLimits::MaxImageSide) ||
        qint64(width) * height > PageLimits::MaxImagePixels)
        return QStringLiteral("the picture's %1 x %2 pixels are more than a page may hold")
            .arg(width)
            .arg(height);
    return QString();
}
