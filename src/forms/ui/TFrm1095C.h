#pragma once

#include "forms/Form1095C.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCheckBoxEdit;
class TDateEdit;
class TDollarEdit;
class TFilterEdit;
class TFormFocusFrame;
class TFormScrollKeys;
class TFrmDataModule;
class TRSNavigator;

// "Form 1095-C Employer-Provided Health Insurance Offer and Coverage 2025":
// one employee's form at a time, from the employee record's 1095-C block.
// Moving to another employee prepares and checks the entries and stores
// them; a refused check keeps the employee with nothing stored. Closing
// stores the entries as typed. Nothing is printed in this edition: the print
// buttons stay disabled, and the form says so in red.
class TFrm1095C : public QDialog {
    Q_OBJECT
public:
    // The employee screen, run modally for the current employee without its
    // own navigator; installed by the program.
    static inline std::function<void(QWidget* parent)> RunEmployeeScreen;

    explicit TFrm1095C(TFrmDataModule& dm, QWidget* parent = nullptr);

    // The form as the controls hold it (the get step).
    TForm1095C ControlsToForm() const;
    TRSNavigator* Navigator() const { return m_navigator; }

    void BtnEmployeesClick();
    void BtnHelpClick();

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // The put step for the current employee, with the dependent-field rules.
    void PutEmployee();
    void FormToControls(const TForm1095C& f);
    void EnableMonths();
    void AllYearCodeChanged();
    void RowAllYearClicked(int row);
    void RowMonthClicked(int row);
    // Preparation and check; false, with the message shown and the field
    // focused, when the check refuses.
    bool PrepareAndCheck();
    void Save();
    void BeforeAction(TRSNavigator& nav);
    void ListClick();

    TFrmDataModule& m_dm;
    bool m_closing = false;

    QScrollArea* m_scroll = nullptr;
    TFormFocusFrame* m_focus = nullptr;
    TFormScrollKeys* m_keys = nullptr;
    TRSNavigator* m_navigator = nullptr;
    std::array<QLineEdit*, 8> m_employee{};
    std::array<QLineEdit*, 7> m_employer{};
    QLineEdit* m_age = nullptr;
    TCheckBoxEdit *m_void = nullptr, *m_correct = nullptr, *m_covInd = nullptr;
    TFilterEdit* m_psm = nullptr;
    QLabel* m_psmHint = nullptr;
    std::array<TFilterEdit*, 13> m_box14{}, m_box16{}, m_box17{};
    std::array<TDollarEdit*, 13> m_box15{};
    std::array<TFilterEdit*, 14> m_first{}, m_middle{}, m_last{};
    std::array<QLineEdit*, 14> m_ssn{};
    std::array<TDateEdit*, 14> m_dob{};
    std::array<TCheckBoxEdit*, 14> m_allYear{};
    std::array<std::array<TCheckBoxEdit*, 13>, 14> m_month{};
    QPushButton *m_employees = nullptr, *m_help = nullptr, *m_printOne = nullptr,
                *m_printAll = nullptr, *m_printInst = nullptr, *m_close = nullptr;
};
