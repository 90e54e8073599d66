#include "reports/DetailSections.h"

#include "model/TCompanyRec.h"
#include "reports/TReportCanvas.h"

#include <QSet>

namespace {

const char* const SectionHeadings[] = {
    "Earnings:", "Deductions:", "Employer tax liabilities:", "Other:"};

enum class TLabel {
    Fixed,
    Wages,     // "Regular salary"/"Regular wages", or the summary's own
    OtherPay,  // the employee's OtherRateDesc, or "Other pay"
    Company,   // the company's caption of a user-defined item
    WorkState, // WorkState + text, or "State" + text
    City,      // CityName + text, or "City" + text
    FicaTax,   // "F.I.C.A. tax" on the employee page, "F.I.C.A. Tax" elsewhere
};

struct DetailLine {
    int section;
    AccumField field;
    const char* key;
    const char* text;
    TLabel label = TLabel::Fixed;
    StrField caption = {0, 0}; // TLabel::Company
    int decimals = 2;
    bool overflow = false; // the page overflow rule applies from here on
};

const std::vector<DetailLine>& Lines() {
    static const std::vector<DetailLine> lines = {
        {0, Emp::Wages, "Wages", "", TLabel::Wages},
        {0, Emp::OverTimePay, "OverTimePay", "Over time pay"},
        {0, Emp::HolidayPay, "HolidayPay", "Holiday pay"},
        {0, Emp::VacationPay, "VacationPay", "Vacation pay"},
        {0, Emp::SickPay, "SickPay", "Sick pay"},
        {0, Emp::OtherTimePay, "OtherTimePay", "", TLabel::OtherPay},
        {0, Emp::Bonus, "Bonus", "Bonuses"},
        {0, Emp::Tips, "Tips", "Tips"},
        {0, Emp::DepCareBen, "DepCareBen", "Dependent care benefits"},
        {0, Emp::FringeBen, "FringeBen", "Fringe benefits"},
        {0, Emp::UserPay1, "UserPay1", "", TLabel::Company, Co::UserEarnings1},
        {0, Emp::UserPay2, "UserPay2", "", TLabel::Company, Co::UserEarnings2},
        {0, Emp::UserPay3, "UserPay3", "", TLabel::Company, Co::UserEarnings3},
        {0, Emp::UserPay4, "UserPay4", "", TLabel::Company, Co::UserEarnings4},
        {0, Emp::UserPay5, "UserPay5", "", TLabel::Company, Co::UserEarnings5},
        {1, Emp::FICATax, "FICATax", "", TLabel::FicaTax},
        {1, Emp::FederalTax, "FederalTax", "Federal income tax"},
        {1, Emp::MedicareTax, "MedicareTax", "Medicare tax"},
        {1, Emp::StateTax, "StateTax", " state income tax", TLabel::WorkState},
        {1, Emp::CityTax, "CityTax", " city income tax", TLabel::City},
        {1, Emp::UnempTax, "UnempTax", " state unemployment tax", TLabel::WorkState},
        {1, Emp::DisbTax, "DisbTax", " state disability tax", TLabel::WorkState},
        {1, Emp::HealthIns, "HealthIns", "Health insurance"},
        {1, Emp::PensionPlans, "PensionPlans", "Pension plans contribution"},
        {1, Emp::UserDeduct1, "UserDeduct1", "", TLabel::Company, Co::UserDeduct1},
        {1, Emp::UserDeduct2, "UserDeduct2", "", TLabel::Company, Co::UserDeduct2},
        {1, Emp::UserDeduct3, "UserDeduct3", "", TLabel::Company, Co::UserDeduct3},
        {1, Emp::UserDeduct4, "UserDeduct4", "", TLabel::Company, Co::UserDeduct4},
        {1, Emp::UserDeduct5, "UserDeduct5", "", TLabel::Company, Co::UserDeduct5},
        {2, Emp::FICALib, "FICALib", "F.I.C.A. Tax"},
        {2, Emp::MedicareLib, "MedicareLib", "Medicare tax"},
        {2, Emp::FUTALib, "FUTALib", "Federal unemployment tax"},
        {2, Emp::UnempLib, "UnempLib", " state unemployment tax", TLabel::WorkState},
        {2, Emp::DisbLib, "DisbLib", " state disability tax", TLabel::WorkState},
        {2, Emp::UserLib1, "UserLib1", "", TLabel::Company, Co::UserLib1},
        {2, Emp::UserLib2, "UserLib2", "", TLabel::Company, Co::UserLib2},
        {2, Emp::UserLib3, "UserLib3", "", TLabel::Company, Co::UserLib3},
        {2, Emp::UserLib4, "UserLib4", "", TLabel::Company, Co::UserLib4},
        {2, Emp::UserLib5, "UserLib5", "", TLabel::Company, Co::UserLib5},
        {3, Emp::AllocatedTip, "AllocatedTip", "Allocated tips"},
        {3, Emp::HoursPaid, "HoursPaid", "Hours paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::DaysPaid, "DaysPaid", "Days paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::OverTimePaid, "OverTimePaid", "Over time paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::HolidayPaid, "HolidayPaid", "Holiday time paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::VacationPaid, "VacationPaid", "Vacation time paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::SickTimePaid, "SickTimePaid", "Sick time paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::OtherTimePaid, "OtherTimePaid", "Other time paid", TLabel::Fixed, {0, 0}, 6},
        {3, Emp::GTLIAmount, "GTLIAmount", "Cost of life insurance in excess of $50,000"},
        {3, Emp::Plan401k, "Plan401k", "Contributions to 401(k) plan"},
        {3, Emp::Plan403b, "Plan403b", "Contributions to 403(b) plan"},
        {3, Emp::Plan408k6, "Plan408k6", "Contributions to 408(k)(6) Plan"},
        {3, Emp::Plan457b, "Plan457b", "Contributions to 457(b) plan"},
        {3, Emp::IRASimple, "IRASimple", "Contributions to IRA simple"},
        {3, Emp::NonQualPlan, "NonQualPlan", "Contributions to non-qualified plan"},
        {3,
         Emp::CafePlan,
         "CafePlan",
         "Payments to Section 125/127 plan",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3,
         Emp::FedEarnings,
         "FedEarnings",
         "Federal taxable earnings",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3,
         Emp::FICAEarnings,
         "FICAEarnings",
         "Social security wages",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3, Emp::MedEarnings, "MedEarnings", "Medicare wages", TLabel::Fixed, {0, 0}, 2, true},
        {3,
         Emp::FUTAEarnings,
         "FUTAEarnings",
         "Federal unemployment wages",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3,
         Emp::TPSPGross,
         "TPSPGross",
         "Gross Third-Party Sick Pay",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3,
         Emp::TPSPTaxable,
         "TPSPTaxable",
         "Taxable Third-Party Sick Pay",
         TLabel::Fixed,
         {0, 0},
         2,
         true},
        {3,
         Emp::StateEarning,
         "StateEarning",
         " state taxable earnings",
         TLabel::WorkState,
         {0, 0},
         2,
         true},
        {3,
         Emp::CityEarnings,
         "CityEarnings",
         " city taxable earnings",
         TLabel::City,
         {0, 0},
         2,
         true},
        {3,
         Emp::UnempEarning,
         "UnempEarning",
         " state unemployment wages",
         TLabel::WorkState,
         {0, 0},
         2,
         true},
        {3,
         Emp::DisbEarnings,
         "DisbEarnings",
         " state disability wages",
         TLabel::WorkState,
         {0, 0},
         2,
         true},
    };
    return lines;
}

QString CustomLabelOf(const DetailLine& l, const TDetailSource& s) {
    const bool employee = s.Page == TDetailPage::Employee && s.Employee;
    if (l.field.group == Emp::Wages.group && !employee)
        return QStringLiteral("Regular wages and salaries");
    if (l.field.group == Emp::FringeBen.group)
        return QStringLiteral("Fringe Benefits");
    if (l.field.group == Emp::Plan408k6.group)
        return QStringLiteral("Contributions to 408(k)(6) plan");
    if (l.field.group == Emp::FICALib.group)
        return QStringLiteral("F.I.C.A. tax");
    return QString();
}

QString LabelOf(const DetailLine& l, const TCompanyRec& co, const TDetailSource& s) {
    if (s.Custom)
        if (QString custom = CustomLabelOf(l, s); !custom.isEmpty())
            return custom;
    const bool employee = s.Page == TDetailPage::Employee && s.Employee;
    const QString text = QString::fromLatin1(l.text);
    switch (l.label) {
    case TLabel::Fixed:
        return text;
    case TLabel::Wages:
        if (employee)
            return s.Employee->get(Emp::Salaried) ? QStringLiteral("Regular salary")
                                                  : QStringLiteral("Regular wages");
        return s.Page == TDetailPage::Summary ? QStringLiteral("Regular Wages and Salaries")
                                              : QStringLiteral("Regular Wages and salaries");
    case TLabel::OtherPay:
        return employee ? s.Employee->get(Emp::OtherRateDesc) : QStringLiteral("Other pay");
    case TLabel::Company:
        return co.get(l.caption);
    case TLabel::WorkState:
        return employee ? s.Employee->get(Emp::WorkState) + text
                        : QStringLiteral("State") + text.mid(6);
    case TLabel::City:
        return employee ? s.Employee->get(Emp::CityName) + text
                        : QStringLiteral("City") + text.mid(5);
    case TLabel::FicaTax:
        return employee ? QStringLiteral("F.I.C.A. tax") : QStringLiteral("F.I.C.A. Tax");
    }
    return text;
}

constexpr size_t DetailColumns = 4; // Section, Field, Line, Amount

const QString CreditReductionKey = QStringLiteral("F940TCRAmount");

} // namespace

