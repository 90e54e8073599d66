#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFrmDataModule;

// "Custom Period Payroll Report": the detailed report or the journal summed
// over a range of saved pay periods, with an optional period name and
// report name; Ok prints and leaves the window open.
class TFrmCustomPayRpt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCustomPayRpt(TFrmDataModule& dm, QWidget* parent = nullptr);

    QComboBox *CbxPayDateFrom, *CbxPayDateTo;
    QLineEdit *CustPayPerRpt, *CustPayPerRptName;
    QRadioButton *ChkStandard, *ChkJournal;
    QPushButton *BtnOk, *BtnCancel;

    void FormShow();
    void BtnOkClick();

    // The report name the window remembers for as long as the program runs.
    static QString& RememberedName();

protected:
    void done(int result) override;

private:
    TFrmDataModule& m_dm;
};
