#include "reports/PayrollReports.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/YearToDateReport.h"
#include "reports/ReportSystems.h"
#include "reports/TPageList.h"

#include <stdexcept>

namespace {

const TReportKindInfo Kinds[ReportKindCount] = {
    {0, QStringLiteral("Empoyee Roster"), QStringLiteral("Employee Roster Report"),
     TReportType::Roster, 0},
    {1, QStringLiteral("Journal"), QStringLiteral("Employee Payroll Journal"), TReportType::Journal,
     Cur},
    {2, QStringLiteral("Month-to-Date Detailed Report"),
     QStringLiteral("Month-to-Date Detailed Payroll Report"), TReportType::Detail, Mtd},
    {3, QStringLiteral("Month-to-Date Journal Report"),
     QStringLiteral("Month-to-Date Payroll Journal"), TReportType::Journal, Mtd},
    {4, QStringLiteral("Quarter-to-Date Detailed Report"),
     QStringLiteral("Quarter-to-Date Detailed Payroll Report"), TReportType::Detail, Qtd},
    {5, QStringLiteral("Quarter-to-Date Jounal Report"),
     QStringLiteral("Quarter-to-Date Payroll Journal"), TReportType::Journal, Qtd},
    {6, QStringLiteral("Year-to-Date Detailed Report"),
     QStringLiteral("Year-to-Date Detailed Payroll Report"), TReportType::Detail, Ytd},
    {7, QStringLiteral("Year-to-Date Jounal Report"),
     QStringLiteral("Year-to-Date Payroll Journal"), TReportType::Journal, Ytd},
    {8, QStringLiteral("State Unemployment && Disability Tax Report"),
     QStringLiteral("State Unemployment and Disability Tax Report"), TReportType::State, Qtd},
    {9, QStringLiteral("Departmental"), QStringLiteral("Current Payroll Report by Department"),
     TReportType::Departmental, Cur},
    {10, QStringLiteral("Month-to-Date Report by Department"),
     QStringLiteral("Month-to-Date Payroll Report by Department"), TReportType::Departmental, Mtd},
    {11, QStringLiteral("Quarter-to-Date Report by Department"),
     QStringLiteral("Quarter-to-Date Payroll Report by Department"), TReportType::Departmental,
     Qtd},
    {12, QStringLiteral("Year-to-Date Report by Department"),
     QStringLiteral("Year-to-Date Payroll Report by Department"), TReportType::Departmental, Ytd},
};

} // namespace

const TReportKindInfo& ReportKind(int kind) {
    if (kind < 0 || kind >= ReportKindCount)
        throw std::out_of_range("report kind");
    return Kinds[kind];
}

QString ReportWindowStem(int kind) {
    const TReportKindInfo& k = ReportKind(kind);
    switch (k.System) {
    case TReportType::Roster:
        return k.ReportName;
    case TReportType::Journal:
        return k.ReportName;
    case TReportType::Detail:
        return k.MenuCaption;
    case TReportType::Departmental:
        return kind == 9 ? QStringLiteral("Current Report by Department") : k.MenuCaption;
    case TReportType::State:
        return QStringLiteral("State Report");
    }
    return k.ReportName;
}

QString ReportPreviewTitle(int kind) {
    if (ReportKind(kind).System == TReportType::State)
        return QStringLiteral("State Unemployment & Disability Tax Preview");
    return ReportWindowStem(kind) + QStringLiteral(" Preview");
}

QString ReportJobTitle(int kind) {
    switch (ReportKind(kind).System) {
    case TReportType::Roster:
        return QStringLiteral("Employee Roster Report");
    case TReportType::Detail:
    case TReportType::Journal:
        return QStringLiteral("To Date Report");
    case TReportType::State:
        return QStringLiteral("State Unemp & Disb Tax Report");
    case TReportType::Departmental:
        return QStringLiteral("ReportPrinter Report");
    }
    return QString();
}

std::optional<QString> UnpostedPayrollWarning(const TCompanyRec& company, int kind) {
    if (kind == 0 || ReportUsesPayDate(kind) || company.get(Co::PayrollPosted))
        return std::nullopt;
    if (ReportKind(kind).System == TReportType::State)
        return QStringLiteral("There is currently an un-posted payroll period.~This  will  cause "
                              "the report to reflect incorrect~state wages and tax liability.");
    return QStringLiteral("There is currently an un-posted payroll period.~This  will  cause the "
                          "report to reflect incorrect~payroll data.");
}

bool ReportUsesPayDate(int kind) {
    return kind == 1 || kind == 9;
}

QString ReportCompanyLine(const TCompanyRec& company) {
    return company.get(Co::Name).trimmed() + QLatin1Char(' ') +
           company.get(Co::TradeName).trimmed();
}

QString ReportPeriodLine(const TReportRequest& request) {
    if (!request.Description.isEmpty())
        return request.Description;
    return QStringLiteral("As of ") + LongDateText(request.Date);
}

void ForEachEmployee(TFrmDataModule& dm, const std::function<void(const TEmployeeRec&)>& visit) {
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    try {
        for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
            rs.NextRec();
            visit(dm.Employee);
        }
    } catch (...) {
        // The report's own failure is the one to report.
        try {
            rs.PopRec();
        } catch (const EPayrollException&) {
        }
        throw;
    }
    rs.PopRec();
}

bool ActiveInSlot(const TEmployeeRec& e, int slot) {
    return e.get(Emp::GrossWages.slot(slot)) != 0 || e.get(Emp::NetPay.slot(slot)) != 0 ||
           e.get(Emp::TPSPGross.slot(slot)) != 0;
}

TReportData BuildReport(TFrmDataModule& dm, const TReportRequest& request) {
    const TReportKindInfo& k = ReportKind(request.Kind);
    if (!ReportUsesPayDate(request.Kind) && !IsValidDate(request.Date))
        throw EPayrollException(QStringLiteral("The report date is invalid"));
    TReportData data;
    switch (k.System) {
    case TReportType::Roster:
        data = BuildRoster(dm, request);
        break;
    case TReportType::Journal:
        data = BuildJournal(dm, request);
        break;
    case TReportType::Detail:
        data = BuildDetail(dm, request);
        break;
    case TReportType::Departmental:
        data = BuildDepartmental(dm, request);
        break;
    case TReportType::State:
        data = BuildStateReport(dm, request);
        break;
    }
    if (const auto warning = UnpostedPayrollWarning(dm.Company, request.Kind))
        data.Messages << *warning;
    return data;
}

void PrintReport(const TReportData& data, const TCompanyRec& company, const TReportRequest& request,
                 TPageList& out) {
    out.Title = ReportJobTitle(request.Kind);
    switch (ReportKind(request.Kind).System) {
    case TReportType::Roster:
        PrintRoster(data, out);
        break;
    case TReportType::Journal:
        PrintJournal(data, company, out);
        break;
    case TReportType::Detail:
        PrintDetail(data, out);
        break;
    case TReportType::Departmental:
        PrintDepartmental(data, out);
        break;
    case TReportType::State:
        PrintStateReport(data, out);
        break;
    }
}
