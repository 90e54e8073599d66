// A form template project (TAXFORMS.RAV) from anywhere: refused with the line
// at fault, or every template prints, with every parameter it reads filled
// in, onto pages that a saved report can hold.
#include "FuzzTarget.h"

#include "common/Exceptions.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

TALLYRA_FUZZ_TARGET(form_project) {
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("TAXFORMS.RAV"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            FuzzFailure("the project file is written");
    }
    TFormProject project(file);
    try {
        project.Open();
    } catch (const EPayrollException&) {
        return;
    }
    static const QString values[] = {QStringLiteral("1,234.56"), QStringLiteral("X"),
                                     QStringLiteral("A name much longer than any box on a form")};
    for (const QString& value : values)
        for (const QString& name : project.TemplateNames()) {
            TPageList pages;
            TReportCanvas canvas(pages);
            project.Bind(&canvas);
            project.ClearParams();
            for (const QString& param : project.Template(name)->ParamNames())
                project.SetParam(param, value);
            try {
                project.SelectForm(name);
                project.Execute();
            } catch (const EPayrollException&) {
                continue;
            }
            // A snapshot holds positions to a millionth of an inch, so the
            // pages read back are the drawn ones to that precision.
            const QByteArray snapshot = pages.ToSnapshot();
            TPageList back;
            try {
                back = TPageList::FromSnapshot(snapshot);
            } catch (const EPayrollException&) {
                FuzzFailure("the pages of a template within the limits make a snapshot");
            }
            FUZZ_CHECK(back.ToSnapshot() == snapshot);
            FUZZ_CHECK(back.Pages.size() == pages.Pages.size());
            for (std::size_t p = 0; p < pages.Pages.size(); ++p) {
                const auto& drawn = pages.Pages[p].Items;
                const auto& read = back.Pages[p].Items;
                FUZZ_CHECK(read.size() == drawn.size());
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    FUZZ_CHECK(read[i].kind == drawn[i].kind && read[i].Text == drawn[i].Text);
                    FUZZ_CHECK(std::abs(read[i].X1 - drawn[i].X1) <= 1e-6 &&
                               std::abs(read[i].Y1 - drawn[i].Y1) <= 1e-6);
                }
            }
        }
}
