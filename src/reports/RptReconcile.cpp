// The payroll register: one landscape line per employee and saved pay
// period of a range, period by period, and the column totals.
#include "reports/HistorySystems.h"
#include "reports/ReportSystems.h"

TReportData BuildRegister(TFrmDataModule& dm, const THistoryRequest& request) {
    const TCompanyRec& co = dm.Company;
    CheckHistoryRange(co, request.From, request.To);
    TReportData data;
    data.Name = QStringLiteral("Payroll Register");
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = !request.Description.isEmpty()
                          ? request.Description
                          : QStringLiteral("For the Pay Period ") +
                                co.get(Co::PPPDateFrom[request.From]) + QStringLiteral(" to ") +
                                co.get(Co::PPPDateTo[request.To]);
    TReportTable& t = data.Tables.emplace_back();
    t.Name = data.Name;
    t.Columns = {{QStringLiteral("FullName"), QStringLiteral("Employee name")},
                 {QStringLiteral("PayDate"), QStringLiteral("Pay Date")},
                 {QStringLiteral("CheckNumber"), QStringLiteral("Check number")}};
    AddLedgerAmountColumns(t);
    std::vector<double> sums;
    for (int k = request.From; k <= request.To; ++k)
        ForEachEmployee(dm, [&](const TEmployeeRec& e) {
            if (e.get(Emp::GrossWages.history(k)) == 0)
                return;
            TReportRow& row = t.AddRow();
            row.Cells[0] = TReportCell::Str(e.get(Emp::FullName));
            row.Cells[1] = TReportCell::Str(co.get(Co::PPPPayDate[k]));
            const int check = e.get(Emp::PPPCheckNumber[k]);
            row.Cells[2] =
                TReportCell::Str(check < 1 ? QStringLiteral("N/A") : QString::number(check));
            FillLedgerAmounts(
                row, [&](const AccumField& f) { return e.get(f.history(k)); }, sums);
        });
    AddLedgerTotals(t, sums);
    return data;
}

void PrintRegister(const TReportData& data, const TCompanyRec& company, TPageList& out) {
    TLedgerLayout layout;
    // The name is cut where the widest pay date, right-aligned at 1.75,
    // begins.
    layout.Leads = {
        {0.25, TAlign::Left, QString(), QStringLiteral("Employee name"), 0.88, TTextFit::Clip, 22},
        {1.75, TAlign::Right, QStringLiteral("Pay"), QStringLiteral("Date"), 0.58},
        {2.25, TAlign::Right, QStringLiteral("Check"), QStringLiteral("number"), 0.44}};
    layout.AmountHeadings = JournalHeadings();
    layout.LineFont = QStringLiteral("Helvetica Narrow");
    layout.LinesPerPage = 0;
    layout.BottomMargin = 8;
    layout.TotalsBelow = 0.13;
    PrintLedger(data, company, layout, out);
}
