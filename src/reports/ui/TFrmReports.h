#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateEdit;
class TFrmDataModule;

// "Payroll Report Date/Period Description": asks for the date printed on
// one of the thirteen payroll reports and an optional description of the
// payroll period, then runs the report of its kind (PayrollReports.h).
class TFrmReports : public QDialog {
    Q_OBJECT
public:
    TFrmReports(TFrmDataModule& dm, int kind, QWidget* parent = nullptr);

    QLabel* ReportName;
    TDateEdit* ReportDate;
    QLineEdit* ReportPeriod;
    QPushButton *BtnOk, *BtnCancel, *BtnHelp;

    void FormShow();
    void BtnOkClick();

    // The state list the state report asks with: the chosen position 0..53,
    // or -1 when cancelled. Tests answer here instead of the modal list.
    std::function<int(QWidget* parent)> RunStateList;

    // The report date and description the window remembers for as long as
    // the program runs.
    static QString& RememberedDate();
    static QString& RememberedDescription();

protected:
    void done(int result) override;

private:
    TFrmDataModule& m_dm;
    int m_kind;
};

// The menu command of a report kind: the warning about an unposted payroll
// where the kind gives one, then the window.
void RunPayrollReport(int kind, QWidget* parent);
