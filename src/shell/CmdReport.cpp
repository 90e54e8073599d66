// tallyra-cli report: the payroll reports of the "Payroll Report Date/Period
// Description" window, as pages (PDF, HTML, or their texts) and as data (CSV
// rows or JSON), both made from the same rows. Only reads the client file.
#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/StateTable.h"
#include "model/TCompanyRec.h"
#include "reports/PayrollReports.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QDate>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

// The report kind of a name and slot, or nothing for a pair the window
// does not offer.
std::optional<int> KindOf(const QString& name, const QString& slot) {
    // Slots map to 0 to 3 in the order current, month, quarter, year, and each report picks from
    // its own table. For example "journal" with "quarter" is slot 2 and kind 5, and "department"
    // with "year" is kind 12. Roster and state are checked before the slot, so any slot gives them
    // kinds 0 and 8. "detail" refuses slot 0, so the first entry of its table is never returned.
    static const QStringList slots = {QStringLiteral("current"), QStringLiteral("month"),
                                      QStringLiteral("quarter"), QStringLiteral("year")};
    const int s = int(slots.indexOf(slot));
    if (name == QLatin1String("roster"))
        return 0;
    if (name == QLatin1String("state"))
        return 8;
    if (s < 0)
        return std::nullopt;
    if (name == QLatin1String("journal"))
        return std::array{1, 3, 5, 7}[size_t(s)];
    if (name == QLatin1String("department"))
        return std::array{9, 10, 11, 12}[size_t(s)];
    if (name == QLatin1String("detail") && s > 0)
        return std::array{0, 2, 4, 6}[size_t(s)];
    return std::nullopt;
}

} // namespace

// History report names follow the five here; CmdReport hands those to CmdHistoryReport before
// checking this list.
QStringList TCommandLine::ReportNames() {
    return QStringList{QStringLiteral("roster"), QStringLiteral("detail"),
                       QStringLiteral("journal"), QStringLiteral("department"),
                       QStringLiteral("state")} +
           HistoryReportNames();
}

int TCommandLine::WriteReportOutputs(const TReportData& data, const TPageList& pages,
                                     const QString& csv, const QString& pdf, const QString& html,
                                     bool json) {
    // The CSV goes through QSaveFile, so a failed open, write or commit leaves any existing file
    // at that path as it was. The failure is returned before PDF or HTML are written.
    if (!csv.isEmpty()) {
        QSaveFile f(csv);
        if (!f.open(QIODevice::WriteOnly) || f.write(ReportCsv(data)) < 0 || !f.commit())
            return Fail(QStringLiteral("The CSV file %1 could not be written.").arg(csv));
    }
    if (!pdf.isEmpty())
        PageWriter(pages, QStringLiteral("pdf"), pdf);
    if (!html.isEmpty())
        PageWriter(pages, QStringLiteral("html"), html);
    // JSON on standard output takes precedence over the other screen outputs. Page texts are
    // printed only when no file was asked for; otherwise a single line gives the report's name and
    // its page count.
    if (json) {
        m_out << QJsonDocument(ReportJson(data)).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty() && html.isEmpty() && csv.isEmpty()) {
        for (int p = 0; p < int(pages.Pages.size()); ++p)
            m_out << "--- page " << (p + 1) << " of " << pages.Pages.size() << " ---\n"
                  << pages.PageText(p);
    } else {
        m_out << data.Name << ": pages: " << pages.Pages.size() << '\n';
    }
    m_out.flush();
    return 0;
}

int TCommandLine::CmdReport(const QStringList& args) {
    const QString name = args.value(0);
    // History reports parse their own options, so they are dispatched before the option list
    // below.
    if (HistoryReportNames().contains(name))
        return CmdHistoryReport(args);
    if (!ReportNames().contains(name))
        return Usage();
    QString file, slot, date, description, state, pdf, html, csv;
    bool json = false, slotGiven = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--slot"),
                                        [&slot, &slotGiven](const QString& value) {
                                            slot = value;
                                            slotGiven = true;
                                            return QString();
                                        })
                                 .Value(QStringLiteral("--date"), date)
                                 .Value(QStringLiteral("--description"), description)
                                 .Value(QStringLiteral("--state"), state)
                                 .Value(QStringLiteral("--pdf"), pdf)
                                 .Value(QStringLiteral("--html"), html)
                                 .Value(QStringLiteral("--csv"), csv);
    if (const int status = ParseArgs(options, args, 1, file))
        return status;
    if (!slotGiven)
        slot = name == QLatin1String("detail") ? QStringLiteral("year") : QStringLiteral("current");
    else if (name == QLatin1String("roster") || name == QLatin1String("state"))
        return Fail(QStringLiteral("The %1 report has no --slot: it reads %2.")
                        .arg(name, name == QLatin1String("state")
                                       ? QStringLiteral("the quarter-to-date totals")
                                       : QStringLiteral("no totals")));
    const std::optional<int> kind = KindOf(name, slot);
    if (!kind)
        return Fail(name == QLatin1String("detail") && slot == QLatin1String("current")
                        ? QStringLiteral("The detailed report covers month, quarter or year to "
                                         "date: --slot month|quarter|year.")
                        : QStringLiteral("\"%1\" is not a slot: --slot current|month|quarter|year.")
                              .arg(slot));
    TReportRequest request;
    request.Kind = *kind;
    // Without --date the report date is today, written MM/dd/yyyy.
    request.Date =
        date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) : date;
    // The length is checked even for reports that later drop the description.
    if (description.size() > MaxPeriodDescription)
        return Fail(QStringLiteral("The period description has more than %1 characters.")
                        .arg(MaxPeriodDescription));
    request.Description = description;
    // This is only a warning: the command goes on, and the date and description are replaced by
    // the company's pay date once the file is open.
    if (ReportUsesPayDate(request.Kind) && (!date.isEmpty() || !description.isEmpty()))
        m_err << "The current-period reports print the pay date of the pay period; --date and "
                 "--description are left out.\n";
    if (name == QLatin1String("state")) {
        if (state.isEmpty())
            return Fail(QStringLiteral("Select state to which this report applies: --state XX."));
        // The code is looked up upper-cased. StateNumber is one more than the index, so the first
        // state in the table is 1.
        const int index = StateIndex(state.toUpper());
        if (index < 0 || index >= StateCount)
            return Fail(QStringLiteral("\"%1\" is not a state code.").arg(state));
        request.StateNumber = index + 1;
    } else if (!state.isEmpty()) {
        return Usage();
    }
    // Pay-date reports skip this check because their date is taken from the company record later.
    if (!ReportUsesPayDate(request.Kind) && !IsValidDate(request.Date))
        return Fail(QStringLiteral("The report date is invalid"));
    // Both writers are checked before the file is opened, so a missing one fails without touching
    // it.
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("html"), !html.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Closing posts the working records; they go back as they were read.
    const TCloseUnchanged close{dm, dm.Company};
    // The report reads the copy of the company record taken when the file was opened, the same one
    // restored on close.
    const TCompanyRec& company = close.company;

    if (ReportUsesPayDate(request.Kind)) {
        request.Date = company.get(Co::PayDate);
        request.Description.clear();
    }
    const TReportData data = BuildReport(dm, request);
    // Build messages go to standard error first, keeping them apart from pages or JSON on standard
    // output.
    for (const QString& message : data.Messages)
        m_err << Readable(message) << '\n';
    m_err.flush();

    TPageList pages;
    PrintReport(data, company, request, pages);
    return WriteReportOutputs(data, pages, csv, pdf, html, json);
}
