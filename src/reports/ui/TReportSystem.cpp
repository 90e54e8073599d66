#include "reports/ui/TReportSystem.h"

#include "checks/TPrinterSettings.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "reports/render/PageRender.h"
#include "reports/render/PrinterJob.h"
#include "reports/ui/TFrmPreview.h"
#include "reports/ui/TFrmReportSetup.h"
#include "reports/ui/TFrmReportStatus.h"

#include <QFileInfo>
#include <QPrinter>

std::function<std::optional<TReportSetup>(const TReportSystem&, const TReportSetup&)>
    TReportSystem::AskSetup;
std::function<void(const TReportSystem&, const TPageList&)> TReportSystem::ShowPreview;

TReportSystem::TReportSystem(const QString& title, const QString& windowStem)
    : Title(title), SetupTitle(windowStem + QStringLiteral(" Setup")),
      StatusTitle(windowStem + QStringLiteral(" Status")),
      PreviewTitle(windowStem + QStringLiteral(" Preview")) {}

TReportSetup TReportSystem::InitialSetup() const {
    TReportSetup setup;
    setup.Destination = DefaultDestination;
    TPrinterSettings saved;
    saved.LoadFromRegistry();
    setup.Copies = std::max(saved.Copies, 1);
    setup.Collate = saved.Collate;
    setup.Duplex = saved.Duplex;
    return setup;
}

bool TReportSystem::Execute(QWidget* parent, const TPrintRoutine& print) {
    TReportSetup setup = InitialSetup();
    if (ShowSetup) {
        std::optional<TReportSetup> answer;
        if (AskSetup) {
            answer = AskSetup(*this, setup);
        } else {
            TFrmReportSetup window(*this, setup, parent);
            if (window.exec() == QDialog::Accepted)
                answer = window.Setup();
        }
        if (!answer)
            return false;
        setup = *answer;
    }
    m_setup = setup;

    TPageList pages;
    pages.Title = Title;
    try {
        TFrmReportStatus status(StatusTitle, parent);
        status.SetStatus(QStringLiteral("Generating the report..."));
        BusyCursor busy;
        if (!print(pages))
            return false;
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
        return false;
    }
    return Output(parent, pages);
}

bool TReportSystem::Execute(QWidget* parent, const TPageList& pages) {
    return Execute(parent, [&pages](TPageList& out) {
        const QString title = out.Title;
        out = pages;
        if (out.Title.isEmpty())
            out.Title = title;
        return true;
    });
}

bool TReportSystem::Output(QWidget* parent, const TPageList& pages) {
    switch (m_setup.Destination) {
    case TReportDestination::Preview: {
        if (ShowPreview) {
            ShowPreview(*this, pages);
            return true;
        }
        TFrmPreview::Options options;
        options.AllowPrint = AllowPrint;
        options.AllowSave = AllowSave;
        options.ApplyOrientation = ApplyOrientation;
        options.Caption = PreviewTitle;
        TFrmPreview preview(pages, options, parent);
        preview.exec();
        return true;
    }
    case TReportDestination::Printer:
        return PrintToPrinter(parent, pages);
    case TReportDestination::File:
        return WriteFile(pages);
    }
    return false;
}

bool TReportSystem::PrintToPrinter(QWidget* parent, const TPageList& pages) {
    const std::unique_ptr<QPrinter> printer = NewPrinter();
    if (!printer) {
        ShowMessageBox(QStringLiteral("The report could not be printed: the printer is not "
                                      "available."));
        return false;
    }
    PreparePrinter(*printer, pages, ApplyOrientation);
    if (ShowSetup) {
        printer->setCopyCount(m_setup.Copies);
        printer->setCollateCopies(m_setup.Collate);
        printer->setDuplex(m_setup.Duplex == 1   ? QPrinter::DuplexShortSide
                           : m_setup.Duplex == 2 ? QPrinter::DuplexLongSide
                                                 : QPrinter::DuplexNone);
    }
    try {
        TFrmReportStatus status(StatusTitle, parent);
        BusyCursor busy;
        PrintPages(pages, *printer, [&status](int page, int count) {
            status.SetStatus(QStringLiteral("Printing page %1 of %2").arg(page).arg(count));
        });
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
        return false;
    }
    return true;
}

bool TReportSystem::WriteFile(const TPageList& pages) {
    const QString& file = m_setup.FileName;
    const QString suffix = QFileInfo(file).suffix().toLower();
    try {
        if (suffix == QLatin1String("pdf"))
            RenderPdf(pages, file);
        else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
            RenderHtml(pages, file);
        else if (suffix == QLatin1String("ndr"))
            pages.SaveSnapshot(file);
        else
            throw EInOutError(QStringLiteral("Cannot write %1: the name must end in .pdf, .html "
                                             "or .ndr.")
                                  .arg(file));
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
        return false;
    }
    return true;
}
