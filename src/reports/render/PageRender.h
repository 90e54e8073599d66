#pragma once

#include "reports/TPageList.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

// The renderers of the page list. Every one draws through PaintPage, so the
// preview, the printer, the PDF and the pictures show the same thing.

// The family the page's font name is drawn with: the Windows faces the forms
// ask for map to their metric-compatible Liberation faces.
QString MappedFontFamily(const QString& name);

// The paper of a job: its page list's size, turned to landscape when the
// list is wider than high, without margins.
QPageLayout JobPageLayout(const TPageList& list);

// Draws one page with the painter on a device of `dpi` dots per inch, the
// page's top-left corner at the painter's origin.
void PaintPage(QPainter& painter, const TPage& page, double dpi);

// Whether a page of the list can be drawn as a picture at `dpi` within the
// memory the renderers allow themselves.
bool PageImageFits(const TPageList& list, double dpi);
// The page as a picture, white behind, at `dpi`. Throws EPrintException
// when it would not fit (PageImageFits).
QImage RenderPageImage(const TPageList& list, int page, double dpi);

// Writes every page to one PDF file, atomically: the file is replaced only
// when all of it was written. Throws EInOutError naming the file.
void RenderPdf(const TPageList& list, const QString& path);

// Writes the pages as one HTML file of positioned boxes, atomically.
void RenderHtml(const TPageList& list, const QString& path);

// Writes one PNG per page: `stem` followed by "-1.png", "-2.png" and so on.
// Returns the file names written.
QStringList RenderPng(const TPageList& list, const QString& stem, double dpi = 100);

// Told before each page is drawn: the page (from 1) and the number of pages.
using TPageProgress = std::function<void(int page, int pages)>;

// Sends the pages to a paged device (a printer or a PDF writer) that is
// already set up, one device page per page.
void RenderToDevice(const TPageList& list, QPagedPaintDevice& device, int copies = 1,
                    const TPageProgress& progress = {});
