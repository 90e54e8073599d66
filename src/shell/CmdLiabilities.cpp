// tallyra-cli liabilities: the federal and state tax liabilities of a range
// of saved pay periods, as the "Employer Federal and State Tax Liabilities"
// window shows and prints them. Only reads the client file.
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "forms/TaxLiabilities.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <optional>
#include <utility>

int TCommandLine::CmdLiabilities(const QStringList& args) {
    QString file, pdf;
    bool json = false;
    std::optional<int> from, to;
    const auto period = [](std::optional<int>& k) {
        return [&k](const QString& value) {
            bool ok = false;
            k = value.toInt(&ok);
            return ok ? QString() : QStringLiteral("\"%1\" is not a pay period number").arg(value);
        };
    };
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--from"), period(from))
                                 .Value(QStringLiteral("--to"), period(to))
                                 .Value(QStringLiteral("--pdf"), pdf);
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Closing posts the working company record; it goes back as it was read.
    const TCloseUnchanged close{dm, dm.Company};
    const TCompanyRec& company = close.company;

    TPeriodRange range = AllPeriods(company);
    range.First = from.value_or(range.First);
    range.Last = to.value_or(range.Last);
    if (const auto problem = PeriodRangeProblem(company, range))
        return Fail(Readable(*problem));
    const TTaxLiabilities t = ComputeTaxLiabilities(dm, range);

    if (json) {
        const QJsonObject root{
            {QStringLiteral("From"), range.First},
            {QStringLiteral("To"), range.Last},
            {QStringLiteral("PeriodLine"), LiabilityPeriodLine(company, range)},
            {QStringLiteral("SocialSecurity"), t.SocialSecurity},
            {QStringLiteral("Medicare"), t.Medicare},
            {QStringLiteral("TaxWithholding"), t.TaxWithholding},
            {QStringLiteral("Form941Liability"), t.Form941},
            {QStringLiteral("Form940Liability"), t.Form940},
            {QStringLiteral("StateWithholdingTax"), t.StateWithholding},
            {QStringLiteral("StateUnemploymentTax"), t.StateUnemployment},
            {QStringLiteral("StateDisabilityTax"), t.StateDisability},
            {QStringLiteral("TotalStateTaxLiability"), t.TotalState},
            {QStringLiteral("messages"), QJsonArray()},
        };
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        const TFormParams p = TaxLiabilityParams(company, range, t);
        m_out << p.at(QStringLiteral("CompName")) << '\n'
              << "Employer Federal and State Tax Liabilities\n"
              << p.at(QStringLiteral("PeriodLine")) << '\n';
        const std::pair<const char*, const char*> lines[] = {
            {"Social Security", "SocialSecurity"},
            {"Medicare", "Medicare"},
            {"Tax Withholding", "TaxWithholding"},
            {"Total Form 941 Liability", "Form941Liability"},
            {"Form 940 Liability", "Form940Liability"},
            {"State Withholding Tax", "StateWithholdingTax"},
            {"State Unemployment Tax", "StateUnemploymentTax"},
            {"State Disability Tax", "StateDisabilityTax"},
            {"Total State Tax Liability (includes all states)", "TotalStateTaxLiability"}};
        for (const auto& [label, name] : lines)
            m_out << QStringLiteral("  %1 %2")
                         .arg(QString::fromLatin1(label), -48)
                         .arg(p.at(QString::fromLatin1(name)), 16)
                  << '\n';
    }
    m_out.flush();

    if (!pdf.isEmpty()) {
        TPageList pages;
        pages.Title = TaxLiabilityTitle;
        PrintTaxLiabilities(pages, company, range, t);
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    return 0;
}
