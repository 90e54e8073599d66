#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TFrmDataModule;

// "Payroll Register Report": a range of saved pay periods and an optional
// period description; Ok prints the register and leaves the window open.
class TFrmReconcileRpt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReconcileRpt(TFrmDataModule& dm, QWidget* parent = nullptr);

    QComboBox *CbxPayDateFrom, *CbxPayDateTo;
    QLineEdit* CustPayPerRpt;
    QPushButton *BtnOk, *BtnCancel;

    void FormShow();
    void BtnOkClick();

protected:
    void done(int result) override;

private:
    TFrmDataModule& m_dm;
};
