#pragma once

#include "model/RecordFields.h"
#include "processing/YearToDateReport.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TAppSettings;
class TDollarEdit;
class TFrmDataModule;
class TRSNavigator;

// "Employee Manual Entry": the active pay period of one eligible employee at a
// time, every amount the current slot of an accumulator. Leaving an employee
// and closing save it; closing also sets whether the payroll is processed.
class TFrmManual : public QDialog {
    Q_OBJECT
public:
    // The screens the buttons open over this one, each on the working
    // employee with its navigator off; tests put their own in. Without a
    // prior periods window the button stays disabled, and without a report
    // printer YTD says the report cannot be printed yet.
    static inline std::function<void(QWidget* parent)> RunEmployeeScreen;
    static inline std::function<void(QWidget* parent)> RunRecurringScreen;
    // True when an employee was created (it is then the last record).
    static inline std::function<bool(QWidget* parent)> RunNewEmployee;
    static inline std::function<void(QWidget* parent)> ShowPriorPeriods;
    static inline std::function<void(const std::vector<TYtdItem>& page, QWidget* parent)>
        PrintYearToDate;
    // Runs the clock dialog; the time it gives, or a negative value on Cancel.
    static inline std::function<double(QWidget* parent)> RunClock;

    TFrmManual(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent = nullptr);

    void EmployeeToScreen();
    void ScreenToEmployee();

    void BtnProcessClick();
    void BtnCalculateClick();
    void BtnEmployeesClick();
    void BtnRecurringClick();
    void BtnPriorPeriodsClick();
    void BtnYTDClick();
    void ClockClick(const QString& timeField);
    void RSNavigatorBeforeAction(class TRSNavigator& nav);
    void CheckNumberDblClick();
    void FinishCheckNumberEdit();

    TDollarEdit* Field(const QString& name) const { return m_fields.at(name); }
    QLabel* Caption(const QString& name) const { return m_captions.at(name); }
    QToolButton* ClockButton(const QString& timeField) const { return m_clocks.at(timeField); }
    QLineEdit* CheckNumber() const { return m_checkNumber; }
    QLabel* LblPayPeriod() const { return m_payPeriod; }
    QLabel* LblPayDate() const { return m_payDate; }
    TRSNavigator* Navigator() const { return m_navigator; }
    QPushButton* Button(const QString& name) const;
    bool Modified() const { return m_modified; }

protected:
    // Closing saves the employee and settles the payroll state.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    TDollarEdit* AddField(const QString& name, int kind);
    QGroupBox* Earnings();
    QGroupBox* Taxes();
    QGroupBox* Liabilities();
    QGroupBox* OtherInformation();
    void ApplyCompanyCaptions();
    void SetReadOnly(TDollarEdit* field, bool readOnly);
    void RefreshButtons();
    void EnableNavigator();
    void AskReprocess();
    void Recalculate();
    // Tells the operator when the employee's check will print VOID.
    void WarnOfNoNetPay();
    void OfferRenumbering();
    void MoveFocusFrame(QWidget* focused);
    bool HandleKey(class QKeyEvent* key);

    TFrmDataModule& m_dm;
    const TAppSettings& m_settings;
    std::map<QString, TDollarEdit*> m_fields;
    std::map<QString, QLabel*> m_captions;
    std::map<QString, QToolButton*> m_clocks;
    std::vector<std::pair<QString, F64Field>> m_bindings;
    QLabel* m_payPeriod;
    QLabel* m_payDate;
    QLineEdit* m_checkNumber;
    TRSNavigator* m_navigator;
    QWidget* m_focusFrame;
    std::map<QString, QPushButton*> m_buttons;
    bool m_modified = false;
    bool m_loading = false;
};

// The main window's Manual Entry command: refuses when no employee is
// eligible, otherwise runs the screen modally.
void RunManualEntry(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent);
