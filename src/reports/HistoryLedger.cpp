// The landscape ledgers of the pay history: the payroll register and the
// prior and individual journals share the journals' columns and heading.
#include "reports/HistorySystems.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

namespace {

double AmountX(int i) {
    return 2.75 + 0.5 * i;
}

// An amount's half-inch column less a gap.
constexpr double AmountWidth = 0.46;

} // namespace

std::vector<std::pair<QString, QString>> JournalHeadings() {
    std::vector<std::pair<QString, QString>> headings;
    for (const TJournalColumn& c : JournalAmountColumns())
        headings.emplace_back(QString::fromLatin1(c.Heading1), QString::fromLatin1(c.Heading2));
    return headings;
}

void AddLedgerAmountColumns(TReportTable& t) {
    for (const TJournalColumn& c : JournalAmountColumns())
        t.Columns.push_back(
            {QString::fromLatin1(c.Key),
             QString::fromLatin1(c.Heading1) + QLatin1Char(' ') + QString::fromLatin1(c.Heading2)});
}

void FillLedgerAmounts(TReportRow& row, const std::function<double(const AccumField&)>& amount,
                       std::vector<double>& sums) {
    const std::vector<TJournalColumn>& columns = JournalAmountColumns();
    sums.resize(columns.size());
    const size_t first = row.Cells.size() - columns.size();
    for (size_t i = 0; i < columns.size(); ++i) {
        row.Cells[first + i] = TReportCell::Number(amount(columns[i].Field));
        sums[i] += row.Cells[first + i].Value;
    }
}

void AddLedgerTotals(TReportTable& t, const std::vector<double>& sums) {
    const size_t count = JournalAmountColumns().size();
    TReportRow& total = t.AddRow(TRowKind::Total);
    total.Cells[0] = TReportCell::Str(QStringLiteral("Totals"));
    const size_t first = total.Cells.size() - count;
    for (size_t i = 0; i < count; ++i)
        total.Cells[first + i] = TReportCell::Number(i < sums.size() ? sums[i] : 0);
}

void PrintLedger(const TReportData& data, const TCompanyRec& company, const TLedgerLayout& layout,
                 TPageList& out) {
    TReportCanvas c(out);
    c.SetPageSize(11, 8.5);
    const TReportTable& t = data.Tables.at(0);
    const size_t leads = layout.Leads.size();
    const int amounts = int(layout.AmountHeadings.size());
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
        for (const TLedgerColumn& l : layout.Leads) {
            if (!l.Heading1.isEmpty())
                c.Print(l.Heading1, l.X, 1.46, l.Align);
            c.Print(l.Heading2, l.X, 1.59, l.Align);
        }
        // The narrow face is not on every device: a heading that would run
        // into its neighbour's is drawn smaller.
        for (int i = 0; i < amounts; ++i) {
            const auto& [h1, h2] = layout.AmountHeadings[size_t(i)];
            const QString box = t.Columns[leads + size_t(i)].Heading;
            c.PrintFit(h1, AmountX(i), 1.46, TAlign::Right, AmountWidth, TTextFit::Shrink, box);
            c.PrintFit(h2, AmountX(i), 1.59, TAlign::Right, AmountWidth, TTextFit::Shrink, box);
        }
    };
    auto amountsOf = [&](const TReportRow& row, double y) {
        for (int i = 0; i < amounts; ++i)
            c.PrintFit(row[leads + size_t(i)].Printed(), AmountX(i), y, TAlign::Right, AmountWidth,
                       TTextFit::Shrink, t.Columns[leads + size_t(i)].Heading);
    };
    heading();
    double y = 1.59;
    int onPage = 0;
    size_t lines = 0;
    for (const TReportRow& row : t.Rows)
        lines += row.Kind == TRowKind::Line;
    size_t printed = 0;
    for (const TReportRow& row : t.Rows) {
        if (row.Kind == TRowKind::Total)
            continue;
        c.SetFont(layout.LineFont, layout.LineSize);
        c.SetBold(false);
        y += 0.13;
        for (size_t i = 0; i < leads; ++i) {
            const TLedgerColumn& l = layout.Leads[i];
            QString text = row[i].Printed();
            if (l.MaxChars > 0)
                text = text.left(l.MaxChars);
            c.PrintFit(text, l.X, y, l.Align, l.Width, l.Fit, t.Columns[i].Heading);
        }
        amountsOf(row, y);
        ++printed;
        ++onPage;
        const bool pageFull = layout.LinesPerPage > 0 ? onPage == layout.LinesPerPage
                                                      : y >= layout.BottomMargin && printed < lines;
        if (pageFull) {
            c.NewPage();
            heading();
            y = 1.59;
            onPage = 0;
        }
    }
    const TReportRow& total = t.Rows.back();
    c.SetFont(layout.LineFont, layout.TotalsSize);
    c.SetBold(true);
    c.SetPen(5);
    c.Line(0.25, y + 0.03, 10.75, y + 0.03);
    y += layout.TotalsBelow;
    c.PrintLeft(total[0].Printed(), 0.25, y);
    amountsOf(total, y);

    const int pages = int(out.Pages.size());
    for (int p = 0; p < pages; ++p)
        out.Pages[size_t(p)].Items[pageLines[size_t(p)]].Text =
            QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages);
}
