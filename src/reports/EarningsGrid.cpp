#include "reports/EarningsGrid.h"

#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TReportCanvas.h"

namespace {

double YearToDate(const TEmployeeRec& e, const AccumField& f) {
    return e.get(f.ytd()) + e.get(f.cur());
}

TEarningsLine Amounts(const QString& description, const TEmployeeRec& e, const AccumField& f) {
    TEarningsLine l;
    l.Description = description;
    l.Current = e.get(f.cur());
    l.YearToDate = YearToDate(e, f);
    return l;
}

} // namespace

QString FilingStatusText(const TEmployeeRec& e) {
    if (e.get(Emp::Married))
        return QStringLiteral("Married");
    if (e.get(Emp::HOH))
        return QStringLiteral("HOH");
    return QStringLiteral("Single");
}

double GrossPayYearToDate(const TCompanyRec& co, const TEmployeeRec& e) {
    double v = YearToDate(e, Emp::GrossWages);
    if (!co.get(Co::IncludeTips))
        v += YearToDate(e, Emp::Tips);
    return v;
}

std::vector<TEarningsLine> EarningsLines(const TCompanyRec& co, const TEmployeeRec& e,
                                         TGridRules rules) {
    const bool salaried = e.get(Emp::Salaried);
    const bool statement = rules != TGridRules::Stub;
    std::vector<TEarningsLine> lines;

    TEarningsLine reg = Amounts(
        salaried ? QStringLiteral("Salary") : QStringLiteral("Regular Wages"), e, Emp::Wages);
    reg.Reserved = true;
    if (!salaried) {
        reg.HasRate = true;
        reg.Rate = e.get(Emp::RegularRate);
        reg.Hours = e.get(Emp::RegularTime);
        reg.HasHours = statement ? reg.Hours != 0 : reg.Hours > 0;
    }
    lines.push_back(reg);

    TEarningsLine ot = Amounts(QStringLiteral("Over Time Wages"), e, Emp::OverTimePay);
    if (!salaried && e.get(Emp::OverTime) > 0) {
        ot.HasRate = ot.HasHours = true;
        ot.Rate = e.get(Emp::OverTimeRate);
        ot.Hours = e.get(Emp::OverTime);
    }
    lines.push_back(ot);

    struct Timed {
        const char* text;
        const AccumField& pay;
        const F64Field& hours;
    };
    const Timed timed[] = {{"Holiday Pay", Emp::HolidayPay, Emp::HolidayTime},
                           {"Vacation Pay", Emp::VacationPay, Emp::VacationTime},
                           {"Sick Pay", Emp::SickPay, Emp::SickTime}};
    for (const Timed& t : timed) {
        TEarningsLine l = Amounts(QString::fromLatin1(t.text), e, t.pay);
        const bool shown = statement ? e.get(t.hours) != 0 : l.Current != 0;
        if (!salaried && shown) {
            l.HasRate = l.HasHours = true;
            l.Rate = e.get(Emp::RegularRate);
            l.Hours = e.get(t.hours);
        }
        lines.push_back(l);
    }

    TEarningsLine other = Amounts(e.get(Emp::OtherRateDesc), e, Emp::OtherTimePay);
    if (e.get(Emp::OtherTime) != 0) {
        other.HasRate = other.HasHours = true;
        other.Rate = e.get(Emp::OtherRate);
        other.Hours = e.get(Emp::OtherTime);
    }
    lines.push_back(other);

    lines.push_back(Amounts(QStringLiteral("Bonus"), e, Emp::Bonus));
    lines.push_back(Amounts(QStringLiteral("Tips"), e, Emp::Tips));
    lines.push_back(Amounts(QStringLiteral("Dependent Care Benefit"), e, Emp::DepCareBen));
    lines.push_back(Amounts(QStringLiteral("Fringe Benefit"), e, Emp::FringeBen));
    const StrField userNames[] = {Co::UserEarnings1, Co::UserEarnings2, Co::UserEarnings3,
                                  Co::UserEarnings4, Co::UserEarnings5};
    const AccumField* userPay[] = {&Emp::UserPay1, &Emp::UserPay2, &Emp::UserPay3, &Emp::UserPay4,
                                   &Emp::UserPay5};
    for (int i = 0; i < 5; ++i)
        lines.push_back(Amounts(co.get(userNames[i]), e, *userPay[i]));
    lines.push_back(Amounts(QStringLiteral("Third-Party Sick Pay"), e, Emp::TPSPTaxable));
    return lines;
}

std::vector<TEarningsLine> DeductionLines(const TCompanyRec& co, const TEmployeeRec& e,
                                          TGridRules rules) {
    const QString work = e.get(Emp::WorkState);
    const bool statement = rules != TGridRules::Stub;
    std::vector<TEarningsLine> lines;
    TEarningsLine fica = Amounts(QStringLiteral("F.I.C.A. Tax"), e, Emp::FICATax);
    fica.Reserved = true;
    lines.push_back(fica);
    lines.push_back(Amounts(QStringLiteral("Federal Tax"), e, Emp::FederalTax));
    lines.push_back(Amounts(QStringLiteral("Medicare Tax"), e, Emp::MedicareTax));
    lines.push_back(Amounts(work + QStringLiteral(" State Tax"), e, Emp::StateTax));
    lines.push_back(Amounts(e.get(Emp::CityName) + QStringLiteral(" City Tax"), e, Emp::CityTax));
    lines.push_back(Amounts(work + QStringLiteral(" State U.I. Tax"), e, Emp::UnempTax));
    const QString di = work == QLatin1String("NJ")      ? QStringLiteral(" TDI/FLI Tax")
                       : rules == TGridRules::Condensed ? QStringLiteral(" TDI Tax")
                                                        : QStringLiteral(" State TDI Tax");
    lines.push_back(Amounts(work + di, e, Emp::DisbTax));
    lines.push_back(
        Amounts(statement ? QStringLiteral("Health Insurance") : QStringLiteral("Health Ins."), e,
                Emp::HealthIns));
    lines.push_back(Amounts(QStringLiteral("Pension Plan"), e, Emp::PensionPlans));
    const StrField userNames[] = {Co::UserDeduct1, Co::UserDeduct2, Co::UserDeduct3,
                                  Co::UserDeduct4, Co::UserDeduct5};
    const AccumField* userDed[] = {&Emp::UserDeduct1, &Emp::UserDeduct2, &Emp::UserDeduct3,
                                   &Emp::UserDeduct4, &Emp::UserDeduct5};
    for (int i = 0; i < 5; ++i)
        lines.push_back(Amounts(co.get(userNames[i]), e, *userDed[i]));
    return lines;
}

