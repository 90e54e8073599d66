// tallyra-cli print: the checks or earnings statements of the processed
// payroll, or one employee's Form W-4, as the print commands of the window
// build them, written as PDF, HTML, pictures or a snapshot. The client file
// is left as it was.
#include "calc/W4Form.h"
#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "common/Exceptions.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/NoNetPay.h"
#include "reports/RptEarnStmt.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QTextStream>

// The one page writer that the print, report, W-2 and W-3 commands in these files call for their
// PDF and HTML pages; it is a static member, so all of them share it.
TCommandLine::TPageWriter TCommandLine::PageWriter;

int TCommandLine::CmdPrint(const QStringList& args) {
    const QString what = args.value(0);
    // The first word picks the output: "checks", "statements" or "w4". Anything else, or nothing,
    // is a usage error before any option is read.
    const bool w4 = what == QStringLiteral("w4");
    if (what != QStringLiteral("checks") && what != QStringLiteral("statements") && !w4)
        return Usage();
    QString file;
    bool condensed = false;
    int employee = -1;
    std::vector<std::pair<QString, QString>> outputs; // format, path
    bool noAdvice = false;
    TCmdArgs options;
    // A W-4 takes only --employee, and the other two take only --condensed and --no-advice. A
    // switch of the other kind is therefore an unknown option and ends in usage.
    if (w4)
        options.Value(QStringLiteral("--employee"), EmployeeNumberInto(employee));
    else
        options.Switch(QStringLiteral("--condensed"), condensed)
            .Switch(QStringLiteral("--no-advice"), noAdvice);
    // Each format option may repeat, and each use adds one (format, path) pair. So "--pdf a.pdf
    // --png b.png --pdf c.pdf" writes three outputs in that order; the taker never refuses a path.
    for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("html"),
                                  QStringLiteral("ndr"), QStringLiteral("png")})
        options.Value(QStringLiteral("--") + format, [&outputs, format](const QString& path) {
            outputs.emplace_back(format, path);
            return QString();
        });
    if (const int status = ParseArgs(options, args, 1, file))
        return status;
    // employee stays -1 only when --employee was not given, since its taker refuses negative
    // numbers.
    if (w4 && employee < 0)
        return Usage();
    const bool advice = !noAdvice;
    // Writers are checked before the client file is opened, so a missing one fails without reading
    // anything. Snapshots are saved by the page list itself and need no writer.
    for (const auto& [format, path] : outputs)
        if (format != QStringLiteral("ndr"))
            if (const int status = CheckPageWriter(format, true))
                return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Printing generated checks sets the check positions in the company
    // record; the command leaves the file as it found it.
    const TCloseUnchanged close{dm, dm.Company};

    TPageList pages;
    int printed = 0;
    QStringList voided;
    if (w4) {
        pages.Title = W4FormTitle;
        bool found = false;
        // Starting from the root, each NextRec moves the record set one employee on. The loop
        // stops on the first match, leaving that employee in dm.Employee for the form below.
        dm.RSEmployee.RootRec();
        for (int i = 0, n = dm.RSEmployee.RecordCount(); i < n && !found; ++i) {
            dm.RSEmployee.NextRec();
            found = dm.Employee.get(Emp::EmployeeNum) == employee;
        }
        if (!found)
            return Fail(
                QStringLiteral("There is no employee number %1 in %2.").arg(employee).arg(file));
        // The screen's Print checks the form first, with the same messages.
        const TW4Entries entries = W4FromEmployee(dm.Employee);
        if (const auto problem = FirstW4Problem(entries))
            return Fail(problem->message);
        PrintW4Form(pages, entries, dm.Company);
        printed = 1;
    } else if (what == QStringLiteral("checks")) {
        pages.Title = CheckReportTitle;
        // The print positions are only required when the company's GenerateChk is off.
        if (!dm.Company.get(Co::GenerateChk) && !CheckSetupComplete(dm.Company))
            return Fail(QStringLiteral("The check printing setup is not complete: enter the "
                                       "required print positions first."));
        printed = PrintChecks(dm, pages, advice);
        voided = NoNetPayEmployees(dm);
    } else {
        pages.Title = EarningsStatementTitle;
        printed = PrintEarningsStatements(
            dm, pages, condensed ? TStatementLayout::Condensed : TStatementLayout::Standard);
    }
    // The W-4 branch always sets 1, so this can only fail for checks and statements.
    if (printed == 0)
        return Fail(QStringLiteral("There are no processed employees to print."));

    for (const auto& [format, path] : outputs) {
        if (format == QStringLiteral("ndr"))
            pages.SaveSnapshot(path);
        else
            PageWriter(pages, format, path);
    }
    // Without any output option the pages go to standard output as text, each headed like "---
    // page 2 of 3 ---".
    if (outputs.empty()) {
        for (int p = 0; p < int(pages.Pages.size()); ++p)
            m_out << "--- page " << (p + 1) << " of " << pages.Pages.size() << " ---\n"
                  << pages.PageText(p);
    } else {
        m_out << (w4                                 ? "Forms W-4: "
                  : what == QStringLiteral("checks") ? "Checks: "
                                                     : "Statements: ")
              << printed << ", pages: " << pages.Pages.size() << '\n';
    }
    // Only the checks branch fills voided; its names follow the output in either mode.
    for (const QString& name : voided)
        m_out << "Void check (net pay zero or less): " << name << '\n';
    m_out.flush();
    return 0;
}
