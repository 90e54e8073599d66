// Reprints from the pay history: the prior earnings statements and journal
// of one saved pay period for everyone paid in it, and one employee's
// statements or journal over saved periods.
#include "common/Exceptions.h"
#include "model/EmployeeName.h"
#include "reports/HistorySystems.h"
#include "reports/PayrollSummary.h"
#include "reports/ReportSystems.h"
#include "reports/RptEarnStmt.h"
#include "reports/TReportCanvas.h"

namespace {

bool IsIndividual(THistoryReport r) {
    return r == THistoryReport::IndividualStatements || r == THistoryReport::IndividualJournal;
}

bool IsStatements(THistoryReport r) {
    return r != THistoryReport::PriorJournal && r != THistoryReport::IndividualJournal;
}

const QString NoData =
    QStringLiteral("There is no payroll data available for the period selected.");

// The company as the statements of saved period k show it: the period's dates.
TCompanyRec PeriodCompany(const TCompanyRec& co, int k) {
    TCompanyRec r = co;
    r.set(Co::PayDateFrom, co.get(Co::PPPDateFrom[k]));
    r.set(Co::PayDateTo, co.get(Co::PPPDateTo[k]));
    r.set(Co::PayDate, co.get(Co::PPPPayDate[k]));
    return r;
}

// The employee as the statement of saved period k shows it: the period's
// values in the current slot, the periods 1..k before it as the year to date
// (the statements add the current period to it), the period's check number,
// and its paid time as the time and rates of the lines.
TEmployeeRec PeriodEmployee(const TEmployeeRec& e, int k) {
    TEmployeeRec r = HistoryTotals(e, 1, k, Ytd);
    for (int g = 0; g < AccumField::Groups; ++g) {
        const AccumField f{g};
        const double current = g < AccumField::HistoryGroups ? e.get(f.history(k)) : 0.0;
        r.set(f.cur(), current);
        r.set(f.ytd(), r.get(f.ytd()) - current);
        r.set(f.mtd(), 0.0);
        r.set(f.qtd(), 0.0);
    }
    r.set(Emp::CheckNumber, e.get(Emp::PPPCheckNumber[k]));
    auto rate = [](double pay, double time) { return time != 0 ? pay / time : 0.0; };
    const double hours = e.get(Emp::HoursPaid.history(k));
    if (r.get(Emp::Salaried)) {
        r.set(Emp::RegularTime, e.get(Emp::DaysPaid.history(k)));
    } else {
        r.set(Emp::RegularTime, hours);
        // Without paid hours the rate is the employee's own, as on the
        // current period's statement.
        if (hours != 0)
            r.set(Emp::RegularRate, rate(e.get(Emp::Wages.history(k)), hours));
    }
    const double overtime = e.get(Emp::OverTimePaid.history(k));
    r.set(Emp::OverTime, overtime);
    r.set(Emp::OverTimeRate, rate(e.get(Emp::OverTimePay.history(k)), overtime));
    r.set(Emp::HolidayTime, e.get(Emp::HolidayPaid.history(k)));
    r.set(Emp::VacationTime, e.get(Emp::VacationPaid.history(k)));
    r.set(Emp::SickTime, e.get(Emp::SickTimePaid.history(k)));
    const double other = e.get(Emp::OtherTimePaid.history(k));
    r.set(Emp::OtherTime, other);
    r.set(Emp::OtherRate, rate(e.get(Emp::OtherTimePay.history(k)), other));
    return r;
}

// The individual report's employee, read without moving the file.
TEmployeeRec EmployeeAt(TFrmDataModule& dm, int record) {
    std::optional<TEmployeeRec> found;
    int n = 0;
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        if (++n == record)
            found = e;
    });
    if (!found)
        throw EFieldException(QStringLiteral("There is no employee record %1.").arg(record));
    return *found;
}

// The statements' first period: the individual statements always start
// with the first saved period, so that their year to date is the year's.
int FirstPeriod(const THistoryRequest& r) {
    if (r.Report == THistoryReport::IndividualStatements)
        return 1;
    return IsIndividual(r.Report) ? r.From : r.To;
}

QString CheckText(int check) {
    return check < 1 ? QStringLiteral("N/A") : QString::number(check);
}

} // namespace

