// The employee roster: one page of master data per employee, in file order.
#include "model/EmployeeName.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

namespace {

const QString EmptyDateMask = QStringLiteral("  /  /    ");

QString YesNo(bool v) {
    return v ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString OrNA(const QString& s) {
    return s.trimmed().isEmpty() ? QStringLiteral("N/A") : s;
}

// A stored date as it is, or "N/A" for the blank mask and for no date at all.
QString DateOrNA(const QString& s) {
    return s.isEmpty() || s == EmptyDateMask ? QStringLiteral("N/A") : s;
}

TReportCell Str(const QString& s) {
    return TReportCell::Str(s);
}

TReportCell Num(double v, int decimals) {
    return TReportCell::Number(v, decimals);
}

// One value of the page: its column key, the printed label (without the
// colon) and where label and value go.
struct RosterItem {
    const char* key;
    const char* label;
    bool right; // right column: label at 4.5, value from 6.5
    double y;
    std::function<TReportCell(const TEmployeeRec&)> value;
};

const std::vector<RosterItem>& RosterItems() {
    using E = const TEmployeeRec&;
    static const std::vector<RosterItem> items = {
        {"EmployeeName", "Employee name", false, 2.17,
         [](E e) { return Str(FormatEmployeeName(e, TNameStyle::FirstNameFirst, false)); }},
        {"Address", "Street address", false, 2.34, [](E e) { return Str(e.get(Emp::Address)); }},
        {"CityStateZip", "City, state and Zip code", false, 2.5,
         [](E e) { return Str(e.get(Emp::CityStateZip)); }},
        {"WorkState", "Work state", false, 2.84, [](E e) { return Str(e.get(Emp::WorkState)); }},
        {"PhoneNumber", "Phone number", true, 2.84,
         [](E e) { return Str(e.get(Emp::PhoneNumber)); }},
        // A blank gender is not known to be female.
        {"Gender", "Gender", false, 3,
         [](E e) {
             const char16_t g = e.get(Emp::Gender);
             return Str(g == u'M'   ? QStringLiteral("Male")
                        : g == u'F' ? QStringLiteral("Female")
                                    : QStringLiteral("N/A"));
         }},
        {"SocSecNum", "Social security number", true, 3,
         [](E e) { return Str(e.get(Emp::SocSecNum)); }},
        {"Department", "Department", false, 3.17, [](E e) { return Str(e.get(Emp::Department)); }},
        {"Position", "Position", true, 3.17, [](E e) { return Str(e.get(Emp::Position)); }},
        {"FW2Box13Chk2", "Pension plan coverage?", false, 3.34,
         [](E e) { return Str(YesNo(e.get(Emp::FW2Box13Chk2))); }},
        {"FW2Box13Chk1", "Statutory employee?", true, 3.34,
         [](E e) { return Str(YesNo(e.get(Emp::FW2Box13Chk1))); }},
        {"EmailAddress", "Email address", false, 3.5,
         [](E e) { return Str(e.get(Emp::EmailAddress)); }},
        {"DirDeposit", "Direct deposit?", false, 3.84,
         [](E e) { return Str(YesNo(e.get(Emp::DirDeposit))); }},
        {"BankAcctNum", "Bank account number", true, 3.84,
         [](E e) { return Str(OrNA(e.get(Emp::BankAcctNum))); }},
        {"BankRouting", "Bank routing number", false, 4,
         [](E e) { return Str(OrNA(e.get(Emp::BankRouting))); }},
        {"EmployeeID", "Employee I.D.", true, 4,
         [](E e) { return Str(OrNA(e.get(Emp::EmployeeID))); }},
        {"AccountType", "Account type", false, 4.17,
         [](E e) { return Str(OrNA(e.get(Emp::AccountType))); }},
        {"DateOfBirth", "Date of birth", false, 4.5,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateOfBirth))); }},
        {"DateHired", "Date of hire", true, 4.5,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateHired))); }},
        {"DatePromoted", "Date of last promotion", false, 4.67,
         [](E e) { return Str(DateOrNA(e.get(Emp::DatePromoted))); }},
        {"DateOfRaise", "Date of last raise", true, 4.67,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateOfRaise))); }},
        {"DateReviewed", "Date of last review", false, 4.84,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateReviewed))); }},
        {"DateNextRev", "Date of next review", true, 4.84,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateNextRev))); }},
        {"DateSuspend", "Date of suspension", false, 5,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateSuspend))); }},
        {"DateSuspEnds", "Date suspension ends", true, 5,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateSuspEnds))); }},
        {"DateResigned", "Date resigned/terminated", false, 5.17,
         [](E e) { return Str(DateOrNA(e.get(Emp::DateResigned))); }},
        {"Deceased", "Deceased?", true, 5.17, [](E e) { return Str(YesNo(e.get(Emp::Deceased))); }},
        {"CurrSalary", "Current salary/rate", false, 5.5,
         [](E e) { return Num(e.get(Emp::CurrSalary), 6); }},
        {"InitSalary", "Initial salary/rate", true, 5.5,
         [](E e) { return Num(e.get(Emp::InitSalary), 6); }},
        {"PrevSalary", "Previous salary/rate", false, 5.67,
         [](E e) { return Num(e.get(Emp::PrevSalary), 6); }},
        {"AmtOfRaise", "Amount of raise", true, 5.67,
         [](E e) { return Num(e.get(Emp::AmtOfRaise), 6); }},
        {"EstRaise", "Estimated raise", false, 5.84,
         [](E e) { return Num(e.get(Emp::EstRaise), 6); }},
        {"ActualRaise", "Actual raise", true, 5.84,
         [](E e) { return Num(e.get(Emp::ActualRaise), 6); }},
        {"Frequency", "Payroll frequency", false, 6.17,
         [](E e) {
             static const char* const names[] = {"Weekly", "Biweekly", "Semimonthly", "Monthly"};
             const int f = e.get(Emp::Frequency);
             return Str(f >= 1 && f <= 4 ? QString::fromLatin1(names[f - 1]) : QString());
         }},
        {"Married", "Withholding tax status", true, 6.17,
         [](E e) {
             return Str(e.get(Emp::Married) ? QStringLiteral("Married")
                        : e.get(Emp::HOH)   ? QStringLiteral("HOH")
                                            : QStringLiteral("Single"));
         }},
        {"Salaried", "Payment method", false, 6.34,
         [](E e) {
             return Str(e.get(Emp::Salaried) ? QStringLiteral("Salary") : QStringLiteral("Hourly"));
         }},
        {"RegularRate", "Regular rate", false, 6.67,
         [](E e) { return Num(e.get(Emp::RegularRate), 6); }},
        {"OverTimeRate", "Over time rate", true, 6.67,
         [](E e) { return Num(e.get(Emp::OverTimeRate), 6); }},
        {"StdRegTime", "Standard regular hours/days", false, 6.84,
         [](E e) { return Num(e.get(Emp::StdRegTime), 6); }},
        {"StdOverTime", "Standard over time hours/days", true, 6.84,
         [](E e) { return Num(e.get(Emp::StdOverTime), 6); }},
        {"VactAccrued", "Vaction hours/days accrued", false, 7,
         [](E e) { return Num(e.get(Emp::VactAccrued), 6); }},
        {"SickAccrued", "Sick hours/days accrued", true, 7,
         [](E e) { return Num(e.get(Emp::SickAccrued), 6); }},
        // Printed under the employee's own caption for it.
        {"OtherRate", "", false, 7.17, [](E e) { return Num(e.get(Emp::OtherRate), 6); }},
        {"FedWithAllow", "Federal withholding allowances", false, 7.5,
         [](E e) { return Str(QString::asprintf("%.2d", int(e.get(Emp::FedWithAllow)))); }},
        {"FedAddTax", "Additional federal withholding tax", true, 7.5,
         [](E e) { return Num(e.get(Emp::FedAddTax), 2); }},
        {"StWithAllow", "State withholding allowances", false, 7.67,
         [](E e) { return Str(QString::asprintf("%.2d", int(e.get(Emp::StWithAllow)))); }},
        {"StAddTax", "Additional state withholding tax", true, 7.67,
         [](E e) { return Num(e.get(Emp::StAddTax), 2); }},
        {"StStdDeduct", "State standard deduction", false, 7.84,
         [](E e) { return Num(e.get(Emp::StStdDeduct), 2); }},
        {"Plan401kPct", "401(k) plan contribution %", false, 8.17,
         [](E e) { return Num(e.get(Emp::Plan401kPct), 2); }},
        {"Plan403bPct", "403(b) plan contribution %", true, 8.17,
         [](E e) { return Num(e.get(Emp::Plan403bPct), 2); }},
        {"Plan408k6Pct", "408(k)(6) plan contribution %", false, 8.34,
         [](E e) { return Num(e.get(Emp::Plan408k6Pct), 2); }},
        {"Plan457bPct", "457(b) plan contribution %", true, 8.34,
         [](E e) { return Num(e.get(Emp::Plan457bPct), 2); }},
        {"IRASimplePct", "IRA simple contribution %", false, 8.5,
         [](E e) { return Num(e.get(Emp::IRASimplePct), 2); }},
        {"FedExempt", "Federal tax exempt?", false, 8.84,
         [](E e) { return Str(YesNo(e.get(Emp::FedExempt))); }},
        {"FICAExempt", "Social security tax exempt?", true, 8.84,
         [](E e) { return Str(YesNo(e.get(Emp::FICAExempt))); }},
        {"MedExempt", "Medicare tax exempt?", false, 9,
         [](E e) { return Str(YesNo(e.get(Emp::MedExempt))); }},
        {"FUTAExempt", "Federal unemployment tax exempt?", true, 9,
         [](E e) { return Str(YesNo(e.get(Emp::FUTAExempt))); }},
        {"StateExempt", "State tax exempt?", false, 9.17,
         [](E e) { return Str(YesNo(e.get(Emp::StateExempt))); }},
        {"UnempExempt", "State unemployment tax exempt?", true, 9.17,
         [](E e) { return Str(YesNo(e.get(Emp::UnempExempt))); }},
        {"DisbExempt", "State disability tax exempt?", false, 9.34,
         [](E e) { return Str(YesNo(e.get(Emp::DisbExempt))); }},
        {"Comment1", "Comment 1", false, 9.84, [](E e) { return Str(e.get(Emp::Comment1)); }},
        {"Comment2", "Comment 2", false, 10, [](E e) { return Str(e.get(Emp::Comment2)); }},
    };
    return items;
}

} // namespace