void AddDetailColumns(TReportTable& t) {
    t.Columns.push_back({QStringLiteral("Section"), QStringLiteral("Section")});
    t.Columns.push_back({QStringLiteral("Field"), QStringLiteral("Field")});
    t.Columns.push_back({QStringLiteral("Line"), QStringLiteral("Line")});
    t.Columns.push_back({QStringLiteral("Amount"), QStringLiteral("Amount")});
}

void AddDetailRows(TReportTable& t, const std::vector<TReportCell>& prefix, const TCompanyRec& co,
                   const TDetailSource& s) {
    auto add = [&](TRowKind kind, int section, const QString& key, const QString& label,
                   TReportCell amount) {
        TReportRow& row = t.AddRow(kind);
        std::copy(prefix.begin(), prefix.end(), row.Cells.begin());
        const size_t at = t.Columns.size() - DetailColumns;
        row.Cells[at] = TReportCell::Str(QString::fromLatin1(SectionHeadings[section]));
        row.Cells[at + 1] = TReportCell::Str(key);
        row.Cells[at + 2] = TReportCell::Str(label);
        row.Cells[at + 3] = amount;
    };
    auto total = [&](int section, const AccumField& f, const char* key, const char* label,
                     double extra = 0) {
        add(TRowKind::Total, section, QString::fromLatin1(key), QString::fromLatin1(label),
            TReportCell::Number(s.Amount(f) + extra));
    };
    int section = 0;
    auto closeSections = [&](int upTo) {
        for (; section < upTo; ++section) {
            if (section == 0) {
                total(0, Emp::GrossWages, "GrossWages", "Total earnings");
            } else if (section == 1) {
                total(1, Emp::TotalDeduct, "TotalDeduct", "Total deductions");
                total(1, Emp::NetPay, "NetPay", "Net amount paid");
            } else if (section == 2) {
                total(2, Emp::TotalLib, "TotalLib", "Total employer liabilities",
                      s.CreditReduction);
            }
        }
    };
    for (const DetailLine& l : Lines()) {
        closeSections(l.section);
        std::optional<double> value = s.Hours ? s.Hours(l.field) : std::nullopt;
        const TReportCell amount =
            TReportCell::Number(value.value_or(s.Amount(l.field)), l.decimals);
        if (amount.Value != 0)
            add(TRowKind::Line, l.section, QString::fromLatin1(l.key), LabelOf(l, co, s), amount);
        if (l.field.group == Emp::FUTALib.group && s.CreditReduction != 0)
            add(TRowKind::Line, 2, CreditReductionKey,
                QStringLiteral("Federal unemployment credit reduction tax"),
                TReportCell::Number(s.CreditReduction));
    }
}

