#include "processing/ui/THistoryGrid.h"

#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/PriorPeriods.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

struct ColumnLayout {
    const char* heading;
    const char* name;
    const std::vector<THistoryLine>& (*lines)();
};

const ColumnLayout Layouts[] = {{"Earnings", "Earnings", &EarningsLines},
                                {"Taxes and Deductions", "Deductions", &DeductionLines},
                                {"Employer Liabilities", "Liabilities", &LiabilityLines},
                                {"Other Payroll Data", "Other", &OtherPayrollLines}};

QString Money(double value) {
    return FormatAmount(value, 2);
}

QFrame* Rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

THistoryGrid::THistoryGrid(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QFont bold = font();
    bold.setBold(true);
    for (const ColumnLayout& layoutOf : Layouts) {
        auto* box = new QFrame(this);
        box->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        grid->setHorizontalSpacing(12);
        auto* heading = new QLabel(QString::fromLatin1(layoutOf.heading), box);
        heading->setFont(bold);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, 0, 1, 2);
        grid->addWidget(Rule(box), 1, 0, 1, 2);
        Column column{&layoutOf.lines(), {}, {}, {}};
        int r = 2;
        for (std::size_t i = 0; i < column.lines->size(); ++i, ++r) {
            const QString name = QString::fromLatin1(layoutOf.name) + QString::number(i + 1);
            auto* caption = new QLabel(QString::fromLatin1((*column.lines)[i].Caption), box);
            caption->setObjectName(name + QStringLiteral("Caption"));
            caption->setTextFormat(Qt::PlainText);
            auto* amount = new QLabel(Money(0), box);
            amount->setObjectName(name);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(caption, r, 0);
            grid->addWidget(amount, r, 1);
            column.captions.push_back(caption);
            column.amounts.push_back(amount);
            column.hidden.push_back(false);
        }
        // The foot lines of all columns line up at the bottom, the totals
        // side by side with net pay under them.
        grid->setRowStretch(r++, 1);
        if (m_columns.size() < 3)
            grid->addWidget(Rule(box), r++, 0, 1, 2);
        const auto blankRow = [&](int row) { grid->addWidget(new QLabel(QString(), box), row, 0); };
        switch (m_columns.size()) {
        case 0:
            m_grossPay = AddFoot(grid, r, "GrossPay", QStringLiteral("Gross Pay"));
            blankRow(r + 1);
            break;
        case 1:
            m_totalDeductions =
                AddFoot(grid, r, "TotalDeductions", QStringLiteral("Total Deductions"));
            m_netPay = AddFoot(grid, r + 1, "NetPay", QStringLiteral("Net Pay"));
            break;
        case 2:
            m_totalLiabilities =
                AddFoot(grid, r, "TotalLiabilities", QStringLiteral("Total Liabilities"));
            blankRow(r + 1);
            break;
        default:
            break;
        }
        grid->setColumnStretch(0, 1);
        m_columns.push_back(std::move(column));
        row->addWidget(box, 1);
    }
}

QLabel* THistoryGrid::AddFoot(QGridLayout* grid, int row, const char* name,
                              const QString& caption) {
    QWidget* box = grid->parentWidget();
    QFont bold = box->font();
    bold.setBold(true);
    auto* label = new QLabel(caption, box);
    label->setFont(bold);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    auto* amount = new QLabel(Money(0), box);
    amount->setObjectName(QString::fromLatin1(name));
    amount->setFont(bold);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(amount, row, 1);
    return amount;
}

void THistoryGrid::SetCaptions(const TCompanyRec& company, const QString& otherWages) {
    for (Column& column : m_columns)
        for (std::size_t i = 0; i < column.lines->size(); ++i) {
            const THistoryLine& line = (*column.lines)[i];
            QString caption = LineCaption(line, company);
            if (line.Group.group == Emp::OtherTimePay.group && column.lines == &EarningsLines())
                caption = otherWages;
            column.captions[i]->setText(caption);
            column.hidden[i] = LineHidden(line, company);
            column.amounts[i]->setVisible(!column.hidden[i]);
        }
}

void THistoryGrid::ShowAmount(Column& column, std::size_t line, double value) {
    column.amounts[line]->setText(Money(value));
}

void THistoryGrid::ShowSums(const TPeriodSums& sums) {
    const auto show = [this](Column& column, const auto& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            ShowAmount(column, i, values[i]);
    };
    show(m_columns[0], sums.Earnings);
    show(m_columns[1], sums.Deductions);
    show(m_columns[2], sums.Liabilities);
    show(m_columns[3], sums.Other);
    m_grossPay->setText(Money(sums.GrossPay()));
    m_totalDeductions->setText(Money(sums.TotalDeductions()));
    m_netPay->setText(Money(sums.NetPay()));
    m_totalLiabilities->setText(Money(sums.TotalLiabilities()));
}

void THistoryGrid::ShowSlot(const TEmployeeRec& e, int slot) {
    for (Column& column : m_columns)
        for (std::size_t i = 0; i < column.lines->size(); ++i)
            ShowAmount(column, i, e.get((*column.lines)[i].Group.history(slot)));
    m_grossPay->setText(Money(e.get(Emp::GrossWages.history(slot))));
    m_totalDeductions->setText(Money(e.get(Emp::TotalDeduct.history(slot))));
    m_netPay->setText(Money(e.get(Emp::NetPay.history(slot))));
    m_totalLiabilities->setText(Money(e.get(Emp::TotalLib.history(slot))));
}
