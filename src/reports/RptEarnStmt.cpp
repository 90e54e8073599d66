#include "reports/RptEarnStmt.h"

#include "common/Identifiers.h"
#include "common/MoneyText.h"
#include "model/EmployeeName.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/PayrollState.h"
#include "reports/EarningsGrid.h"
#include "reports/PayrollSummary.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"
#include "storage/TFrmDataModule.h"

#include <functional>

namespace {

const QString Arial = QStringLiteral("Arial");

QString Money(double v) {
    return FormatAmount(v, 2);
}

// Visits every employee record in record-set order and returns to the
// record that was current before.
void ForEachEmployee(TFrmDataModule& dm, const std::function<void(const TEmployeeRec&)>& visit) {
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    struct Pop {
        TRecordSet& rs;
        ~Pop() { rs.PopRec(); }
    } pop{rs};
    for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
        rs.NextRec();
        visit(dm.Employee);
    }
}

struct LineNames {
    const char *cur, *ytd, *rate, *hours, *label;
};

// The condensed statement's parameter names of the earnings lines, in the
// order EarningsLines gives them; user items carry their number after "_".
const LineNames EarningsNames[] = {
    {"RegPay", "RegPayYTD", "RegRate", "RegHrs", nullptr},
    {"OTPay", "OTPayYTD", "OTRate", "OTHrs", nullptr},
    {"HolidayPay", "HolidayPayYTD", "HolidayRate", "HolidayHrs", nullptr},
    {"VacPay", "VacPayYTD", "VacRate", "VacHrs", nullptr},
    {"SickPay", "SickPayYTD", "SickRate", "SickHrs", nullptr},
    {"OtherPay", "OtherPayYTD", "OtherRate", "OtherHrs", "OtherDesc"},
    {"BonusPay", "BonusPayYTD", nullptr, nullptr, nullptr},
    {"Tips", "TipsYTD", nullptr, nullptr, nullptr},
    {"DepCarePay", "DepCarePayYTD", nullptr, nullptr, nullptr},
    {"FingePay", "FingePayYTD", nullptr, nullptr, nullptr},
    {"UserPay", "UserPayYTD", nullptr, nullptr, "User"},
    {"UserPay", "UserPayYTD", nullptr, nullptr, "User"},
    {"UserPay", "UserPayYTD", nullptr, nullptr, "User"},
    {"UserPay", "UserPayYTD", nullptr, nullptr, "User"},
    {"UserPay", "UserPayYTD", nullptr, nullptr, "User"},
    {"TPSP", "TPSPYTD", nullptr, nullptr, nullptr},
};
const LineNames DeductionNames[] = {
    {"FICATax", "FICATaxYTD", nullptr, nullptr, nullptr},
    {"FederalTax", "FederalTaxYTD", nullptr, nullptr, nullptr},
    {"MedicareTax", "MedicareTaxYTD", nullptr, nullptr, nullptr},
    {"StateTaxAmt", "StateTaxAmtYTD", nullptr, nullptr, "StateTax"},
    {"CityTaxAmt", "CityTaxAmtYTD", nullptr, nullptr, "CityTax"},
    {"UITaxAmt", "UITaxAmtYTD", nullptr, nullptr, "UITax"},
    {"DITaxAmt", "DITaxAmtYTD", nullptr, nullptr, "DITax"},
    {"HealthIns", "HealthInsYTD", nullptr, nullptr, nullptr},
    {"PensionPlans", "PensionPlansYTD", nullptr, nullptr, nullptr},
    {"UserDedAmt", "UserDedAmtYTD", nullptr, nullptr, "UserDed"},
    {"UserDedAmt", "UserDedAmtYTD", nullptr, nullptr, "UserDed"},
    {"UserDedAmt", "UserDedAmtYTD", nullptr, nullptr, "UserDed"},
    {"UserDedAmt", "UserDedAmtYTD", nullptr, nullptr, "UserDed"},
    {"UserDedAmt", "UserDedAmtYTD", nullptr, nullptr, "UserDed"},
};

void SetLineParams(TFormProject& p, const std::vector<TEarningsLine>& lines, const LineNames* names,
                   int slot) {
    int user = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TEarningsLine& l = lines[i];
        const LineNames& n = names[i];
        const bool isUser = n.label && (QLatin1String(n.label) == QLatin1String("User") ||
                                        QLatin1String(n.label) == QLatin1String("UserDed"));
        if (isUser)
            ++user;
        if (!l.Printed())
            continue;
        auto name = [&](const char* base) {
            QString s = QString::fromLatin1(base) + QString::number(slot);
            if (isUser)
                s += QLatin1Char('_') + QString::number(user);
            return s;
        };
        if (n.label)
            p.SetParam(name(n.label), l.Description);
        if (l.Current != 0)
            p.SetParam(name(n.cur), Money(l.Current));
        p.SetParam(name(n.ytd), Money(l.YearToDate));
        if (n.rate && l.HasRate)
            p.SetParam(name(n.rate), FormatAmount(l.Rate, 6));
        if (n.hours && l.HasHours)
            p.SetParam(name(n.hours), FormatAmount(l.Hours, 6));
    }
}

