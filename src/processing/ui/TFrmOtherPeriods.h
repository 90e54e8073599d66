#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TAppSettings;
class TFrmDataModule;
class THistoryGrid;

// "Other Payroll Periods": the working employee's saved pay periods from one
// pay date to another, added up.
class TFrmOtherPeriods : public QDialog {
    Q_OBJECT
public:
    TFrmOtherPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    QComboBox *PayDateFrom, *PayDateTo;
    THistoryGrid* Grid;
    QPushButton *BtnPrint, *BtnClose;

    void FormShow();
    void BtnPrintClick();
    // A change of either list: takes the range over, or refuses a To date
    // before the From date and puts the lists back.
    void PayDatesChange();

private:
    void ShowRange();

    TFrmDataModule& m_dm;
    QWidget* m_buttonRow;
    QLabel *m_coName, *m_reportName, *m_employee, *m_period;
};