void DrawEarningsGrid(TReportCanvas& c, const TCompanyRec& co, const TEmployeeRec& e, double h,
                      const TGridStyle& s) {
    c.SetPen(s.Pen);
    c.Rectangle(0.5, h, 8, h + 2.45);
    c.Rectangle(0.53, h + 0.03, 4.97, h + 2.42);
    c.Rectangle(5.03, h + 0.03, 7.97, h + 2.42);
    for (double y : {h + 0.1667, h + 0.3334}) {
        c.Line(0.53, y, 4.97, y);
        c.Line(5.03, y, 7.97, y);
    }
    for (double x : {1.8, 2.5, 3.2, 4.1, 6.2, 7.1})
        c.Line(x, h + 0.1667, x, h + 2.42);
    c.Line(5, h, 5, h + 2.45);

    const double tTop = h + s.TotalsTop, tBottom = tTop + s.TotalsHeight;
    const double iTop = tTop + s.TotalsInset, iBottom = tBottom - s.TotalsInset;
    const double divider = h + s.TotalsDivider;
    c.Rectangle(0.5, tTop, 8, tBottom);
    c.Rectangle(0.53, iTop, 2.345, iBottom);
    c.Rectangle(2.405, iTop, 7.97, iBottom);
    c.Line(0.53, divider, 2.345, divider);
    c.Line(2.405, divider, 7.97, divider);
    c.Line(2.375, tTop, 2.375, tBottom);
    for (double x : {4.25, 6.125})
        c.Line(x, iTop, x, iBottom);

    c.SetFont(QStringLiteral("Arial"), 8.5);
    c.SetBold(true);
    c.PrintCenter(QStringLiteral("Rates, Hours and Earnings"), 2.75, h + 0.138);
    c.PrintCenter(QStringLiteral("Taxes and Deductions"), 6.5, h + 0.138);
    const double headings = h + 0.138 + 0.1667;
    c.SetFont(QStringLiteral("Arial"), 7.5);
    c.SetBold(false);
    const std::pair<const char*, double> captions[] = {
        {"Description", 1.15}, {"Rate", 2.15},         {"Hours", 2.85},
        {"This Period", 3.65}, {"Year-To-Date", 4.55}, {"Description", 5.6},
        {"This Period", 6.65}, {"Year-To-Date", 7.55}};
    for (const auto& [text, x] : captions)
        c.PrintCenter(QString::fromLatin1(text), x, headings);

    double y = headings + 0.1667;
    for (const TEarningsLine& l : EarningsLines(co, e, s.Rules)) {
        if (!l.Printed()) {
            if (l.Reserved)
                y += 0.125;
            continue;
        }
        c.PrintLeft(l.Description, 0.6, y);
        if (l.HasRate)
            c.PrintRight(FormatAmount(l.Rate, 6), 2.45, y);
        if (l.HasHours)
            c.PrintRight(FormatAmount(l.Hours, 6), 3.15, y);
        if (l.Current != 0)
            c.PrintRight(FormatAmount(l.Current, 2), 4.05, y);
        c.PrintRight(FormatAmount(l.YearToDate, 2), 4.9, y);
        y += 0.125;
    }
    y = headings + 0.1667;
    for (const TEarningsLine& l : DeductionLines(co, e, s.Rules)) {
        if (!l.Printed()) {
            if (l.Reserved)
                y += 0.125;
            continue;
        }
        c.PrintLeft(l.Description, 5.1, y);
        if (l.Current != 0)
            c.PrintRight(FormatAmount(l.Current, 2), 7.05, y);
        c.PrintRight(FormatAmount(l.YearToDate, 2), 7.9, y);
        y += 0.125;
    }

    const double captionY = headings + s.TotalsCaption;
    c.SetBold(true);
    c.PrintCenter(QStringLiteral("Gross Pay Year-to-Date"), 1.4375, captionY);
    c.PrintCenter(QStringLiteral("Gross Pay This Period"), 3.3125, captionY);
    c.PrintCenter(QStringLiteral("Total Deductions This Period"), 5.1875, captionY);
    c.PrintCenter(QStringLiteral("Net Pay This Period"), 7.0625, captionY);
    c.SetFont(QStringLiteral("Arial"), 10);
    const double valueY = captionY + 0.1783;
    c.PrintCenter(FormatAmount(GrossPayYearToDate(co, e), 2), 1.4375, valueY);
    c.PrintCenter(FormatAmount(e.get(Emp::GrossWages.cur()), 2), 3.3125, valueY);
    c.PrintCenter(FormatAmount(e.get(Emp::TotalDeduct.cur()), 2), 5.1875, valueY);
    c.PrintCenter(FormatAmount(e.get(Emp::NetPay.cur()), 2), 7.0625, valueY);
    c.SetBold(false);
}
