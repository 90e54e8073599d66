#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TAppSettings;
class TFrmDataModule;
class THistoryGrid;

// "Prior Payroll Periods Summary": the chosen saved pay period of every
// employee of the file, added up.
class TFrmPriorSummary : public QDialog {
    Q_OBJECT
public:
    TFrmPriorSummary(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    THistoryGrid* Grid;
    QPushButton *BtnPrint, *BtnClose;

    void FormShow();
    void BtnPrintClick();

private:
    TFrmDataModule& m_dm;
    QWidget* m_buttonRow;
    QLabel *m_coName, *m_period, *m_payDate;
};
