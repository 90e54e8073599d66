#include "processing/YearToDateReport.h"

#include "common/DateText.h"
#include "common/MoneyText.h"
#include "model/EmployeeName.h"
#include "model/EmployeeTotals.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

namespace {

constexpr double HeadingX = 2.0;
constexpr double LineX = 2.5;
constexpr double AmountX = 6.5;
constexpr double RuleFrom = 5.5;
constexpr double LineStep = 0.17;
constexpr double SectionGap = 0.33;
constexpr double FirstHeadingY = 1.51;

struct TLine {
    QString Caption;
    AccumField Group;
    int Decimals = 2;
};

class TPage {
public:
    TPage(const TEmployeeRec& e) : m_e(e) {}

    void Heading(const QString& caption) { Text(HeadingX, caption); }

    void Lines(const std::vector<TLine>& lines) {
        for (const TLine& line : lines) {
            const double amount = m_e.get(line.Group.ytd());
            if (amount == 0)
                continue;
            m_y += LineStep;
            Text(LineX, line.Caption);
            Amount(amount, line.Decimals);
        }
    }

    // The rule under a column of amounts, and the total beneath it with its
    // own single or double rule.
    void Total(const QString& caption, AccumField group, bool doubleRule, bool ruleAbove = true) {
        if (ruleAbove)
            Rule(m_y + 0.03);
        m_y += LineStep;
        Text(HeadingX, caption);
        Amount(m_e.get(group.ytd()), 2);
        Rule(m_y + 0.03);
        if (doubleRule)
            Rule(m_y + 0.06);
    }

    void NextSection() { m_y += SectionGap; }

    std::vector<TYtdItem> Items;

private:
    void Text(double x, const QString& caption) {
        Items.push_back({TYtdItem::Text, x, m_y, 0, caption, TYtdItem::Left, 10, false});
    }
    void Amount(double amount, int decimals) {
        Items.push_back({TYtdItem::Text, AmountX, m_y, 0, FormatAmount(amount, decimals),
                         TYtdItem::Right, 10, false});
    }
    void Rule(double y) { Items.push_back({TYtdItem::Rule, RuleFrom, y, AmountX, {}}); }

    const TEmployeeRec& m_e;
    double m_y = FirstHeadingY;
};

QString Trimmed(const TCompanyRec& co, StrField f) {
    return co.get(f).trimmed();
}

} // namespace

