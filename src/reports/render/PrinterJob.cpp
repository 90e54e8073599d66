#include "reports/render/PrinterJob.h"

#include "checks/TPrinterSettings.h"
#include "reports/PrintJobs.h"
#include "reports/TPageList.h"
#include "reports/render/PageRender.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

void SetPrinterSetup(QPrinter& printer, bool applyOrientation) {
    TPrinterSettings s;
    s.LoadFromRegistry();
    if (s.Name.trimmed().isEmpty())
        return;
    printer.setPrinterName(s.Name);
    const QPrinterInfo info(printer);
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.name() == s.Paper)
            printer.setPageSize(size);
    // The source names the printer setup screen offers.
    const std::pair<const char*, QPrinter::PaperSource> sources[] = {
        {"Automatically Select", QPrinter::Auto}, {"Upper Tray", QPrinter::Upper},
        {"Lower Tray", QPrinter::Lower},          {"Middle Tray", QPrinter::Middle},
        {"Manual Feed", QPrinter::Manual},        {"Envelope", QPrinter::Envelope}};
    for (const auto& [name, source] : sources)
        if (s.Bin == QLatin1String(name))
            printer.setPaperSource(source);
    if (applyOrientation)
        printer.setPageOrientation(s.Orientation == 1 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    printer.setCollateCopies(s.Collate);
    if (info.supportedDuplexModes().size() > 1)
        printer.setDuplex(s.Duplex == 1   ? QPrinter::DuplexShortSide
                          : s.Duplex == 2 ? QPrinter::DuplexLongSide
                                          : QPrinter::DuplexNone);
    printer.setCopyCount(std::max(s.Copies, 1));
}

int PrintPages(const TPageList& pages, QPrinter& printer) {
    printer.setFullPage(true);
    if (!pages.Title.isEmpty())
        printer.setDocName(pages.Title);
    const std::vector<int> jobs =
        PrintJobCopies(printer.copyCount(), printer.supportsMultipleCopies());
    for (int copies : jobs) {
        printer.setCopyCount(copies);
        RenderToDevice(pages, printer);
    }
    return int(jobs.size());
}
