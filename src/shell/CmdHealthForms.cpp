// tallyra-cli form 1095c: the Forms 1095-C as the 1095-C window shows each
// employee's, with what its check says on leaving the employee; as JSON or
// text, and as a PDF worksheet. The client file is only read.
#include "common/Messages.h"
#include "forms/Form1094C.h"
#include "forms/Form1095C.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <vector>

namespace {

struct TEmployeeForm {
    TEmployeeRec Employee;
    TForm1095C Form;
    std::optional<QString> Problem;
};

bool IsBlankColumn(const TForm1095C& f, int column) {
    return f.Box14[column].trimmed().isEmpty() && f.Box15[column] == 0 &&
           f.Box16[column].trimmed().isEmpty() && f.Box17[column].trimmed().isEmpty();
}

QString EmployeeName(const TEmployeeRec& e) {
    return (e.get(Emp::FirstName).trimmed() + QLatin1Char(' ') + e.get(Emp::LastName).trimmed())
        .trimmed();
}

// The window's check as navigation makes it; a question about a line 15 of
// 0.00 is answered as every question of the tool is (--yes).
std::optional<QString> CheckAsTheWindow(TForm1095C f) {
    Prepare1095C(f);
    const std::optional<T1095CProblem> p = Check1095C(f, [](const QString& question) {
        return ShowMessageBox(question, QString(), MsgStyle::yesNo()) == MsgResult::Yes;
    });
    if (!p)
        return std::nullopt;
    return p->Message;
}

} // namespace

int TCommandLine::CmdForm1095C(const QStringList& args) {
    QString file, pdf;
    bool json = false;
    int employee = -1;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--pdf"), pdf)
                                 .Value(QStringLiteral("--employee"), EmployeeNumberInto(employee));
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    TCloseUnchanged close{dm, dm.Company};

    std::vector<TEmployeeForm> forms;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (employee >= 0 && dm.Employee.get(Emp::EmployeeNum) != employee)
            continue;
        TEmployeeForm f{dm.Employee, Load1095C(dm.Employee), {}};
        f.Problem = CheckAsTheWindow(f.Form);
        forms.push_back(std::move(f));
    }
    rs.PopRec();
    if (employee >= 0 && forms.empty())
        return Fail(QStringLiteral("There is no employee number %1.").arg(employee));

    QStringList messages;
    for (const TEmployeeForm& f : forms)
        if (f.Problem)
            messages << QStringLiteral("Form 1095-C of %1 (employee %2): %3")
                            .arg(EmployeeName(f.Employee))
                            .arg(f.Employee.get(Emp::EmployeeNum))
                            .arg(Readable(*f.Problem));

    if (json) {
        QJsonArray list;
        for (const TEmployeeForm& f : forms) {
            QJsonObject o = Form1095CJson(f.Form);
            o.insert(QStringLiteral("EmployeeNum"), f.Employee.get(Emp::EmployeeNum));
            o.insert(QStringLiteral("FirstName"), f.Employee.get(Emp::FirstName));
            o.insert(QStringLiteral("LastName"), f.Employee.get(Emp::LastName));
            QJsonArray own;
            if (f.Problem)
                own.append(Readable(*f.Problem));
            o.insert(QStringLiteral("messages"), own);
            list.append(o);
        }
        QJsonArray all;
        for (const QString& m : messages)
            all.append(m);
        m_out << QJsonDocument(QJsonObject{{QStringLiteral("employees"), list},
                                           {QStringLiteral("messages"), all}})
                     .toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        for (const TEmployeeForm& f : forms) {
            const TForm1095C& c = f.Form;
            m_out << Form1095CTitle << ": employee " << f.Employee.get(Emp::EmployeeNum) << ' '
                  << EmployeeName(f.Employee) << '\n';
            m_out << "  age " << c.EmployeeAge << ", plan start month " << c.PlanStartMonth << '\n';
            for (int j = 0; j < CoverageColumns; ++j) {
                if (IsBlankColumn(c, j))
                    continue;
                m_out << QStringLiteral("  %1 14 %2  15 %3  16 %4  17 %5")
                             .arg(CoverageColumnName(j), -13)
                             .arg(c.Box14[j], -2)
                             .arg(c.Box15[j], 8, 'f', 2)
                             .arg(c.Box16[j], -2)
                             .arg(c.Box17[j])
                      << '\n';
            }
            if (c.CoveredIndividuals)
                for (int i = 1; i <= CoveredRows; ++i) {
                    const TCoveredPerson& p = c.Covered[i];
                    if (!p.HasName())
                        continue;
                    QStringList months;
                    for (int m = 1; m <= 12; ++m)
                        if (p.Months[m])
                            months << CoverageColumnName(m);
                    m_out << QStringLiteral("  covered %1 %2 %3 %4 %5 %6")
                                 .arg(p.FirstName.trimmed(), p.LastName.trimmed(), p.SSN,
                                      p.BirthDate,
                                      p.AllYear ? CoverageColumnName(0)
                                                : months.join(QLatin1Char(',')))
                                 .simplified()
                          << '\n';
                }
        }
        for (const QString& m : messages)
            m_out << m << '\n';
    }
    m_out.flush();

    if (!pdf.isEmpty()) {
        // Without an employee named, the employees a Form 1095-C goes to.
        std::vector<std::pair<TForm1095C, TEmployeeRec>> printed;
        for (const TEmployeeForm& f : forms) {
            if (employee < 0 && !Has1095C(f.Employee))
                continue;
            if (f.Problem)
                return Fail(QStringLiteral("Form 1095-C of %1 (employee %2): %3")
                                .arg(EmployeeName(f.Employee))
                                .arg(f.Employee.get(Emp::EmployeeNum))
                                .arg(Readable(*f.Problem)));
            printed.emplace_back(f.Form, f.Employee);
        }
        if (printed.empty())
            return Fail(QStringLiteral("No employee has a Form 1095-C: no line 14 code is "
                                       "entered."));
        TPageList pages;
        pages.Title = Form1095CTitle;
        PrintForms1095C(pages, printed, dm.Company);
        MarkAsWorksheet(pages);
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    return 0;
}