QString LongDateText(const QString& date) {
    static const char* const Months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const DateParts d = SplitDate(date);
    if (d.month == 0)
        return QString();
    return QStringLiteral("%1 %2, %3")
        .arg(QString::fromLatin1(Months[d.month - 1]))
        .arg(d.day)
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

std::vector<TYtdItem> YearToDateReport(const TEmployeeRec& employee, const TCompanyRec& co) {
    TEmployeeRec e = employee;
    RecomputeTotals(e, co, Mtd);

    TPage page(e);
    const auto header = [&](double y, const QString& caption, double size) {
        page.Items.push_back({TYtdItem::Text, 4.25, y, 0, caption, TYtdItem::Centre, size, true});
    };
    header(0.5, Trimmed(co, Co::Name) + QLatin1Char(' ') + Trimmed(co, Co::TradeName), 14);
    header(0.67, QStringLiteral("Year-to-Date Payroll Report"), 12);
    header(0.84,
           QStringLiteral("Of Employee ") +
               FormatEmployeeName(e, TNameStyle::FirstNameFirst, false).trimmed(),
           12);
    header(1.01, QStringLiteral("As of ") + LongDateText(AddDays(co.get(Co::PayDateFrom), -1)), 12);

    const QString other = e.get(Emp::OtherRateDesc).trimmed();
    const QString state = e.get(Emp::WorkState);
    const QString city = e.get(Emp::CityName).trimmed();
    const auto user = [&](StrField f) { return co.get(f).trimmed(); };

    page.Heading(QStringLiteral("Earnings:"));
    page.Lines({
        {e.get(Emp::Salaried) ? QStringLiteral("Regular salary") : QStringLiteral("Regular wages"),
         Emp::Wages},
        {QStringLiteral("Over time pay"), Emp::OverTimePay},
        {QStringLiteral("Holiday pay"), Emp::HolidayPay},
        {QStringLiteral("Vacation pay"), Emp::VacationPay},
        {QStringLiteral("Sick pay"), Emp::SickPay},
        {other, Emp::OtherTimePay},
        {QStringLiteral("Bonuses"), Emp::Bonus},
        {QStringLiteral("Tips"), Emp::Tips},
        {QStringLiteral("Dependent care benefits"), Emp::DepCareBen},
        {QStringLiteral("Fringe benefits"), Emp::FringeBen},
        {user(Co::UserEarnings1), Emp::UserPay1},
        {user(Co::UserEarnings2), Emp::UserPay2},
        {user(Co::UserEarnings3), Emp::UserPay3},
        {user(Co::UserEarnings4), Emp::UserPay4},
        {user(Co::UserEarnings5), Emp::UserPay5},
    });
    page.Total(QStringLiteral("Total earnings"), Emp::GrossWages, false);
    page.NextSection();

    page.Heading(QStringLiteral("Deductions:"));
    page.Lines({
        {QStringLiteral("F.I.C.A. tax"), Emp::FICATax},
        {QStringLiteral("Federal income tax"), Emp::FederalTax},
        {QStringLiteral("Medicare tax"), Emp::MedicareTax},
        {state + QStringLiteral(" state income tax"), Emp::StateTax},
        {city + QStringLiteral(" city income tax"), Emp::CityTax},
        {state + QStringLiteral(" state unemployment tax"), Emp::UnempTax},
        {state + QStringLiteral(" state disability tax"), Emp::DisbTax},
        {QStringLiteral("Health insurance"), Emp::HealthIns},
        {QStringLiteral("Pension plans contribution"), Emp::PensionPlans},
        {user(Co::UserDeduct1), Emp::UserDeduct1},
        {user(Co::UserDeduct2), Emp::UserDeduct2},
        {user(Co::UserDeduct3), Emp::UserDeduct3},
        {user(Co::UserDeduct4), Emp::UserDeduct4},
        {user(Co::UserDeduct5), Emp::UserDeduct5},
    });
    page.Total(QStringLiteral("Total deductions"), Emp::TotalDeduct, false);
    page.Total(QStringLiteral("Net amount paid"), Emp::NetPay, true, false);
    page.NextSection();

    page.Heading(QStringLiteral("Employer tax liabilities:"));
    page.Lines({
        {QStringLiteral("F.I.C.A. Tax"), Emp::FICALib},
        {QStringLiteral("Medicare tax"), Emp::MedicareLib},
        {QStringLiteral("Federal unemployment tax"), Emp::FUTALib},
        {state + QStringLiteral(" state unemployment tax"), Emp::UnempLib},
        {state + QStringLiteral(" state disability tax"), Emp::DisbLib},
        {user(Co::UserLib1), Emp::UserLib1},
        {user(Co::UserLib2), Emp::UserLib2},
        {user(Co::UserLib3), Emp::UserLib3},
        {user(Co::UserLib4), Emp::UserLib4},
        {user(Co::UserLib5), Emp::UserLib5},
    });
    page.Total(QStringLiteral("Total employer liabilities"), Emp::TotalLib, true);
    page.NextSection();

    page.Heading(QStringLiteral("Other:"));
    page.Lines({
        {QStringLiteral("Allocated tips"), Emp::AllocatedTip},
        {QStringLiteral("Hours paid"), Emp::HoursPaid, 6},
        {QStringLiteral("Days paid"), Emp::DaysPaid, 6},
        {QStringLiteral("Over time paid"), Emp::OverTimePaid, 6},
        {QStringLiteral("Holiday time paid"), Emp::HolidayPaid, 6},
        {QStringLiteral("Vacation time paid"), Emp::VacationPaid, 6},
        {QStringLiteral("Sick time paid"), Emp::SickTimePaid, 6},
        {other + QStringLiteral(" paid"), Emp::OtherTimePaid, 6},
        {QStringLiteral("Cost of life insurance in excess of $50,000"), Emp::GTLIAmount},
        {QStringLiteral("Contributions to 401(k) plan"), Emp::Plan401k},
        {QStringLiteral("Contributions to 403(b) plan"), Emp::Plan403b},
        {QStringLiteral("Contributions to 408(k)(6) Plan"), Emp::Plan408k6},
        {QStringLiteral("Contributions to 457(b) plan"), Emp::Plan457b},
        {QStringLiteral("Contributions to IRA simple"), Emp::IRASimple},
        {QStringLiteral("Contributions to non-qualified plan"), Emp::NonQualPlan},
        {QStringLiteral("Payments to Section 125/127 plan"), Emp::CafePlan},
        {QStringLiteral("Federal taxable earnings"), Emp::FedEarnings},
        {QStringLiteral("Social security wages"), Emp::FICAEarnings},
        {QStringLiteral("Medicare wages"), Emp::MedEarnings},
        {QStringLiteral("Federal unemployment wages"), Emp::FUTAEarnings},
        {QStringLiteral("Gross Third-Party Sick Pay"), Emp::TPSPGross},
        {QStringLiteral("Taxable Third-Party Sick Pay"), Emp::TPSPTaxable},
    });
    return page.Items;
}
