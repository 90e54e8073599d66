// The state unemployment and disability tax report: the quarter's totals of
// one state and the wage list of its employees.
#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "model/EmployeeName.h"
#include "model/TCompanyRec.h"
#include "processing/YearToDateReport.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"
#include "storage/TEmployeeList.h"

#include <algorithm>

namespace {

constexpr int LinesPerPage = 34;

struct TotalLine {
    const char* key;
    const char* label;
    double y;
    bool rule; // a rule 0.02 below the amount
    bool total;
};

const TotalLine TotalLines[] = {
    {"AllWages", "Total of all wages paid", 2, false, false},
    {"UnempEarning", "Total taxable Employee's unemployment wages", 2.15, false, false},
    {"DisbEarnings", "Total taxable Employee's disability wages", 2.3, false, false},
    {"UICompWages", "Total taxable Employer's unemployment wages", 2.45, false, false},
    {"DICompWages", "Total taxable Employer's disability wages", 2.6, false, false},
    {"Employees", "Total number of employees", 2.75, false, false},
    {"UnempLib", "Employer's unemployment tax liability", 3.05, false, false},
    {"UnempTax", "Employees' unemployment tax liability", 3.2, true, false},
    {"UnempTotal", "Total unemployment tax liability", 3.35, true, true},
    {"DisbLib", "Employer's disability tax liability", 3.65, false, false},
    {"DisbTax", "Employees' disability tax liability", 3.8, true, false},
    {"DisbTotal", "Total disability tax liability", 3.95, true, true},
    {"GrandTotal", "Grand total tax liability", 4.1, true, true},
};

} // namespace

TReportData BuildStateReport(TFrmDataModule& dm, const TReportRequest& request) {
    const TReportKindInfo& k = ReportKind(request.Kind);
    const TCompanyRec& co = dm.Company;
    const QString code = StateCode(request.StateNumber - 1);
    if (code.isEmpty())
        throw EPayrollException(QStringLiteral("Select the state to which this report applies."));
    TReportData data;
    data.Name = StateName(code) + QLatin1Char(' ') + k.ReportName;
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = request.Description.isEmpty()
                          ? QStringLiteral("For the quarter ended ") + LongDateText(request.Date)
                          : request.Description;
    const bool includeTips = co.get(Co::IncludeTips);

    struct Listed {
        QString sortKey, ssn, name;
        double wages;
        int baseWeeks;
    };
    std::vector<Listed> listed;
    double all = 0, unempEarn = 0, disbEarn = 0, uiComp = 0, diComp = 0;
    double unempLib = 0, unempTax = 0, disbLib = 0, disbTax = 0;
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        if (e.get(Emp::WorkStateIndex) != request.StateNumber || e.get(Emp::GrossWages.qtd()) == 0)
            return;
        // Gross pay leaves tips out when the company does not include them;
        // the state still taxes them as wages.
        const double wages = RoundValue(
            e.get(Emp::GrossWages.qtd()) + (includeTips ? 0.0 : e.get(Emp::Tips.qtd())), 2);
        all += wages;
        unempEarn += e.get(Emp::UnempEarning.qtd());
        disbEarn += e.get(Emp::DisbEarnings.qtd());
        uiComp += e.get(Emp::UICompWages.qtd());
        diComp += e.get(Emp::DICompWages.qtd());
        unempLib += e.get(Emp::UnempLib.qtd());
        unempTax += e.get(Emp::UnempTax.qtd());
        disbLib += e.get(Emp::DisbLib.qtd());
        disbTax += e.get(Emp::DisbTax.qtd());
        listed.push_back(
            {TEmployeeList::EntryText(e.get(Emp::LastName), e.get(Emp::Suffix),
                                      e.get(Emp::FirstName), e.get(Emp::MiddleName), true),
             e.get(Emp::SocSecNum), FormatEmployeeName(e, TNameStyle::LastNameFirst, false), wages,
             e.get(Emp::BaseWeeks)});
    });
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.sortKey.compare(b.sortKey, Qt::CaseInsensitive) < 0;
    });

    TReportTable& totals = data.Tables.emplace_back();
    totals.Name = QStringLiteral("Totals");
    totals.Columns = {{QStringLiteral("Field"), QStringLiteral("Field")},
                      {QStringLiteral("Line"), QStringLiteral("Line")},
                      {QStringLiteral("Amount"), QStringLiteral("Amount")}};
    const double unempTotal = RoundValue(unempLib, 2) + RoundValue(unempTax, 2);
    const double disbTotal = RoundValue(disbLib, 2) + RoundValue(disbTax, 2);
    const double values[] = {
        all,      unempEarn,  disbEarn, uiComp,  diComp,    double(listed.size()), unempLib,
        unempTax, unempTotal, disbLib,  disbTax, disbTotal, unempTotal + disbTotal};
    for (size_t i = 0; i < std::size(TotalLines); ++i) {
        const TotalLine& l = TotalLines[i];
        TReportRow& row = totals.AddRow(l.total ? TRowKind::Total : TRowKind::Line);
        row.Cells = {TReportCell::Str(QString::fromLatin1(l.key)),
                     TReportCell::Str(QString::fromLatin1(l.label)),
                     TReportCell::Number(values[i], i == 5 ? 0 : 2)};
    }

    TReportTable& wages = data.Tables.emplace_back();
    wages.Name = QStringLiteral("Wage Report");
    wages.Columns = {{QStringLiteral("SocSecNum"), QStringLiteral("Social Security No.")},
                     {QStringLiteral("EmployeeName"), QStringLiteral("Employee Name")},
                     {QStringLiteral("GrossWages"), QStringLiteral("Gross Wages")},
                     {QStringLiteral("BaseWeeks"), QStringLiteral("Base Weeks")}};
    for (const Listed& l : listed) {
        TReportRow& row = wages.AddRow();
        row.Cells = {TReportCell::Str(l.ssn), TReportCell::Str(l.name),
                     TReportCell::Number(l.wages), TReportCell::Number(l.baseWeeks, 0)};
    }
    return data;
}