TReportData BuildPriorReport(TFrmDataModule& dm, const THistoryRequest& request) {
    const TCompanyRec& co = dm.Company;
    const int first = FirstPeriod(request), last = request.To;
    CheckHistoryRange(co, first, last);
    const bool individual = IsIndividual(request.Report);
    TReportData data;
    data.CompanyLine = ReportCompanyLine(co);
    TReportTable& t = data.Tables.emplace_back();
    std::vector<double> sums;
    if (individual) {
        const TEmployeeRec e = EmployeeAt(dm, request.EmployeeRecord);
        bool paid = false;
        for (int k = first; k <= last && !paid; ++k)
            paid = PaidInPeriod(e, k);
        if (!paid)
            throw EFieldException(NoData);
        data.Name = HistoryJobTitle(request.Report);
        data.PeriodLine = QStringLiteral("Employee: ") + e.get(Emp::FullName);
        t.Columns = {{QStringLiteral("PayPeriod"), QStringLiteral("Pay Period")},
                     {QStringLiteral("PayDate"), QStringLiteral("Pay Date")},
                     {QStringLiteral("CheckNumber"), QStringLiteral("Check number")}};
        AddLedgerAmountColumns(t);
        for (int k = first; k <= last; ++k) {
            if (!PaidInPeriod(e, k))
                continue;
            TReportRow& row = t.AddRow();
            row.Cells[0] = TReportCell::Str(co.get(Co::PPPDateFrom[k]) + QStringLiteral("  to  ") +
                                            co.get(Co::PPPDateTo[k]));
            row.Cells[1] = TReportCell::Str(co.get(Co::PPPPayDate[k]));
            row.Cells[2] = TReportCell::Str(CheckText(e.get(Emp::PPPCheckNumber[k])));
            FillLedgerAmounts(
                row, [&](const AccumField& f) { return e.get(f.history(k)); }, sums);
        }
    } else {
        const int k = last;
        data.Name = request.Report == THistoryReport::PriorJournal
                        ? QStringLiteral("Employee Payroll Journal")
                        : QStringLiteral("Prior Earnings Statement");
        data.PeriodLine = QStringLiteral("For the Pay Period: ") + co.get(Co::PPPDateFrom[k]) +
                          QStringLiteral(" to ") + co.get(Co::PPPDateTo[k]) +
                          QStringLiteral(", Pay Date: ") + co.get(Co::PPPPayDate[k]);
        t.Columns = {{QStringLiteral("FullName"), QStringLiteral("Employee Name")},
                     {QStringLiteral("CheckNumber"), QStringLiteral("Check number")}};
        AddLedgerAmountColumns(t);
        ForEachEmployee(dm, [&](const TEmployeeRec& e) {
            if (!PaidInPeriod(e, k))
                return;
            TReportRow& row = t.AddRow();
            row.Cells[0] = TReportCell::Str(e.get(Emp::FullName));
            row.Cells[1] = TReportCell::Str(CheckText(e.get(Emp::PPPCheckNumber[k])));
            FillLedgerAmounts(
                row, [&](const AccumField& f) { return e.get(f.history(k)); }, sums);
        });
        if (t.Rows.empty())
            throw EFieldException(NoData);
    }
    t.Name = data.Name;
    AddLedgerTotals(t, sums);
    return data;
}

void PrintPriorReport(TFrmDataModule& dm, const TReportData& data, const THistoryRequest& request,
                      TPageList& out) {
    const TCompanyRec& co = dm.Company;
    if (!IsStatements(request.Report)) {
        TLedgerLayout layout;
        layout.AmountHeadings = JournalHeadings();
        if (request.Report == THistoryReport::PriorJournal) {
            layout.Leads = {
                {0.25, TAlign::Left, QString(), QStringLiteral("Employee Name"), 1.45,
                 TTextFit::Clip},
                {2.2, TAlign::Right, QStringLiteral("Check"), QStringLiteral("number"), 0.5}};
            layout.AmountHeadings[7] = {QStringLiteral("State disb."), QStringLiteral("tax")};
            layout.AmountHeadings[15] = {QStringLiteral("Total"), QStringLiteral("deductions")};
        } else {
            // The check number is data only: the journal prints the period.
            layout.Leads = {
                {0.25, TAlign::Left, QStringLiteral("Pay"), QStringLiteral("Period"), 1.2},
                {2.0, TAlign::Right, QStringLiteral("Pay"), QStringLiteral("Date"), 0.5}};
            layout.LineSize = 7.5;
            layout.TotalsSize = 7;
        }
        TReportData printed = data;
        if (request.Report == THistoryReport::IndividualJournal) {
            // Leave the check number column out of the drawn table.
            TReportTable& t = printed.Tables[0];
            t.Columns.erase(t.Columns.begin() + 2);
            for (TReportRow& row : t.Rows)
                row.Cells.erase(row.Cells.begin() + 2);
        }
        PrintLedger(printed, co, layout, out);
        return;
    }

    TReportCanvas canvas(out);
    TStatementOptions options;
    options.StatusCaption = QStringLiteral("Marital Status:");
    const TStatementLayout layout = request.Report == THistoryReport::PriorCondensed
                                        ? TStatementLayout::Condensed
                                        : TStatementLayout::Standard;
    // Records and companies are kept for the list that points at them.
    std::vector<TEmployeeRec> employees;
    std::vector<TCompanyRec> companies;
    std::vector<std::pair<int, int>> entries; // (company, employee) of each statement
    if (request.Report == THistoryReport::IndividualStatements) {
        const TEmployeeRec e = EmployeeAt(dm, request.EmployeeRecord);
        for (int k = 1; k <= request.To; ++k)
            if (PaidInPeriod(e, k)) {
                companies.push_back(PeriodCompany(co, k));
                employees.push_back(PeriodEmployee(e, k));
                entries.emplace_back(int(companies.size()) - 1, int(employees.size()) - 1);
            }
    } else {
        const int k = request.To;
        companies.push_back(PeriodCompany(co, k));
        options.NoCheckNumber = QStringLiteral("N/A/");
        TPayrollSums sums;
        ForEachEmployee(dm, [&](const TEmployeeRec& e) {
            TEmployeeRec period = PeriodEmployee(e, k);
            sums.Add(period);
            if (!PaidInPeriod(e, k))
                return;
            employees.push_back(std::move(period));
            entries.emplace_back(0, int(employees.size()) - 1);
        });
        std::vector<TStatementEntry> list;
        for (const auto& [c, e] : entries)
            list.push_back({&companies[size_t(c)], &employees[size_t(e)]});
        PrintStatementList(canvas, dm.CompanyCityLine, list, layout, options);
        canvas.NewPage();
        PrintPayrollSummary(canvas, companies[0], sums, int(list.size()),
                            QStringLiteral("Total employees processed"));
        return;
    }
    std::vector<TStatementEntry> list;
    for (const auto& [c, e] : entries)
        list.push_back({&companies[size_t(c)], &employees[size_t(e)]});
    PrintStatementList(canvas, dm.CompanyCityLine, list, layout, options);
}
