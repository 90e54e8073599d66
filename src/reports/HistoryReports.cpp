#include "reports/HistoryReports.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "reports/HistorySystems.h"
#include "reports/ReportSystems.h"
#include "reports/TPageList.h"

QString HistoryJobTitle(THistoryReport report) {
    switch (report) {
    case THistoryReport::Register:
        return QStringLiteral("Payroll Reconciliation Report");
    case THistoryReport::Custom:
    case THistoryReport::CustomJournal:
        return QStringLiteral("Custom Period Payroll Report");
    case THistoryReport::PriorStatements:
    case THistoryReport::PriorCondensed:
        return QStringLiteral("Prior Earnings Statement");
    case THistoryReport::PriorJournal:
    case THistoryReport::IndividualJournal:
        return QStringLiteral("Employee Payroll Journal");
    case THistoryReport::IndividualStatements:
        return QStringLiteral("Employee Earnings Statement");
    case THistoryReport::Labels:
        return QStringLiteral("Employee Labels");
    }
    return QString();
}

QString HistoryWindowStem(THistoryReport report) {
    switch (report) {
    case THistoryReport::Register:
        return QStringLiteral("Payroll Register Report");
    case THistoryReport::CustomJournal:
        return QStringLiteral("Custom Period Payroll Report Journal");
    default:
        return HistoryJobTitle(report);
    }
}

bool HistoryLandscape(THistoryReport report) {
    return report == THistoryReport::Register || report == THistoryReport::CustomJournal ||
           report == THistoryReport::PriorJournal || report == THistoryReport::IndividualJournal;
}

bool PaidInPeriod(const TEmployeeRec& e, int k) {
    return e.get(Emp::GrossWages.history(k)) != 0 || e.get(Emp::NetPay.history(k)) != 0 ||
           e.get(Emp::TPSPGross.history(k)) != 0;
}

void CheckHistoryRange(const TCompanyRec& co, int from, int to) {
    const int count = co.get(Co::PPPCount);
    if (count < 1)
        throw EFieldException(QStringLiteral("There are no saved pay periods."));
    for (int k : {from, to})
        if (k < 1 || k > count)
            throw EFieldException(
                QStringLiteral("Pay period %1 is not saved: the saved pay periods are 1 to %2.")
                    .arg(k)
                    .arg(count));
    const QString first = co.get(Co::PPPPayDate[from]).left(10);
    const QString last = co.get(Co::PPPPayDate[to]).left(10);
    const bool datesReversed =
        IsValidDate(first) && IsValidDate(last) && DayDifference(first, last) < 0;
    // Two periods with the same pay date are told apart by their place only.
    if (datesReversed || from > to)
        throw EFieldException(
            QStringLiteral("The pay date from cannot be~greater than the pay date to."));
}

TEmployeeRec HistoryTotals(const TEmployeeRec& e, int from, int to, int into) {
    TEmployeeRec r = e;
    for (int g = 0; g < AccumField::Groups; ++g) {
        const AccumField f{g};
        double sum = 0;
        if (g < AccumField::HistoryGroups)
            for (int k = from; k <= to; ++k)
                sum += e.get(f.history(k));
        r.set(f.slot(into), sum);
    }
    return r;
}

TReportData BuildHistoryReport(TFrmDataModule& dm, const THistoryRequest& request) {
    switch (request.Report) {
    case THistoryReport::Register:
        return BuildRegister(dm, request);
    case THistoryReport::Custom:
    case THistoryReport::CustomJournal:
        return BuildCustom(dm, request);
    case THistoryReport::Labels:
        return BuildLabels(dm);
    default:
        return BuildPriorReport(dm, request);
    }
}

void PrintHistoryReport(TFrmDataModule& dm, const TReportData& data, const THistoryRequest& request,
                        TPageList& out) {
    out.Title = HistoryJobTitle(request.Report);
    switch (request.Report) {
    case THistoryReport::Register:
        PrintRegister(data, dm.Company, out);
        break;
    case THistoryReport::Custom:
        PrintDetail(data, out);
        break;
    case THistoryReport::CustomJournal:
        PrintJournal(data, dm.Company, out);
        break;
    case THistoryReport::Labels:
        PrintLabels(data, out);
        break;
    default:
        PrintPriorReport(dm, data, request, out);
        break;
    }
}
