#pragma once

#include "processing/PayPeriod.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class TAppSettings;
class TDateEdit;
class TFilterEdit;
class TFrmDataModule;

// "Payroll Processing Setup": the pay period, pay date, first check number
// and the frequency to be paid. Process takes them over and activates the
// period; Cancel deactivates it. However the screen closes, the company
// record is saved.
class TFrmPayPeriod : public QDialog {
    Q_OBJECT
public:
    TFrmPayPeriod(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    TDateEdit *PayDateFrom, *PayDateTo, *PayDate;
    TFilterEdit* StartChkNum;
    QRadioButton *pfAll, *pfWeekly, *pfBiWeekly, *pfSemiMonthly, *pfMonthly;
    QPushButton *BtnCloseMonth, *BtnCloseQuarter, *BtnProcess, *BtnCancel, *BtnHelp;

    void FormShow();
    void BtnProcessClick();
    void BtnCancelClick();
    void BtnCloseMonthClick();
    void BtnCloseQuarterClick();

    // What the screen shows, as entered.
    TPayPeriodEntry Entry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Process();
    void StepCheckNumber(int step);
    void RefreshCloseButtons();
    QRadioButton* FrequencyButton(int code) const;

    TFrmDataModule& m_dm;
    TAppSettings& m_settings;
    QWidget* m_mainWindow;
};
