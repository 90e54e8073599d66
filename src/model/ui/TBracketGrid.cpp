#include "model/ui/TBracketGrid.h"

#include "common/ui/TDollarEdit.h"
#include "model/TRecord.h"
#include "model/ui/ScreenLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TBracketGrid::TBracketGrid(QWidget* parent, const QString& title,
                           const std::array<TGridColumn, 4>& columns, int rows)
    : m_box(new QGroupBox(title, parent)), m_columns(columns), m_rows(rows) {
    auto* grid = new QGridLayout(m_box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int c = 0; c < 4; ++c) {
        auto* caption = new QLabel(columns[c].caption, m_box);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(caption, 0, c + 1);
    }
    for (int r = 1; r <= rows; ++r) {
        auto* number = new QLabel(QString::number(r), m_box);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setEnabled(false);
        grid->addWidget(number, r, 0);
        for (int c = 0; c < 4; ++c) {
            const TGridColumn& col = columns[c];
            auto* cell =
                MoneyField(m_box, col.name + QString::number(r), col.dollarDigits, col.centDigits);
            grid->addWidget(cell, r, c + 1);
            m_cells.push_back(cell);
        }
    }
    // A box wider than its table keeps the row numbers beside their rows.
    grid->setColumnStretch(5, 1);
}

TDollarEdit* TBracketGrid::Cell(int column, int row) const {
    return m_cells.at(std::size_t((row - 1) * 4 + column));
}

void TBracketGrid::Put(const TRecord& record) {
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 0; c < 4; ++c) {
            const ArrayField<F64Field>& f = m_columns[c].field;
            Cell(c, r)->setValue(record.get(f[f.firstIndex + r - 1]));
        }
}

void TBracketGrid::Get(TRecord& record) const {
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 0; c < 4; ++c) {
            const ArrayField<F64Field>& f = m_columns[c].field;
            record.set(f[f.firstIndex + r - 1], Cell(c, r)->Value());
        }
}
