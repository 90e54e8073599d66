#pragma once

#include "model/RecordFields.h"

#include <QString>

#include <array>
#include <vector>

class QGroupBox;
class QWidget;
class TDollarEdit;
class TRecord;

// One column of a bracket table on screen: the record's array, its caption
// and the precision its amounts are typed with.
struct TGridColumn {
    ArrayField<F64Field> field;
    QString name; // the array's name; cell n is named name + n
    QString caption;
    int dollarDigits;
    int centDigits;
};

// A withholding table as a grid of money fields, one row per bracket, in a
// titled group box.
class TBracketGrid {
public:
    TBracketGrid(QWidget* parent, const QString& title, const std::array<TGridColumn, 4>& columns,
                 int rows);

    QGroupBox* Box() const { return m_box; }
    TDollarEdit* Cell(int column, int row) const;
    const std::vector<TDollarEdit*>& Cells() const { return m_cells; }

    void Put(const TRecord& record);
    void Get(TRecord& record) const;

private:
    QGroupBox* m_box;
    std::array<TGridColumn, 4> m_columns;
    int m_rows;
    std::vector<TDollarEdit*> m_cells; // row by row
};