QString StatusWithAllowances(const TEmployeeRec& e) {
    return FilingStatusText(e) + QLatin1Char('/') +
           QString::asprintf("%.2d", int(e.get(Emp::FedWithAllow)));
}

} // namespace

void SetStatementPageParams(TFormProject& p, const TCompanyRec& co, int page, int pages) {
    p.SetParam(QStringLiteral("CompName"), co.get(Co::Name));
    p.SetParam(QStringLiteral("PageCount"), QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    p.SetParam(QStringLiteral("PayPeriod"), QStringLiteral("Pay Period:  ") +
                                                co.get(Co::PayDateFrom) + QStringLiteral("  to  ") +
                                                co.get(Co::PayDateTo));
    p.SetParam(QStringLiteral("PayDate"), QStringLiteral("Pay Date:  ") + co.get(Co::PayDate));
}

void SetStatementParams(TFormProject& p, const TCompanyRec& co, const TEmployeeRec& e, int slot) {
    const QString n = QString::number(slot);
    auto set = [&](const char* base, const QString& value) {
        p.SetParam(QString::fromLatin1(base) + n, value);
    };
    set("EmpName", FormatEmployeeName(e, TNameStyle::FirstNameFirst, true));
    set("EmpNum", QString::asprintf("%.3d", int(e.get(Emp::EmployeeNum))));
    set("DepPos", e.get(Emp::Department) + QLatin1Char('/') + e.get(Emp::Position));
    set("SSN", MaskSSN(e.get(Emp::SocSecNum)));
    set("WHStat", StatusWithAllowances(e));
    const int check = e.get(Emp::CheckNumber);
    set("ChkNum", check < 1 ? QStringLiteral("N/A") : QString::number(check));
    SetLineParams(p, EarningsLines(co, e, TGridRules::Condensed), EarningsNames, slot);
    SetLineParams(p, DeductionLines(co, e, TGridRules::Condensed), DeductionNames, slot);
    set("NetPay", Money(e.get(Emp::NetPay.cur())));
    set("GrossPay", Money(e.get(Emp::GrossWages.cur())));
    set("TotalTax", Money(e.get(Emp::TotalDeduct.cur())));
    set("PayYTD", Money(GrossPayYearToDate(co, e)));
}

void PrintStandardStatement(TReportCanvas& c, const TCompanyRec& co, const QString& cityLine,
                            const TEmployeeRec& e, double t, const QString& statusCaption) {
    c.SetFont(Arial, 14);
    c.SetBold(true);
    c.PrintCenter(QStringLiteral("Earnings Statement"), 4.25, t - 0.125);

    c.SetFont(Arial, 10);
    c.SetBold(false);
    auto row = [&](int r) { return t + 0.2 + (r - 1) * 0.15; };
    c.PrintLeft(co.get(Co::Name).trimmed().toUpper(), 0.5, row(1));
    c.PrintLeft(QStringLiteral("Pay Period:"), 5.25, row(1));
    c.PrintLeft(co.get(Co::PayDateFrom) + QStringLiteral(" to ") + co.get(Co::PayDateTo), 6.25,
                row(1));
    const QString trade = co.get(Co::TradeName).trimmed();
    if (!trade.isEmpty())
        c.PrintLeft(trade.toUpper(), 0.5, row(2));
    c.PrintLeft(QStringLiteral("Pay Date:"), 5.25, row(2));
    c.PrintLeft(co.get(Co::PayDate), 6.25, row(2));
    QString street = co.get(Co::Address).trimmed();
    if (!co.get(Co::SuiteNum).trimmed().isEmpty())
        street += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed();
    const int addressRow = trade.isEmpty() ? 2 : 3;
    c.PrintLeft(street.toUpper(), 0.5, row(addressRow));
    if (e.get(Emp::CheckNumber) > 0) {
        c.PrintLeft(QStringLiteral("Check #:"), 5.25, row(3));
        c.PrintLeft(QString::number(e.get(Emp::CheckNumber)), 6.25, row(3));
    }
    const double cityY = row(addressRow + 1);
    c.PrintLeft(cityLine.toUpper(), 0.5, cityY);

    const QString rows[4][3] = {
        {QStringLiteral("Employee Number:"),
         QString::asprintf("%.3d", int(e.get(Emp::EmployeeNum))),
         FormatEmployeeName(e, TNameStyle::FirstNameFirst, true).toUpper()},
        {QStringLiteral("Department/Position:"),
         e.get(Emp::Department) + QLatin1Char('/') + e.get(Emp::Position),
         e.get(Emp::Address).toUpper()},
        {QStringLiteral("Social Security Number:"), MaskSSN(e.get(Emp::SocSecNum)),
         e.get(Emp::CityStateZip).toUpper()},
        {statusCaption, StatusWithAllowances(e), QString()},
    };
    double y = cityY + 0.3;
    for (int r = 0; r < 4; ++r, y += 0.15) {
        c.PrintLeft(rows[r][0], 0.5, y);
        c.PrintLeft(rows[r][1], 2.25, y);
        c.PrintLeft(rows[r][2], 5.25, y);
    }
    TGridStyle style;
    style.Rules = TGridRules::Statement;
    style.Pen = 8;
    style.TotalsTop = 2.5;
    style.TotalsDivider = 2.6667;
    style.TotalsCaption = 2.3333;
    DrawEarningsGrid(c, co, e, y, style);
}

void PrintStatementList(TReportCanvas& canvas, const QString& cityLine,
                        const std::vector<TStatementEntry>& list, TStatementLayout layout,
                        const TStatementOptions& options) {
    TFormProject project;
    project.Bind(&canvas);
    if (layout == TStatementLayout::Condensed)
        project.Open();
    const int total = int(list.size());
    if (layout == TStatementLayout::Standard) {
        const bool middle = options.StartInMiddle && total == 1;
        for (int count = 1; count <= total; ++count) {
            const TStatementEntry& s = list[size_t(count - 1)];
            const bool odd = count % 2 == 1;
            const double t = odd && !middle ? 0.625 : 6.0;
            PrintStandardStatement(canvas, *s.Company, cityLine, *s.Employee, t,
                                   options.StatusCaption);
            if (odd && !middle) {
                canvas.SetFont(QStringLiteral("Courier New"), 12);
                canvas.SetBold(false);
                canvas.PrintLeft(QString(75, QLatin1Char('-')), 0.5, 5.578125);
            } else if (count < total) {
                canvas.NewPage();
            }
        }
        return;
    }
    const int pages = (total + 4) / 5;
    project.SelectForm(QStringLiteral("EarnStmt"));
    int slot = 0, page = 1;
    for (const TStatementEntry& s : list) {
        if (slot == 5) {
            project.Execute();
            project.ClearParams();
            canvas.NewPage();
            ++page;
            slot = 0;
        }
        if (slot == 0)
            SetStatementPageParams(project, *s.Company, page, pages);
        SetStatementParams(project, *s.Company, *s.Employee, ++slot);
        if (s.Employee->get(Emp::CheckNumber) < 1)
            project.SetParam(QStringLiteral("ChkNum%1").arg(slot), options.NoCheckNumber);
    }
    if (slot > 0 && slot < 5) {
        static const double greyTop[] = {0, 3.38, 5.16, 6.94, 8.72};
        static const double endLine[] = {0, 4, 6, 7.75, 9.5};
        canvas.FillRect(0.5, greyTop[slot], 8, 10.5, 0xD9D9D9);
        canvas.SetFont(Arial, 16);
        canvas.SetBold(false);
        canvas.PrintCenter(QStringLiteral("***** End of Report *****"), 4.25, endLine[slot]);
    }
    if (slot > 0)
        project.Execute();
    project.ClearParams();
    project.Close();
}

int PrintEarningsStatements(TFrmDataModule& dm, TPageList& out, TStatementLayout layout,
                            bool startInMiddle) {
    const TCompanyRec& co = dm.Company;
    TReportCanvas canvas(out);
    // The records are copied, as the walk reuses the working record.
    std::vector<TEmployeeRec> processed;
    TPayrollSums sums;
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        sums.Add(e);
        if (IsProcessed(e))
            processed.push_back(e);
    });
    std::vector<TStatementEntry> list;
    for (const TEmployeeRec& e : processed)
        list.push_back({&co, &e});
    TStatementOptions options;
    options.StartInMiddle = startInMiddle;
    PrintStatementList(canvas, dm.CompanyCityLine, list, layout, options);
    const int count = int(list.size());
    if (count > 0)
        canvas.NewPage();
    PrintPayrollSummary(canvas, co, sums, count);
    return count;
}
