#pragma once

class QWidget;
class TAppSettings;
class TFrmDataModule;

// Which saved pay periods the prior period windows show. PPPIndex is the one
// period of the Prior Payroll Periods window (and of its summary); it keeps
// its value after the window closes. PPPFromIndex..PPPToIndex is the range
// the Other Payroll Periods window adds up.
struct TPriorPeriodChoice {
    int PPPIndex = 0;
    int PPPFromIndex = 0;
    int PPPToIndex = 0;
    // True only while manual entry shows the Other Payroll Periods window.
    bool OtherFromManualEntry = false;
};

TPriorPeriodChoice& PriorPeriodChoice();

// Opens "Prior Payroll Periods" modally on the employee that is current in
// the employee file; the file stays on the employee last shown.
void ShowPriorPayrollPeriods();
// Opens "Other Payroll Periods" modally on the working employee. From manual
// entry it starts on the latest saved period alone, otherwise on the year so
// far.
void ShowOtherPayrollPeriods(bool fromManualEntry);

// The same over a given data module and parent window.
void ShowPriorPayrollPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent);
void ShowOtherPayrollPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent,
                             bool fromManualEntry);
