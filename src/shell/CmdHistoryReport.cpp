// tallyra-cli report register|custom|labels|prior-statements|individual:
// the reports over the saved pay periods, and the employee labels. Only
// reads the client file.
#include "common/Exceptions.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/HistoryReports.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QTextStream>

#include <optional>

namespace {

// A saved period's number as typed, or nothing for what is not a whole number.
std::optional<int> PeriodArg(const QString& text) {
    bool ok = false;
    const int k = text.toInt(&ok);
    return ok ? std::optional<int>(k) : std::nullopt;
}

} // namespace

QStringList TCommandLine::HistoryReportNames() {
    return {QStringLiteral("register"), QStringLiteral("custom"), QStringLiteral("labels"),
            QStringLiteral("prior-statements"), QStringLiteral("individual")};
}

int TCommandLine::CmdHistoryReport(const QStringList& args) {
    const QString name = args.value(0);
    QString file, from, to, period, employee, layout, description, reportName, pdf, html, csv;
    bool json = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--from"), from)
                                 .Value(QStringLiteral("--to"), to)
                                 .Value(QStringLiteral("--period"), period)
                                 .Value(QStringLiteral("--employee"), employee)
                                 .Value(QStringLiteral("--layout"), layout)
                                 .Value(QStringLiteral("--description"), description)
                                 .Value(QStringLiteral("--name"), reportName)
                                 .Value(QStringLiteral("--pdf"), pdf)
                                 .Value(QStringLiteral("--html"), html)
                                 .Value(QStringLiteral("--csv"), csv);
    if (const int status = ParseArgs(options, args, 1, file))
        return status;

    // Which options each report takes, and its layouts (the first is the default).
    struct Shape {
        const char* name;
        bool range, period, employee, description, reportName;
        QStringList layouts;
    };
    const Shape shapes[] = {
        {"register", true, false, false, true, false, {}},
        {"custom",
         true,
         false,
         false,
         true,
         true,
         {QStringLiteral("standard"), QStringLiteral("journal")}},
        {"prior-statements",
         false,
         true,
         false,
         false,
         false,
         {QStringLiteral("standard"), QStringLiteral("condensed"), QStringLiteral("journal")}},
        {"individual",
         true,
         false,
         true,
         false,
         false,
         {QStringLiteral("statement"), QStringLiteral("journal")}},
        {"labels", false, false, false, false, false, {}},
    };
    const Shape& shape = *std::find_if(std::begin(shapes), std::end(shapes), [&](const Shape& s) {
        return name == QLatin1String(s.name);
    });
    auto refuseOption = [&](const char* option) {
        return Fail(QStringLiteral("The %1 report takes no %2.").arg(name, QLatin1String(option)));
    };
    if (!shape.range && (!from.isEmpty() || !to.isEmpty()))
        return refuseOption(!from.isEmpty() ? "--from" : "--to");
    if (!shape.period && !period.isEmpty())
        return refuseOption("--period");
    if (!shape.employee && !employee.isEmpty())
        return refuseOption("--employee");
    if (!shape.description && !description.isEmpty())
        return refuseOption("--description");
    if (!shape.reportName && !reportName.isEmpty())
        return refuseOption("--name");
    if (shape.layouts.isEmpty() && !layout.isEmpty())
        return refuseOption("--layout");
    if (layout.isEmpty() && !shape.layouts.isEmpty())
        layout = shape.layouts.first();
    if (!shape.layouts.isEmpty() && !shape.layouts.contains(layout))
        return Fail(QStringLiteral("\"%1\" is not a layout of the %2 report: --layout %3.")
                        .arg(layout, name, shape.layouts.join(QLatin1Char('|'))));
    const int longest = name == QLatin1String("custom") ? MaxCustomText : MaxRegisterDescription;
    if (description.size() > longest)
        return Fail(
            QStringLiteral("The period description has more than %1 characters.").arg(longest));
    if (reportName.size() > MaxCustomText)
        return Fail(
            QStringLiteral("The report name has more than %1 characters.").arg(MaxCustomText));
    if (shape.employee && employee.isEmpty())
        return Fail(QStringLiteral("Choose the employee by number: --employee N."));
    const bool statements =
        name == QLatin1String("individual") && layout == QLatin1String("statement");
    if (statements && !from.isEmpty() && from != QLatin1String("1"))
        return Fail(QStringLiteral("The earnings statements start with the first saved pay "
                                   "period; --from is for --layout journal."));
    std::optional<int> fromK, toK, periodK, employeeNum;
    for (auto [text, out, option] :
         {std::tuple{&from, &fromK, "--from"}, std::tuple{&to, &toK, "--to"},
          std::tuple{&period, &periodK, "--period"},
          std::tuple{&employee, &employeeNum, "--employee"}})
        if (!text->isEmpty() && !(*out = PeriodArg(*text)))
            return Fail(QStringLiteral("%1 takes a whole number, not \"%2\".")
                            .arg(QLatin1String(option), *text));
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("html"), !html.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Closing posts the working records; they go back as they were read.
    const TCloseUnchanged close{dm, dm.Company};
    const TCompanyRec& company = close.company;

    const int count = company.get(Co::PPPCount);
    THistoryRequest request;
    request.From = fromK.value_or(1);
    request.To = toK.value_or(periodK.value_or(count));
    request.Description = description;
    request.Name = reportName;
    if (name == QLatin1String("register")) {
        request.Report = THistoryReport::Register;
    } else if (name == QLatin1String("custom")) {
        request.Report = layout == QLatin1String("journal") ? THistoryReport::CustomJournal
                                                            : THistoryReport::Custom;
    } else if (name == QLatin1String("prior-statements")) {
        request.Report = layout == QLatin1String("journal")     ? THistoryReport::PriorJournal
                         : layout == QLatin1String("condensed") ? THistoryReport::PriorCondensed
                                                                : THistoryReport::PriorStatements;
        request.From = request.To;
    } else if (name == QLatin1String("individual")) {
        request.Report =
            statements ? THistoryReport::IndividualStatements : THistoryReport::IndividualJournal;
        // The employee by its number, as the lists and forms show it.
        int record = 0, n = 0;
        const TEmployeeRec current = dm.Employee;
        dm.RSEmployee.RootRec();
        for (int i = 0, c = dm.RSEmployee.RecordCount(); i < c; ++i) {
            dm.RSEmployee.NextRec();
            ++n;
            if (!record && dm.Employee.get(Emp::EmployeeNum) == *employeeNum)
                record = n;
        }
        dm.RSEmployee.PopRec();
        dm.Employee = current;
        if (!record)
            return Fail(QStringLiteral("There is no employee number %1.").arg(*employeeNum));
        request.EmployeeRecord = record;
    } else {
        request.Report = THistoryReport::Labels;
    }

    TReportData data;
    TPageList pages;
    try {
        data = BuildHistoryReport(dm, request);
        PrintHistoryReport(dm, data, request, pages);
    } catch (const EPayrollException& e) {
        return Fail(Readable(e.message()));
    }
    return WriteReportOutputs(data, pages, csv, pdf, html, json);
}