TReportData BuildRoster(TFrmDataModule& dm, const TReportRequest& request) {
    TReportData data;
    data.Name = ReportKind(request.Kind).ReportName;
    // The roster prints the company's trade name only when there is one.
    const QString trade = dm.Company.get(Co::TradeName).trimmed();
    data.CompanyLine = dm.Company.get(Co::Name).trimmed() +
                       (trade.isEmpty() ? QString() : QLatin1Char(' ') + trade);
    data.PeriodLine = ReportPeriodLine(request);
    TReportTable& t = data.Tables.emplace_back();
    t.Name = data.Name;
    for (const RosterItem& item : RosterItems())
        t.Columns.push_back(
            {QString::fromLatin1(item.key),
             *item.label ? QString::fromLatin1(item.label) : QStringLiteral("Other rate of pay")});
    t.Columns.push_back({QStringLiteral("OtherRateDesc"), QStringLiteral("Other rate caption")});
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        TReportRow& row = t.AddRow();
        size_t i = 0;
        for (const RosterItem& item : RosterItems())
            row.Cells[i++] = item.value(e);
        row.Cells[i] = Str(e.get(Emp::OtherRateDesc));
    });
    return data;
}

void PrintRoster(const TReportData& data, TPageList& out) {
    TReportCanvas c(out);
    const TReportTable& t = data.Tables.at(0);
    const size_t captionColumn = t.Column(QStringLiteral("OtherRateDesc"));
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        if (r > 0)
            c.NewPage();
        const TReportRow& row = t.Rows[r];
        c.SetFont(QStringLiteral("Arial Black"), 14);
        c.SetBold(false);
        c.PrintCenter(data.CompanyLine, 4.25, 1.17);
        c.SetFont(QStringLiteral("Arial"), 12);
        c.SetBold(true);
        c.PrintCenter(data.Name, 4.25, 1.34);
        c.PrintCenter(data.PeriodLine, 4.25, 1.5);
        c.SetFont(QStringLiteral("Arial"), 10);
        c.PrintCenter(QStringLiteral("Page %1 of %2").arg(r + 1).arg(t.Rows.size()), 4.25, 1.67);
        c.SetFont(QStringLiteral("Tahoma"), 10);
        c.SetBold(false);
        size_t i = 0;
        for (const RosterItem& item : RosterItems()) {
            const TReportCell& cell = row[i++];
            const QString key = QString::fromLatin1(item.key);
            if (key == QLatin1String("WorkState"))
                c.SetFont(QStringLiteral("Tahoma"), 8.5);
            if (key.startsWith(QLatin1String("Comment"))) {
                if (key == QLatin1String("Comment1"))
                    c.PrintLeft(QStringLiteral("Comments:"), 0.5, 9.67);
                c.PrintLeft(cell.Printed(), 0.5, item.y);
                continue;
            }
            QString label = QString::fromLatin1(item.label) + QLatin1Char(':');
            if (key == QLatin1String("OtherRate")) {
                const QString caption = row[captionColumn].Text.trimmed();
                label = caption.isEmpty() ? QStringLiteral("Other Rate of Pay:")
                                          : caption + QLatin1Char(':');
            }
            const double labelX = item.right ? 4.5 : 0.5;
            const double valueX = item.right ? 6.5 : 2.5;
            // A long label would run into its value: the value column starts
            // 2 inches on, so the label is cut short of it.
            c.PrintFit(label, labelX, item.y, TAlign::Left, 1.95, TTextFit::Shrink, label);
            c.PrintFit(cell.Printed(), valueX, item.y, TAlign::Left, item.right ? 1.75 : 1.95,
                       TTextFit::Clip, key);
        }
    }
}
