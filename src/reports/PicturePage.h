#pragma once

#include "reports/TPageList.h"

// One page holding a picture (PNG bytes of `pixelWidth` by `pixelHeight`
// pixels) as large as the sheet allows inside a quarter-inch margin, without
// distorting it, at the top and centred: the window prints.
TPageList PicturePage(const QByteArray& png, int pixelWidth, int pixelHeight, double pageWidth,
                      double pageHeight);
