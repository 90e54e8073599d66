#pragma once

#include "reports/TPageList.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class TReportDestination { Preview, Printer, File };

// What the setup window asks before a report runs.
struct TReportSetup {
    TReportDestination Destination = TReportDestination::Preview;
    int Copies = 1;
    bool Collate = false;
    int Duplex = 0; // as the printer settings: 0 none, 1 short edge, 2 long edge
    // For the File destination: a saved report (.ndr), PDF (.pdf) or HTML
    // (.html), by the name's extension.
    QString FileName;
};

// The one way the program prints: a screen owns one report system per kind
// of output and runs it with its print routine. Running shows the setup
// window (destination, copies, collation, two-sided printing), builds the
// pages with the print routine while the status window is up, and then
// opens the preview, prints with the saved printer settings or writes the
// file.
class TReportSystem {
public:
    TReportSystem() = default;
    // The printer job title, and the stem of the setup, status and preview
    // window titles (the stem followed by " Setup", " Status", " Preview").
    TReportSystem(const QString& title, const QString& windowStem);

    QString Title;
    QString SetupTitle, StatusTitle, PreviewTitle;
    // The saved printer settings are applied with their orientation (most
    // outputs) or without it (reports laid out in landscape).
    bool ApplyOrientation = true;
    // Printing, exporting and saving from the preview.
    bool AllowPrint = true;
    bool AllowSave = true;
    // Destinations the setup window offers besides the preview.
    bool OfferPrinter = true;
    bool OfferFile = true;
    TReportDestination DefaultDestination = TReportDestination::Preview;
    // Without the setup window the report goes straight to the default
    // destination (window pictures to the printer).
    bool ShowSetup = true;

    // The print routine: fills the page list (titled already) and returns
    // false when there is nothing to put out, having told the operator why.
    using TPrintRoutine = std::function<bool(TPageList&)>;

    // Runs the report. False when the operator cancelled, nothing was to be
    // put out, or a failure was shown to the operator.
    bool Execute(QWidget* parent, const TPrintRoutine& print);
    // Runs the report on pages built already.
    bool Execute(QWidget* parent, const TPageList& pages);

    // The setup the last run used.
    const TReportSetup& Setup() const { return m_setup; }
    // The setup the window starts with: the default destination and the
    // saved copies, collation and two-sided printing.
    TReportSetup InitialSetup() const;

    // Where the setup window and the preview are shown; tests and the
    // screenshot mode answer here instead of opening modal windows.
    static std::function<std::optional<TReportSetup>(const TReportSystem&, const TReportSetup&)>
        AskSetup;
    static std::function<void(const TReportSystem&, const TPageList&)> ShowPreview;

private:
    bool Output(QWidget* parent, const TPageList& pages);
    bool PrintToPrinter(QWidget* parent, const TPageList& pages);
    bool WriteFile(const TPageList& pages);

    TReportSetup m_setup;
};
