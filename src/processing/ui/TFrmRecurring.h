#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class TAppSettings;
class TDateEdit;
class TDollarEdit;
class TFilterEdit;
class TFrmDataModule;
class TRSNavigator;

// "Recurring Payroll Entries": the amounts automatic processing takes every
// period, the plan percentages, the group-term life insurance settings and
// the company-wide captions of the fifteen user items. Moving and closing
// save the employee; the captions wait in the working company record.
class TFrmRecurring : public QDialog {
    Q_OBJECT
public:
    // The action setup dialog for user item n over this screen; tests put
    // their own in.
    static inline std::function<void(QWidget* parent, int item)> RunUserSetup;

    // withNavigator false: only the working employee can be edited.
    TFrmRecurring(TFrmDataModule& dm, const TAppSettings& settings, bool withNavigator,
                  QWidget* parent = nullptr);

    void EmployeeToRecurringScreen();
    void RecurringScreenToEmployee();
    // The user amounts' read-only state and colour, from the captions shown.
    void ApplyFieldStates();
    void ApplyLifeStates();
    void BtnSetupClick();
    void RSNavigatorBeforeAction(TRSNavigator& nav);
    void RSNavigatorAfterAction(TRSNavigator& nav);

    TDollarEdit* Amount(const QString& name) const;
    TDollarEdit* UserAmount(int item) const { return m_userAmounts[item - 1]; }
    TFilterEdit* UserCaption(int item) const { return m_userCaptions[item - 1]; }
    QCheckBox* GTLIAutoCalc() const { return m_autoCalc; }
    TDateEdit* DateOfBirth() const { return m_dateOfBirth; }
    TDollarEdit* GTLIFaceAmt() const { return m_faceAmount; }
    TDollarEdit* GTLIEmpPmt() const { return m_employeePays; }
    QPushButton* BtnSetup() const { return m_btnSetup; }
    TRSNavigator* Navigator() const { return m_navigator; }
    int UserFieldNum() const { return m_userFieldNum; }

protected:
    void reject() override;

private:
    // Checks the life insurance entries and, when they pass, saves the
    // employee. False after the refusal was shown.
    bool SaveEmployee();
    void FocusChanged(QWidget* now);

    TFrmDataModule& m_dm;
    std::vector<std::pair<QString, TDollarEdit*>> m_amounts;
    std::array<TDollarEdit*, 15> m_userAmounts{};
    std::array<TFilterEdit*, 15> m_userCaptions{};
    QCheckBox* m_autoCalc;
    TDateEdit* m_dateOfBirth;
    TDollarEdit* m_faceAmount;
    TDollarEdit* m_employeePays;
    QPushButton* m_btnSetup;
    QPushButton* m_btnClose;
    TRSNavigator* m_navigator;
    int m_userFieldNum = 0;
};

// The Recurring command of the main window.
void RunRecurring(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent);
