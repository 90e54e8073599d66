// tallyra-cli nj-rate-change: the New Jersey UI/DI rate change adjustment
// report at rates given on the command line, as the company screen's
// command prints it after the new rates were typed. The rates are not
// stored: the client file is only read.
#include "common/MoneyText.h"
#include "forms/NJRateChange.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace {

// A rate as the company screen takes it: up to 2 integer and 6 decimal
// digits, no minus.
std::optional<double> ReadRate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{0,2}(\\.\\d{0,6})?$"));
    if (text.isEmpty() || text == QStringLiteral(".") || !pattern.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

int TCommandLine::CmdNJRateChange(const QStringList& args) {
    QString file, pdf;
    bool json = false;
    std::optional<double> ui, di;
    const auto rate = [](std::optional<double>& into) {
        return [&into](const QString& value) {
            into = ReadRate(value);
            return into ? QString()
                        : QStringLiteral("\"%1\" is not a rate: give a percentage of up to 2 "
                                         "digits and 6 decimals, such as 2.8")
                              .arg(value);
        };
    };
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--ui"), rate(ui))
                                 .Value(QStringLiteral("--di"), rate(di))
                                 .Value(QStringLiteral("--pdf"), pdf);
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    if (!ui || !di)
        return Fail(QStringLiteral("Give both new New Jersey rates with --ui RATE and --di RATE."));
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Closing posts the working company record; it goes back as it was read.
    const TCloseUnchanged close{dm, dm.Company};
    const TCompanyRec& company = close.company;

    if (const auto blocked = NJRateChangeBlocked(company))
        return Fail(*blocked);
    const TNJRateChange report = BuildNJRateChange(dm, *ui, *di, QDate::currentDate());

    if (json) {
        m_out << QJsonDocument(NJRateChangeJson(report)).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        m_out << NJRateChangeTitle << '\n';
        for (const TNJRateChangeLine& l : report.Lines)
            m_out << QStringLiteral("  %1 %2 %3")
                         .arg(l.EmployeeName, -45)
                         .arg(FormatAmount(l.UIAdjt, 2), 12)
                         .arg(FormatAmount(l.DIAdjt, 2), 12)
                  << '\n';
        m_out << QStringLiteral("  %1 %2 %3")
                     .arg(QStringLiteral("Totals"), -45)
                     .arg(FormatAmount(report.UITotal, 2), 12)
                     .arg(FormatAmount(report.DITotal, 2), 12)
              << '\n';
    }
    m_out.flush();
    if (!pdf.isEmpty()) {
        TPageList pages;
        pages.Title = NJRateChangeTitle;
        PrintNJRateChange(pages, report);
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    return 0;
}
