#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TAppSettings;
class TFrmDataModule;
class THistoryGrid;
class TRSNavigator;

// "Prior Payroll Periods": one employee's amounts of one saved pay period.
// The operator steps through the saved pay dates and the employees; nothing
// is changed.
class TFrmPriorPeriods : public QDialog {
    Q_OBJECT
public:
    TFrmPriorPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    QComboBox* PayDates;
    QToolButton *BtnFirstDate, *BtnPriorDate, *BtnNextDate, *BtnLastDate;
    TRSNavigator* RSNavigator;
    QPushButton *BtnPrint, *BtnSummary, *BtnOther, *BtnClose;
    THistoryGrid* Grid;

    void FormShow();
    void BtnPrintClick();
    void BtnSummaryClick();
    void BtnOtherClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPeriod(int index);
    void ShowPeriod();
    void ShowEmployee();
    void ShowCompany();

    TFrmDataModule& m_dm;
    TAppSettings& m_settings;
    QWidget* m_buttonRow;
    QLabel *m_coName, *m_coLine2, *m_coLine3, *m_coLine4;
    QLabel *m_payPeriod, *m_payDate, *m_checkCaption, *m_checkNumber;
    QLabel *m_employeeNum, *m_name, *m_deptPosition, *m_address, *m_cityStateZip, *m_ssn,
        *m_marital, *m_rate;
};
