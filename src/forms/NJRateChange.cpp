#include "forms/NJRateChange.h"

#include "common/DateText.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "model/EmployeeRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/ReportSystems.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QLocale>

namespace {

// The new rate on the quarter's employer wages, less what was recorded.
double Adjustment(double wages, double percent, double recorded) {
    if (wages <= 0)
        return 0;
    return RoundValue(RoundValue(wages * percent / 100, 2) - recorded, 2);
}

} // namespace

std::optional<QString> NJRateChangeBlocked(const TCompanyRec& co) {
    if (co.get(Co::PayrollPosted))
        return std::nullopt;
    return QStringLiteral("You cannot run this report when there exists an unposted payroll");
}

TNJRateChange BuildNJRateChange(TFrmDataModule& dm, double uiPercent, double diPercent,
                                const QDate& today) {
    TNJRateChange r;
    r.CompanyName = dm.Company.get(Co::Name).trimmed();
    r.Today = today;
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        if (!WorksInNewJersey(e))
            return;
        TNJRateChangeLine line;
        line.EmployeeName = e.get(Emp::FullName).trimmed();
        const QString resigned = e.get(Emp::DateResigned).trimmed();
        if (IsValidDate(resigned) || e.get(Emp::Deceased))
            line.EmployeeName = QStringLiteral("*%1 (%2)").arg(line.EmployeeName, resigned);
        line.UIAdjt =
            Adjustment(e.get(Emp::UICompWages.qtd()), uiPercent, e.get(Emp::UnempLib.qtd()));
        line.DIAdjt =
            Adjustment(e.get(Emp::DICompWages.qtd()), diPercent, e.get(Emp::DisbLib.qtd()));
        r.UITotal += line.UIAdjt;
        r.DITotal += line.DIAdjt;
        r.Lines.push_back(line);
    });
    r.UITotal = RoundValue(r.UITotal, 2);
    r.DITotal = RoundValue(r.DITotal, 2);
    return r;
}

std::vector<TFormParams> NJRateChangePageParams(const TNJRateChange& r) {
    const int count = int(r.Lines.size());
    const int pages =
        std::max(1, (count + NJRateChangeLinesPerPage - 1) / NJRateChangeLinesPerPage);
    const QString date =
        QLocale(QLocale::English).toString(r.Today, QStringLiteral("MMMM d, yyyy"));
    std::vector<TFormParams> list;
    for (int page = 0; page < pages; ++page) {
        TFormParams& p = list.emplace_back();
        p[QStringLiteral("PageCount")] = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages);
        p[QStringLiteral("CompanyName")] = r.CompanyName;
        p[QStringLiteral("ReportName")] =
            QStringLiteral("New Jersey UI/TDI Rate Change Adjustment Report");
        p[QStringLiteral("ReportDate")] = QStringLiteral("As of ") + date;
        for (int n = 1; n <= NJRateChangeLinesPerPage; ++n) {
            const int i = page * NJRateChangeLinesPerPage + n - 1;
            if (i >= count)
                break;
            const TNJRateChangeLine& l = r.Lines[size_t(i)];
            p[QStringLiteral("EmployeeName%1").arg(n)] = l.EmployeeName;
            p[QStringLiteral("UIAdjt%1").arg(n)] = FormatAmount(l.UIAdjt, 2);
            p[QStringLiteral("DIAdjt%1").arg(n)] = FormatAmount(l.DIAdjt, 2);
        }
        if (page + 1 < pages) {
            p[QStringLiteral("Totals")] = QStringLiteral("See page %1 for totals").arg(pages);
        } else {
            const QString totals = QString::number(NJRateChangeLinesPerPage + 1);
            p[QStringLiteral("Totals")] = QStringLiteral("Totals");
            p[QStringLiteral("UIAdjt") + totals] = FormatAmount(r.UITotal, 2);
            p[QStringLiteral("DIAdjt") + totals] = FormatAmount(r.DITotal, 2);
        }
    }
    return list;
}

void PrintNJRateChange(TPageList& pages, const TNJRateChange& r) {
    std::vector<std::pair<QString, TFormParams>> forms;
    for (TFormParams& p : NJRateChangePageParams(r))
        forms.emplace_back(QStringLiteral("NJUIDIRA"), std::move(p));
    PrintTemplates(pages, forms);
}

QJsonObject NJRateChangeJson(const TNJRateChange& r) {
    QJsonArray lines;
    for (const TNJRateChangeLine& l : r.Lines) {
        QJsonObject o;
        o.insert(QStringLiteral("EmployeeName"), l.EmployeeName);
        o.insert(QStringLiteral("UIAdjt"), l.UIAdjt);
        o.insert(QStringLiteral("DIAdjt"), l.DIAdjt);
        lines.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("lines"), lines);
    o.insert(QStringLiteral("UITotal"), r.UITotal);
    o.insert(QStringLiteral("DITotal"), r.DITotal);
    return o;
}
