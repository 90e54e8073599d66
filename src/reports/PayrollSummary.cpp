#include "reports/PayrollSummary.h"

#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "model/TCompanyRec.h"
#include "reports/TReportCanvas.h"

namespace {

const QString Arial = QStringLiteral("Arial");

struct SummaryLine {
    QString text;
    double value;
    int decimals = 2;
};

} // namespace

void TPayrollSums::Add(const TEmployeeRec& e) {
    for (int g = 0; g < AccumField::Groups; ++g) {
        const F64Field f = AccumField{g}.cur();
        m_totals.set(f, m_totals.get(f) + e.get(f));
    }
    if (e.get(Emp::Salaried))
        m_days += e.get(Emp::RegularTime);
    else
        m_hours += e.get(Emp::RegularTime);
    for (const F64Field& f :
         {Emp::OverTime, Emp::HolidayTime, Emp::VacationTime, Emp::SickTime, Emp::OtherTime})
        m_totals.set(f, m_totals.get(f) + e.get(f));
}

void PrintPayrollSummary(TReportCanvas& c, const TCompanyRec& co, const TPayrollSums& s,
                         int processed, const QString& countCaption) {
    c.SetFont(Arial, 12);
    c.SetBold(true);
    c.PrintCenter(co.get(Co::Name).trimmed() + QLatin1Char(' ') + co.get(Co::TradeName).trimmed(),
                  4.25, 0.5);
    c.PrintCenter(QStringLiteral("Payroll Summary"), 4.25, 0.6667);
    c.PrintCenter(QStringLiteral("For the Payroll Period ") + co.get(Co::PayDateFrom) +
                      QStringLiteral(" to ") + co.get(Co::PayDateTo),
                  4.25, 0.8334);
    c.PrintCenter(QStringLiteral("Pay Date ") + co.get(Co::PayDate), 4.25, 1.0001);
    c.SetFont(Arial, 10);
    c.SetBold(false);

    auto sum = [&](const AccumField& f) { return s.Sum(f); };
    auto money = [](double v, int decimals) {
        return FormatAmount(RoundValue(v, decimals), decimals);
    };
    double y = 1.3335;
    // Lines of a section, then its rule; returns the y of the last line.
    auto section = [&](const QString& heading, const std::vector<SummaryLine>& lines,
                       int breakFrom = -1) {
        c.PrintLeft(heading, 2, y);
        for (size_t i = 0; i < lines.size(); ++i) {
            const SummaryLine& l = lines[i];
            if (RoundValue(l.value, l.decimals) == 0)
                continue;
            y += 0.1667;
            c.PrintLeft(l.text, 2.5, y);
            c.PrintRight(money(l.value, l.decimals), 6.5, y);
            if (breakFrom >= 0 && int(i) >= breakFrom && y >= 10.17) {
                c.NewPage();
                c.SetFont(Arial, 10);
                y = 0.5;
            }
        }
    };
    auto total = [&](const QString& text, double value, bool doubleRule) {
        c.Line(5.5, y + 0.03, 6.5, y + 0.03);
        y += 0.1667;
        c.PrintLeft(text, 2, y);
        c.PrintRight(money(value, 2), 6.5, y);
        c.Line(5.5, y + 0.03, 6.5, y + 0.03);
        if (doubleRule)
            c.Line(5.5, y + 0.06, 6.5, y + 0.06);
    };
    c.SetPen(0);

    section(QStringLiteral("Earnings:"),
            {{QStringLiteral("Regular Wages and Salaries"), sum(Emp::Wages)},
             {QStringLiteral("Over Time Wages"), sum(Emp::OverTimePay)},
             {QStringLiteral("Holiday Pay"), sum(Emp::HolidayPay)},
             {QStringLiteral("Vacation Pay"), sum(Emp::VacationPay)},
             {QStringLiteral("Sick Pay"), sum(Emp::SickPay)},
             {QStringLiteral("Other Pay"), sum(Emp::OtherTimePay)},
             {QStringLiteral("Bonuses"), sum(Emp::Bonus)},
             {QStringLiteral("Tips"), sum(Emp::Tips)},
             {QStringLiteral("Dependent Care Benefits"), sum(Emp::DepCareBen)},
             {QStringLiteral("Fringe Benefits"), sum(Emp::FringeBen)},
             {co.get(Co::UserEarnings1), sum(Emp::UserPay1)},
             {co.get(Co::UserEarnings2), sum(Emp::UserPay2)},
             {co.get(Co::UserEarnings3), sum(Emp::UserPay3)},
             {co.get(Co::UserEarnings4), sum(Emp::UserPay4)},
             {co.get(Co::UserEarnings5), sum(Emp::UserPay5)}});
    total(QStringLiteral("Total Earnings"), sum(Emp::GrossWages), false);
    y += 0.3334;
    section(QStringLiteral("Deductions:"),
            {{QStringLiteral("F.I.C.A. Tax"), sum(Emp::FICATax)},
             {QStringLiteral("Federal Income Tax"), sum(Emp::FederalTax)},
             {QStringLiteral("Medicare Tax"), sum(Emp::MedicareTax)},
             {QStringLiteral("State Income Tax"), sum(Emp::StateTax)},
             {QStringLiteral("City Income Tax"), sum(Emp::CityTax)},
             {QStringLiteral("State Unemployment Tax"), sum(Emp::UnempTax)},
             {QStringLiteral("State Disabilty Tax"), sum(Emp::DisbTax)},
             {QStringLiteral("Health Insurance"), sum(Emp::HealthIns)},
             {QStringLiteral("Pension Plans Contribution"), sum(Emp::PensionPlans)},
             {co.get(Co::UserDeduct1), sum(Emp::UserDeduct1)},
             {co.get(Co::UserDeduct2), sum(Emp::UserDeduct2)},
             {co.get(Co::UserDeduct3), sum(Emp::UserDeduct3)},
             {co.get(Co::UserDeduct4), sum(Emp::UserDeduct4)},
             {co.get(Co::UserDeduct5), sum(Emp::UserDeduct5)}});
    total(QStringLiteral("Total Deductions"), sum(Emp::TotalDeduct), false);
    y += 0.0833;
    total(QStringLiteral("Net Amount Paid"), sum(Emp::NetPay), true);
    y += 0.3334;
    section(QStringLiteral("Employer Tax Liabilities:"),
            {{QStringLiteral("F.I.C.A. Tax"), sum(Emp::FICALib)},
             {QStringLiteral("Medicare Tax"), sum(Emp::MedicareLib)},
             {QStringLiteral("Federal Unemployment Tax"), sum(Emp::FUTALib)},
             {QStringLiteral("State Unemployment Tax"), sum(Emp::UnempLib)},
             {QStringLiteral("State Disability Tax"), sum(Emp::DisbLib)},
             {co.get(Co::UserLib1), sum(Emp::UserLib1)},
             {co.get(Co::UserLib2), sum(Emp::UserLib2)},
             {co.get(Co::UserLib3), sum(Emp::UserLib3)},
             {co.get(Co::UserLib4), sum(Emp::UserLib4)},
             {co.get(Co::UserLib5), sum(Emp::UserLib5)}});
    total(QStringLiteral("Total Employer Liabilities"), sum(Emp::TotalLib), true);
    y += 0.3334;
    section(QStringLiteral("Other:"),
            {{QStringLiteral("Allocated Tips"), sum(Emp::AllocatedTip)},
             {QStringLiteral("Hours Paid"), s.Hours(), 6},
             {QStringLiteral("Days Paid"), s.Days(), 6},
             {QStringLiteral("Over Time Paid"), s.Time(Emp::OverTime), 6},
             {QStringLiteral("Holiday Time Paid"), s.Time(Emp::HolidayTime), 6},
             {QStringLiteral("Vacation Time Paid"), s.Time(Emp::VacationTime), 6},
             {QStringLiteral("Sick Time Paid"), s.Time(Emp::SickTime), 6},
             {QStringLiteral("Other Time Paid"), s.Time(Emp::OtherTime), 6},
             {QStringLiteral("Cost of Life Insurance in Excess of $50,000"), sum(Emp::GTLIAmount)},
             {QStringLiteral("Contributions to 401(k) Plan"), sum(Emp::Plan401k)},
             {QStringLiteral("Contributions to 403(b) Plan"), sum(Emp::Plan403b)},
             {QStringLiteral("Contributions to 408(k)(6) Plan"), sum(Emp::Plan408k6)},
             {QStringLiteral("Contributions to 457(b) Plan"), sum(Emp::Plan457b)},
             {QStringLiteral("Contributions to IRA Simple"), sum(Emp::IRASimple)},
             {QStringLiteral("Contributions to Non-Qualified Plan"), sum(Emp::NonQualPlan)},
             {QStringLiteral("Payments to Section 125/127 Plan"), sum(Emp::CafePlan)},
             {QStringLiteral("Federal Taxable Earnings"), sum(Emp::FedEarnings)},
             {QStringLiteral("Social Security Wages"), sum(Emp::FICAEarnings)},
             {QStringLiteral("Medicare Wages"), sum(Emp::MedEarnings)},
             {QStringLiteral("Federal Unemployment Wages"), sum(Emp::FUTAEarnings)},
             {QStringLiteral("Gross Third-Party Sick Pay"), sum(Emp::TPSPGross)},
             {QStringLiteral("Taxable Third-Party Sick Pay"), sum(Emp::TPSPTaxable)},
             {QStringLiteral("State Taxable Earnings"), sum(Emp::StateEarning)},
             {QStringLiteral("City Taxable Earnings"), sum(Emp::CityEarnings)},
             {QStringLiteral("State Unemployment Wages"), sum(Emp::UnempEarning)},
             {QStringLiteral("State Disability Wages"), sum(Emp::DisbEarnings)}},
            15);
    y += 0.3334;
    c.PrintLeft(countCaption, 2, y);
    c.PrintRight(QString::number(processed), 6.5, y);
}
