// The payroll journals: one landscape line per active employee with the
// taxes and deductions of one accumulator slot, and a totals line.
#include "common/Rounding.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

namespace {

const TJournalColumn AmountColumns[] = {
    {Emp::GrossWages, "GrossWages", "Gross", "pay"},
    {Emp::FICATax, "FICATax", "F.I.C.A.", "tax"},
    {Emp::FederalTax, "FederalTax", "Federal", "tax"},
    {Emp::MedicareTax, "MedicareTax", "Medicare", "tax"},
    {Emp::StateTax, "StateTax", "State", "tax"},
    {Emp::CityTax, "CityTax", "City", "tax"},
    {Emp::UnempTax, "UnempTax", "State un-", "emp. tax"},
    {Emp::DisbTax, "DisbTax", "State", "disb. tax"},
    {Emp::HealthIns, "HealthIns", "Health", "ins."},
    {Emp::PensionPlans, "PensionPlans", "Pension", "plan"},
    {Emp::UserDeduct1, "UserDeduct1", "Other", "(1)"},
    {Emp::UserDeduct2, "UserDeduct2", "Other", "(2)"},
    {Emp::UserDeduct3, "UserDeduct3", "Other", "(3)"},
    {Emp::UserDeduct4, "UserDeduct4", "Other", "(4)"},
    {Emp::UserDeduct5, "UserDeduct5", "Other", "(5)"},
    {Emp::TotalDeduct, "TotalDeduct", "Total", "deducted"},
    {Emp::NetPay, "NetPay", "Net", "pay"},
};
constexpr int AmountCount = int(std::size(AmountColumns));

// Right edge of amount column i; the columns stand half an inch apart.
double AmountX(int i) {
    return 2.75 + 0.5 * i;
}

constexpr int LinesPerPage = 48;
constexpr double NameX = 0.25;
constexpr double NumberX = 2.2;
// Room of a name: up to the widest "N/A", check number or "***1234" in the
// column at 2.2; of an amount: its half-inch column less a gap.
constexpr double NameWidth = 1.45;
constexpr double AmountWidth = 0.46;

} // namespace

const std::vector<TJournalColumn>& JournalAmountColumns() {
    static const std::vector<TJournalColumn> columns(std::begin(AmountColumns),
                                                     std::end(AmountColumns));
    return columns;
}

TReportData BuildJournal(TFrmDataModule& dm, const TReportRequest& request) {
    const TReportKindInfo& k = ReportKind(request.Kind);
    const bool current = k.Slot == Cur;
    const TCompanyRec& co = dm.Company;
    TReportData data;
    data.Name = k.ReportName;
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = current ? QStringLiteral("For the Pay Period: ") + co.get(Co::PayDateFrom) +
                                    QStringLiteral(" to ") + co.get(Co::PayDateTo) +
                                    QStringLiteral(", Pay Date: ") + co.get(Co::PayDate)
                              : ReportPeriodLine(request);
    AddJournalTable(data, k.Slot, current, [&](const TEmployeeVisit& visit) {
        ForEachEmployee(dm, [&](const TEmployeeRec& e) { visit(e, ActiveInSlot(e, k.Slot)); });
    });
    return data;
}

void AddJournalTable(TReportData& data, int slot, bool current, const TEmployeeWalk& walk) {
    TReportTable& t = data.Tables.emplace_back();
    t.Name = data.Name;
    t.Columns.push_back({QStringLiteral("FullName"), QStringLiteral("Employee name")});
    if (current)
        t.Columns.push_back({QStringLiteral("CheckNumber"), QStringLiteral("Check number")});
    else
        t.Columns.push_back({QStringLiteral("SocSecNum"), QStringLiteral("Soc. Sec. number")});
    for (const TJournalColumn& col : AmountColumns)
        t.Columns.push_back({QString::fromLatin1(col.Key), QString::fromLatin1(col.Heading1) +
                                                               QLatin1Char(' ') +
                                                               QString::fromLatin1(col.Heading2)});
    std::vector<double> sums(AmountCount, 0.0);
    walk([&](const TEmployeeRec& e, bool printed) {
        if (!printed)
            return;
        TReportRow& row = t.AddRow();
        row.Cells[0] = TReportCell::Str(e.get(Emp::FullName));
        if (current) {
            const int check = e.get(Emp::CheckNumber);
            row.Cells[1] =
                TReportCell::Str(check < 1 ? QStringLiteral("N/A") : QString::number(check));
        } else {
            row.Cells[1] = TReportCell::Str(QStringLiteral("***") + e.get(Emp::SocSecNum).right(4));
        }
        for (int i = 0; i < AmountCount; ++i) {
            row.Cells[size_t(2 + i)] =
                TReportCell::Number(e.get(AmountColumns[i].Field.slot(slot)));
            sums[size_t(i)] += row.Cells[size_t(2 + i)].Value;
        }
    });
    TReportRow& total = t.AddRow(TRowKind::Total);
    total.Cells[0] = TReportCell::Str(QStringLiteral("Totals"));
    for (int i = 0; i < AmountCount; ++i)
        total.Cells[size_t(2 + i)] = TReportCell::Number(sums[size_t(i)]);
}

