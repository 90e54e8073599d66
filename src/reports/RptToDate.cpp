// The detailed reports for month, quarter or year to date: one page per
// active employee listing every non-zero total, and a company summary.
#include "common/Identifiers.h"
#include "model/EmployeeName.h"
#include "model/TCompanyRec.h"
#include "reports/DetailSections.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

namespace {

const QString EmployeeTable = QStringLiteral("Employees");
const QString SummaryTable = QStringLiteral("Summary");

} // namespace

void PrintTitleBlock(TReportCanvas& c, const TReportData& data, const QString& pageLine,
                     const double (&y)[4]) {
    c.SetFont(QStringLiteral("Arial"), 14);
    c.SetBold(true);
    c.PrintCenter(data.CompanyLine, 4.25, y[0]);
    c.SetFont(QStringLiteral("Arial"), 12);
    c.PrintCenter(data.Name, 4.25, y[1]);
    c.PrintCenter(data.PeriodLine, 4.25, y[2]);
    if (!pageLine.isEmpty())
        c.PrintCenter(pageLine, 4.25, y[3]);
    c.SetFont(QStringLiteral("Arial"), 10);
    c.SetBold(false);
}

TReportData BuildDetail(TFrmDataModule& dm, const TReportRequest& request) {
    const TReportKindInfo& k = ReportKind(request.Kind);
    const TCompanyRec& co = dm.Company;
    TReportData data;
    data.Name = k.ReportName;
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = ReportPeriodLine(request);
    TDetailSource extras;
    if (k.Slot == Ytd)
        extras.CreditReduction = co.get(Co::F940TCRAmount);
    AddDetailTables(data, co, k.Slot, extras, [&](const TEmployeeVisit& visit) {
        ForEachEmployee(dm, [&](const TEmployeeRec& e) { visit(e, ActiveInSlot(e, k.Slot)); });
    });
    return data;
}

void AddDetailTables(TReportData& data, const TCompanyRec& co, int slot,
                     const TDetailSource& summaryExtras, const TEmployeeWalk& walk) {
    TReportTable& pages = data.Tables.emplace_back();
    pages.Name = EmployeeTable;
    pages.Columns = {{QStringLiteral("EmployeeName"), QStringLiteral("Employee name")},
                     {QStringLiteral("EmployeeNum"), QStringLiteral("Employee number")},
                     {QStringLiteral("SocSecNum"), QStringLiteral("Social security number")}};
    AddDetailColumns(pages);

    // The summary adds up every employee of the file, active or not.
    TEmployeeRec sums;
    int printed = 0;
    walk([&](const TEmployeeRec& e, bool active) {
        for (int g = 0; g < AccumField::Groups; ++g) {
            const F64Field f = AccumField{g}.slot(slot);
            sums.set(f, sums.get(f) + e.get(f));
        }
        if (!active)
            return;
        ++printed;
        TDetailSource source = summaryExtras;
        source.Page = TDetailPage::Employee;
        source.Employee = &e;
        source.CreditReduction = 0;
        source.Amount = [&](const AccumField& f) { return e.get(f.slot(slot)); };
        AddDetailRows(pages,
                      {TReportCell::Str(FormatEmployeeName(e, TNameStyle::FirstNameFirst, false)),
                       TReportCell::Number(e.get(Emp::EmployeeNum), 0),
                       TReportCell::Str(MaskSSN(e.get(Emp::SocSecNum)))},
                      co, source);
    });
    if (printed > 1) {
        TReportTable& summary = data.Tables.emplace_back();
        summary.Name = SummaryTable;
        AddDetailColumns(summary);
        TDetailSource source = summaryExtras;
        source.Page = TDetailPage::Summary;
        source.Amount = [&](const AccumField& f) { return sums.get(f.slot(slot)); };
        AddDetailRows(summary, {}, co, source);
        TReportRow& count = summary.AddRow(TRowKind::Total);
        count.Cells[1] = TReportCell::Str(QStringLiteral("EmployeesPrinted"));
        count.Cells[2] = TReportCell::Str(QStringLiteral("Total employees printed"));
        count.Cells[3] = TReportCell::Number(printed, 0);
    }
}

void PrintDetail(const TReportData& data, TPageList& out) {
    TReportCanvas c(out);
    const TReportTable& pages = data.Tables.at(0);
    const size_t number = pages.Column(QStringLiteral("EmployeeNum"));
    // Pages of one employee: rows [first, last) with the same employee number.
    std::vector<std::pair<size_t, size_t>> employees;
    for (size_t r = 0; r < pages.Rows.size(); ++r) {
        if (r == 0 || pages.Rows[r][number].Value != pages.Rows[r - 1][number].Value)
            employees.emplace_back(r, r);
        employees.back().second = r + 1;
    }
    const int n = int(employees.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            c.NewPage();
        const TReportRow& first = pages.Rows[employees[size_t(i)].first];
        PrintTitleBlock(c, data, QStringLiteral("Page %1 of %2").arg(i + 1).arg(n),
                        {0.5, 0.67, 0.84, 1.01});
        c.PrintLeft(QStringLiteral("Employee name: ") + first[0].Printed(), 1, 1.34);
        c.PrintRight(QStringLiteral("Social security number: ") + first[2].Printed(), 7.5, 1.34);
        PrintDetailRows(c, pages, employees[size_t(i)].first, employees[size_t(i)].second, 1.51);
    }
    if (data.Tables.size() < 2)
        return;
    const TReportTable& summary = data.Tables[1];
    c.NewPage();
    TReportData titled = data;
    titled.Name += QStringLiteral(" Summary");
    PrintTitleBlock(c, titled, QString(), {0.5, 0.67, 0.84, 1.01});
    const TReportRow& count = summary.Rows.back();
    double y = PrintDetailRows(c, summary, 0, summary.Rows.size() - 1, 1.34);
    y += 0.33;
    c.PrintLeft(count[2].Printed(), 2, y);
    c.PrintRight(count[3].Printed(), 6.5, y);
}
