#pragma once

#include <QImage>

class QWidget;
class TPageList;

// The prior period windows print a picture of themselves: what the window
// shows above its button row, scaled to fit the page.

// The window's picture from its top down to `height` pixels.
QImage WindowPicture(QWidget& window, int height);

// The picture as a page on the sheet of the saved printer settings (turned
// to landscape when they say so), made small enough for a page to hold.
TPageList WindowPicturePage(const QImage& picture);

// Asks the operator to ready the printer and, on OK, prints the window's
// picture down to `height` through the report system, with the saved
// printer settings. Tells the operator when the printer fails.
void PrintWindow(QWidget& window, int height);