void PrintStateReport(const TReportData& data, TPageList& out) {
    TReportCanvas c(out);
    const TReportTable& totals = data.Tables.at(0);
    const TReportTable& wages = data.Tables.at(1);
    std::vector<std::pair<size_t, size_t>> pageLines;
    auto blocks = [&] {
        c.SetFont(QStringLiteral("Arial"), 14);
        c.SetBold(true);
        c.PrintCenter(data.CompanyLine, 4.25, 0.75);
        c.SetFont(QStringLiteral("Arial"), 12);
        c.PrintCenter(data.Name, 4.25, 0.9166);
        c.PrintCenter(data.PeriodLine, 4.25, 1.0834);
        c.PrintCenter(QStringLiteral("Page"), 4.25, 1.25);
        pageLines.emplace_back(out.Pages.size() - 1, out.Pages.back().Items.size() - 1);
        c.SetFont(QStringLiteral("Arial"), 10);
        c.SetBold(false);
        c.SetPen(5);
        for (size_t i = 0; i < std::size(TotalLines); ++i) {
            const TotalLine& l = TotalLines[i];
            c.PrintLeft(QString::fromLatin1(l.label), 2.5, l.y);
            c.PrintRight(totals.Rows[i][2].Printed(), 6.5, l.y);
            if (l.rule)
                c.Line(5.5, l.y + 0.02, 6.5, l.y + 0.02);
        }
        c.Line(5.5, 4.14, 6.5, 4.14);
        c.SetBold(true);
        c.SetFont(QStringLiteral("Arial"), 12);
        c.PrintCenter(QStringLiteral("Wage Report"), 4.25, 4.47);
        c.SetFont(QStringLiteral("Arial"), 10);
        c.PrintCenter(QStringLiteral("Social Security No."), 1.25, 4.65);
        c.PrintLeft(QStringLiteral("Employee Name"), 2.25, 4.65);
        c.PrintCenter(QStringLiteral("Gross Wages"), 6.125, 4.65);
        c.PrintCenter(QStringLiteral("Base Weeks"), 7.375, 4.65);
        c.SetBold(false);
    };
    blocks();
    double y = 4.8166 - 0.1666;
    int onPage = 0;
    for (size_t r = 0; r < wages.Rows.size(); ++r) {
        if (onPage == LinesPerPage) {
            c.NewPage();
            blocks();
            y = 4.8166 - 0.1666;
            onPage = 0;
        }
        const TReportRow& row = wages.Rows[r];
        y += 0.1666;
        c.PrintCenter(row[0].Printed(), 1.25, y);
        // The name runs from 2.25 up to the wages, which end at 6.5.
        c.PrintFit(row[1].Printed(), 2.25, y, TAlign::Left, 3.0, TTextFit::Clip,
                   wages.Columns[1].Heading);
        c.PrintRight(row[2].Printed(), 6.5, y);
        c.PrintRight(row[3].Printed(), 7.75, y);
        ++onPage;
    }
    for (const auto& [page, item] : pageLines)
        out.Pages[page].Items[item].Text =
            QStringLiteral("Page %1 of %2").arg(page + 1).arg(out.Pages.size());
}
