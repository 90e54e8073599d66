#include "reports/render/PrinterJob.h"

#include "checks/TPrinterSettings.h"
#include "reports/PrintJobs.h"
#include "reports/TPageList.h"
#include "reports/render/PageRender.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

struct Source {
    const char* name;
    QPrinter::PaperSource source;
};

// The names of the sources a job can select; the first six are offered when
// the platform names none.
const Source Sources[] = {
    {"Automatically Select", QPrinter::Auto},
    {"Upper Tray", QPrinter::Upper},
    {"Lower Tray", QPrinter::Lower},
    {"Middle Tray", QPrinter::Middle},
    {"Manual Feed", QPrinter::Manual},
    {"Envelope", QPrinter::Envelope},
    {"Manual Envelope Feed", QPrinter::EnvelopeManual},
    {"Tractor Feed", QPrinter::Tractor},
    {"Small Format", QPrinter::SmallFormat},
    {"Large Format", QPrinter::LargeFormat},
    {"Large Capacity", QPrinter::LargeCapacity},
    {"Cassette", QPrinter::Cassette},
    {"Form Source", QPrinter::FormSource},
};
constexpr int FixedSources = 6;

TPrinterProvider& Provider() {
    static TPrinterProvider provider;
    return provider;
}

} // namespace

QStringList PaperSourceNames(const QString& printerName) {
    QStringList names;
#if defined(Q_OS_WIN)
    QPrinter printer;
    printer.setPrinterName(printerName);
    for (QPrinter::PaperSource reported : printer.supportedPaperSources())
        for (const Source& s : Sources)
            if (s.source == reported && !names.contains(QLatin1String(s.name)))
                names << QString::fromLatin1(s.name);
#else
    Q_UNUSED(printerName)
#endif
    if (names.isEmpty())
        for (int i = 0; i < FixedSources; ++i)
            names << QString::fromLatin1(Sources[i].name);
    return names;
}

void SetPrinterSetup(QPrinter& printer, bool applyOrientation) {
    TPrinterSettings s;
    s.LoadFromRegistry();
    if (s.Name.trimmed().isEmpty())
        return;
    // Choosing a printer may reset the paper to the printer's own; the job's
    // paper stays unless the settings name another.
    const QPageLayout layout = printer.pageLayout();
    printer.setPrinterName(s.Name);
    printer.setPageLayout(layout);
    const QPrinterInfo info(printer);
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.name() == s.Paper)
            printer.setPageSize(size);
    for (const Source& source : Sources)
        if (s.Bin == QLatin1String(source.name))
            printer.setPaperSource(source.source);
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

void PreparePrinter(QPrinter& printer, const TPageList& pages, bool applyOrientation) {
    printer.setFullPage(true);
    printer.setPageLayout(JobPageLayout(pages));
    SetPrinterSetup(printer, applyOrientation);
    if (!pages.Title.isEmpty())
        printer.setDocName(pages.Title);
}

int PrintPages(const TPageList& pages, QPrinter& printer,
               const std::function<void(int page, int pages)>& progress) {
    printer.setFullPage(true);
    const std::vector<int> jobs =
        PrintJobCopies(printer.copyCount(), printer.supportsMultipleCopies());
    for (int copies : jobs) {
        printer.setCopyCount(copies);
        RenderToDevice(pages, printer, 1, progress);
    }
    return int(jobs.size());
}

void SetPrinterProvider(TPrinterProvider provider) {
    Provider() = std::move(provider);
}

std::unique_ptr<QPrinter> NewPrinter() {
    if (Provider())
        return Provider()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}
