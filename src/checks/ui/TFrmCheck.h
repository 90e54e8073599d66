#pragma once

#include "checks/RptPrintChecks.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TFrmDataModule;

// "Payroll Check Printing": the pay period, the number of checks and their
// numbers, and the commands that print all checks or one.
class TFrmCheck : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCheck(TFrmDataModule& dm, QWidget* parent = nullptr);

    QLabel *LblPayPeriod, *LblPayDate, *LblTotalChecks, *LblCheckNumbers;
    QCheckBox* ChkAdvice; // only shown for deposit advices on generated checks
    QPushButton *BtnPrintAll, *BtnPrintOne, *BtnSetup, *BtnDone, *BtnHelp;

    void BtnPrintAllClick();
    void BtnPrintOneClick();
    void BtnSetupClick();
    void EnableButtons();

    // "Payroll Check Report", with the saved printer settings and their
    // orientation.
    TReportSystem Reports{CheckReportTitle, QStringLiteral("Payroll Check")};
    // Opens the check setup screen; replaced by tests.
    std::function<void(QWidget*)> RunSetup;

private:
    void Print(int onlyRecord);
    TFrmDataModule& m_dm;
};