double PrintDetailRows(TReportCanvas& c, const TReportTable& t, size_t first, size_t last,
                       double y) {
    const size_t at = t.Columns.size() - DetailColumns;
    static const QSet<QString> overflowKeys = [] {
        QSet<QString> keys;
        for (const DetailLine& l : Lines())
            if (l.overflow)
                keys.insert(QString::fromLatin1(l.key));
        return keys;
    }();
    c.SetPen(5);
    for (int section = 0; section < 4; ++section) {
        const QString heading = QString::fromLatin1(SectionHeadings[section]);
        if (section > 0)
            y += 0.33;
        c.PrintLeft(heading, 2, y);
        bool firstTotal = true;
        for (size_t r = first; r < last; ++r) {
            const TReportRow& row = t.Rows[r];
            if (row[at].Text != heading)
                continue;
            const QString& key = row[at + 1].Text;
            if (row.Kind == TRowKind::Line) {
                y += 0.17;
                c.PrintLeft(row[at + 2].Printed(), 2.5, y);
                c.PrintRight(row[at + 3].Printed(), 6.5, y);
                if (overflowKeys.contains(key) && y >= 10.17) {
                    c.NewPage();
                    y = 0.5;
                }
                continue;
            }
            if (firstTotal)
                c.Line(5.5, y + 0.03, 6.5, y + 0.03);
            firstTotal = false;
            y += 0.17;
            c.PrintLeft(row[at + 2].Printed(), 2, y);
            c.PrintRight(row[at + 3].Printed(), 6.5, y);
            c.Line(5.5, y + 0.03, 6.5, y + 0.03);
            if (key == QLatin1String("NetPay") || key == QLatin1String("TotalLib"))
                c.Line(5.5, y + 0.06, 6.5, y + 0.06);
        }
    }
    return y;
}
