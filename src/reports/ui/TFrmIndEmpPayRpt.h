#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class TFrmDataModule;

// "Individual Employee Payroll Report": one employee's earnings statements
// of the saved pay periods up to a chosen one, or the journal of a range.
class TFrmIndEmpPayRpt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIndEmpPayRpt(TFrmDataModule& dm, QWidget* parent = nullptr);

    QComboBox* CbxEmployee; // the record position as item data
    QComboBox *CbxPayDateFrom, *CbxPayDateTo;
    QRadioButton *RbStatement, *RbJournal;
    QPushButton *BtnOk, *BtnCancel;

    void FormShow();
    void BtnOkClick();
    // The statements always start with the first saved period.
    void ReportTypeClick();

private:
    TFrmDataModule& m_dm;
};
