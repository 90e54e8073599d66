// The custom period reports: the detailed report or the to-date journal
// with every amount summed over a range of saved pay periods.
#include "reports/HistorySystems.h"
#include "reports/ReportSystems.h"

TReportData BuildCustom(TFrmDataModule& dm, const THistoryRequest& request) {
    const TCompanyRec& co = dm.Company;
    CheckHistoryRange(co, request.From, request.To);
    const bool journal = request.Report == THistoryReport::CustomJournal;
    TReportData data;
    data.Name = !request.Name.isEmpty() ? request.Name
                : journal               ? QStringLiteral("Custom Period Payroll Journal")
                                        : QStringLiteral("Custom Period Payroll Report");
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = !request.Description.isEmpty()
                          ? request.Description
                          : QStringLiteral("For the period ") +
                                co.get(Co::PPPDateFrom[request.From]) + QStringLiteral(" to ") +
                                co.get(Co::PPPDateTo[request.To]);
    // The sums stand in the year-to-date slot of a copy of each employee, so
    // the to-date reports' pages print them as they are.
    const int from = request.From, to = request.To;
    if (journal) {
        AddJournalTable(data, Ytd, false, [&](const TEmployeeVisit& visit) {
            ForEachEmployee(dm, [&](const TEmployeeRec& e) {
                const TEmployeeRec sums = HistoryTotals(e, from, to, Ytd);
                visit(sums,
                      sums.get(Emp::GrossWages.ytd()) != 0 || sums.get(Emp::NetPay.ytd()) != 0);
            });
        });
        return data;
    }
    TDetailSource extras;
    extras.Custom = true;
    AddDetailTables(data, co, Ytd, extras, [&](const TEmployeeVisit& visit) {
        ForEachEmployee(dm, [&](const TEmployeeRec& e) {
            bool paid = false;
            for (int k = from; k <= to && !paid; ++k)
                paid = PaidInPeriod(e, k);
            visit(HistoryTotals(e, from, to, Ytd), paid);
        });
    });
    return data;
}