void PrintJournal(const TReportData& data, const TCompanyRec& company, TPageList& out) {
    TReportCanvas c(out);
    c.SetPageSize(11, 8.5);
    const TReportTable& t = data.Tables.at(0);
    const bool current = t.Columns[1].Key == QLatin1String("CheckNumber");
    const double size = current ? 8 : 7;
    std::vector<size_t> pageLines; // item index of each page's page line
    auto heading = [&] {
        c.SetFont(QStringLiteral("Arial"), 10);
        c.SetBold(true);
        c.PrintLeft(data.CompanyLine, 0.25, 0.66);
        c.PrintLeft(data.Name, 0.25, 0.82);
        c.PrintLeft(data.PeriodLine, 0.25, 0.98);
        c.PrintLeft(QStringLiteral("Page"), 0.25, 1.14);
        pageLines.push_back(c.Pages().Pages.back().Items.size() - 1);
        c.SetFont(QStringLiteral("Arial"), 8);
        c.SetBold(false);
        const StrField captions[] = {Co::UserDeduct1, Co::UserDeduct2, Co::UserDeduct3,
                                     Co::UserDeduct4, Co::UserDeduct5};
        for (int i = 0; i < 5; ++i)
            c.PrintLeft(QStringLiteral("Other (%1) = ").arg(i + 1) + company.get(captions[i]), 8,
                        0.66 + 0.12 * i);
        c.SetFont(QStringLiteral("Helvetica Narrow"), 8);
        c.SetBold(true);
        c.PrintLeft(QStringLiteral("Employee name"), NameX, 1.59);
        c.PrintRight(current ? QStringLiteral("Check") : QStringLiteral("Soc. Sec."), NumberX,
                     1.46);
        c.PrintRight(QStringLiteral("number"), NumberX, 1.59);
        // The narrow face is not on every device: a heading that would run
        // into its neighbour's is drawn smaller.
        for (int i = 0; i < AmountCount; ++i) {
            const QString box = t.Columns[size_t(2 + i)].Heading;
            c.PrintFit(QString::fromLatin1(AmountColumns[i].Heading1), AmountX(i), 1.46,
                       TAlign::Right, AmountWidth, TTextFit::Shrink, box);
            c.PrintFit(QString::fromLatin1(AmountColumns[i].Heading2), AmountX(i), 1.59,
                       TAlign::Right, AmountWidth, TTextFit::Shrink, box);
        }
    };
    heading();
    double y = 1.59;
    int onPage = 0;
    for (const TReportRow& row : t.Rows) {
        if (row.Kind == TRowKind::Total)
            continue;
        c.SetFont(QStringLiteral("Arial"), size);
        c.SetBold(false);
        y += 0.13;
        c.PrintFit(row[0].Printed(), NameX, y, TAlign::Left, NameWidth, TTextFit::Clip,
                   t.Columns[0].Heading);
        c.PrintRight(row[1].Printed(), NumberX, y);
        for (int i = 0; i < AmountCount; ++i)
            c.PrintFit(row[size_t(2 + i)].Printed(), AmountX(i), y, TAlign::Right, AmountWidth,
                       TTextFit::Shrink, t.Columns[size_t(2 + i)].Heading);
        if (++onPage == LinesPerPage) {
            c.NewPage();
            heading();
            y = 1.59;
            onPage = 0;
        }
    }
    const TReportRow& total = t.Rows.back();
    c.SetFont(QStringLiteral("Arial"), size);
    c.SetBold(true);
    c.SetPen(5);
    c.Line(0.25, y + 0.03, 10.75, y + 0.03);
    y += 0.16;
    c.PrintLeft(total[0].Printed(), NameX, y);
    for (int i = 0; i < AmountCount; ++i)
        c.PrintFit(total[size_t(2 + i)].Printed(), AmountX(i), y, TAlign::Right, AmountWidth,
                   TTextFit::Shrink, t.Columns[size_t(2 + i)].Heading);

    const int pages = int(out.Pages.size());
    for (int p = 0; p < pages; ++p)
        out.Pages[size_t(p)].Items[pageLines[size_t(p)]].Text =
            QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages);
}
