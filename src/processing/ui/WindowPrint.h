#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The prior period windows print a picture of themselves: what the window
// shows above its button row, scaled to fit the page.

// The window's picture from its top down to `height` pixels.
QImage WindowPicture(QWidget& window, int height);

// Paints the picture on one page, as large as the page allows without
// distorting it, at the top and centred. False when the device cannot be
// painted on.
bool PrintPicture(const QImage& picture, QPagedPaintDevice& device);

// Asks the operator to ready the printer and, on OK, prints the window's
// picture down to `height`. Tells the operator when the printer fails.
void PrintWindow(QWidget& window, int height);

// Where PrintWindow prints; the system's default printer unless a test
// prints into a file instead.
using TPrinterProvider = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterProvider(TPrinterProvider provider);
