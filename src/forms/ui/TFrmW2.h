#pragma once

#include "forms/FormW2.h"
#include "forms/FormW2Print.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCheckBoxEdit;
class TDollarEdit;
class TFilterEdit;
class TFormFocusFrame;
class TFrmDataModule;
class TRSNavigator;
class TStateEdit;

// "Form W-2 Wage and Tax Statement 2025": one employee's W-2 at a time, the
// boxes from the year-to-date totals shown read-only, the employer's own
// entries (control number, boxes 12 to 14, the second state and local line)
// typed, checked and stored in the employee record. Print All opens only
// once every employee has been shown; closing then moves the W-2 review
// state on.
class TFrmW2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmW2(TFrmDataModule& dm, QWidget* parent = nullptr);

    void BtnPrintOneClick();
    void BtnPrintAllClick();
    void BtnHelpClick();
    // Opens the box 12 code list for line `line` (0 to 3).
    void CodeListFor(int line);

    bool PrintAllEnabled() const;
    bool PrintOneEnabled() const;
    TRSNavigator* Navigator() const { return m_navigator; }

    // The copy-type dialog's answer: the copy and the SSN mask, or nothing
    // on Cancel. Tests and the screenshot mode answer here.
    struct TCopyChoice {
        TW2Copy Copy = TW2Copy::Employee;
        bool MaskSSN = true;
    };
    static std::function<std::optional<TCopyChoice>(TCopyChoice preselected)> CopyTypeAnswer;
    // The code list's answer: an index 0 to 29, or -1 on Cancel.
    static std::function<int()> CodeListAnswer;

    // The report systems: employee copies, employer and state copies, SSA
    // copy (preview only), the worksheet.
    TReportSystem RptW2, RptW2D1, RptSSAW2, RptW2Worksheet;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void EmployeeToScreen();
    TW2Entries ScreenToEntries() const;
    // The field check; on a failure shows the message, focuses the field
    // and returns false.
    bool CheckFields();
    void SaveScreen();
    void MarkShown();
    void BeforeAction(TRSNavigator& nav);
    void AfterAction();
    void ListClick();
    std::optional<TCopyChoice> AskCopyType();

    TFrmDataModule& m_dm;
    std::vector<bool> m_checked; // FW2Checked, by record number - 1
    bool m_printOne = false;
    bool m_closing = false;

    TRSNavigator* m_navigator = nullptr;
    TFormFocusFrame* m_focus = nullptr;
    std::array<QLabel*, 12> m_box{};
    QLabel *m_ssn = nullptr, *m_ein = nullptr, *m_employer = nullptr, *m_name = nullptr,
           *m_address = nullptr;
    std::array<QLabel*, 7> m_state1{}; // 15 state, ID, 16 to 19, 20
    TFilterEdit* m_ctrlNum = nullptr;
    std::array<TFilterEdit*, 4> m_code{};
    std::array<TDollarEdit*, 4> m_codeAmt{};
    std::array<TCheckBoxEdit*, 3> m_box13{};
    std::array<TFilterEdit*, 3> m_box14Desc{};
    std::array<TDollarEdit*, 3> m_box14Amt{};
    TStateEdit* m_state2 = nullptr;
    TFilterEdit *m_stateId2 = nullptr, *m_locality2 = nullptr;
    std::array<TDollarEdit*, 4> m_amount2{}; // 16 to 19
    QLabel* m_codeHint = nullptr;
    QPushButton *m_printOneBtn = nullptr, *m_printAllBtn = nullptr, *m_help = nullptr,
                *m_close = nullptr;
};
