#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class TPageList;

// The paper sources a printer offers, by the names the printer setup screen
// shows and stores: those the platform reports where it names them, else
// automatic selection and the five trays every print job can ask for.
QStringList PaperSourceNames(const QString& printer);

// Applies the stored printer settings to a print job: nothing when no
// printer is named (the system default stays); otherwise the printer, its
// paper size and source by name, the orientation when asked, collation and
// two-sided printing where the printer supports them, and the copies.
void SetPrinterSetup(QPrinter& printer, bool applyOrientation);

// Makes a printer ready for the page list: the whole sheet as the drawing
// area, the list's paper size and orientation, then the stored settings
// (their orientation only with `applyOrientation`, so a job laid out in
// landscape keeps its orientation unless the setup asks for the stored one).
void PreparePrinter(QPrinter& printer, const TPageList& pages, bool applyOrientation);

// Sends the pages to the printer with its copy count: in one job when the
// printer makes copies itself, else once per copy, each a single copy.
// Returns the number of jobs sent. Throws EPrintException when the printer
// cannot be started.
// `progress` is told before each page is drawn.
int PrintPages(const TPageList& pages, QPrinter& printer,
               const std::function<void(int page, int pages)>& progress = {});

// Where print jobs go: a new printer for the system's default printer, or
// what a test provides instead (a PDF file, or nothing for a printer that
// is not available). Returns null when there is no printer.
using TPrinterProvider = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterProvider(TPrinterProvider provider);
std::unique_ptr<QPrinter> NewPrinter();
