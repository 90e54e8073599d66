#pragma once

#include "reports/RptEarnStmt.h"

#include <QDialog>

class QRadioButton;

// "Earnings Statement Report Type": standard or condensed statements.
class TFrmStatementType : public QDialog {
    Q_OBJECT
public:
    TFrmStatementType(bool condensedFirst, QWidget* parent = nullptr);
    TStatementLayout Layout() const;

    QRadioButton *RbStandard, *RbCondensed;
};
