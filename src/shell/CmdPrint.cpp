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
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QTextStream>

TCommandLine::TPageWriter TCommandLine::PageWriter;

int TCommandLine::CmdPrint(const QStringList& args) {
    const QString what = args.value(0);
    const bool w4 = what == QStringLiteral("w4");
    if (what != QStringLiteral("checks") && what != QStringLiteral("statements") && !w4)
        return Usage();
    QString file;
    bool condensed = false, advice = true;
    int employee = -1;
    std::vector<std::pair<QString, QString>> outputs; // format, path
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--condensed") && !w4)
            condensed = true;
        else if (a == QStringLiteral("--no-advice") && !w4)
            advice = false;
        else if (a == QStringLiteral("--employee") && w4 && i + 1 < args.size()) {
            bool ok = false;
            employee = args[++i].toInt(&ok);
            if (!ok || employee < 0)
                return Fail(QStringLiteral("\"%1\" is not an employee number").arg(args[i]));
        } else if ((a == QStringLiteral("--pdf") || a == QStringLiteral("--html") ||
                    a == QStringLiteral("--ndr") || a == QStringLiteral("--png")) &&
                   i + 1 < args.size())
            outputs.emplace_back(a.mid(2), args[++i]);
        else if (file.isEmpty() && !a.startsWith(QStringLiteral("--")))
            file = a;
        else
            return Usage();
    }
    if (file.isEmpty() || (w4 && employee < 0))
        return Usage();
    for (const auto& [format, path] : outputs)
        if (format != QStringLiteral("ndr") && !PageWriter)
            return Fail(QStringLiteral("This build cannot write %1 files.").arg(format.toUpper()));
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Printing generated checks sets the check positions in the company
    // record; the command leaves the file as it found it.
    const TCompanyRec company = dm.Company;
    struct Close {
        TFrmDataModule& dm;
        const TCompanyRec& company;
        ~Close() {
            dm.Company = company;
            // Nothing was changed, so closing has nothing to save; a
            // destructor must not throw in any case.
            try {
                dm.CloseClientFile();
            } catch (const EPayrollException&) {
            }
        }
    } close{dm, company};

    TPageList pages;
    int printed = 0;
    QStringList voided;
    if (w4) {
        pages.Title = W4FormTitle;
        bool found = false;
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
    if (printed == 0)
        return Fail(QStringLiteral("There are no processed employees to print."));

    for (const auto& [format, path] : outputs) {
        if (format == QStringLiteral("ndr"))
            pages.SaveSnapshot(path);
        else
            PageWriter(pages, format, path);
    }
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
    for (const QString& name : voided)
        m_out << "Void check (net pay zero or less): " << name << '\n';
    m_out.flush();
    return 0;
}
