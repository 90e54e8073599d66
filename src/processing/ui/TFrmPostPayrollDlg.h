#pragma once

#include <QDialog>

class QPushButton;
class TAppSettings;

// "Tallyra Payroll Post Current Payroll": the last question before posting,
// with the offer to back the client file up first. Accepted means Post.
class TFrmPostPayrollDlg : public QDialog {
    Q_OBJECT
public:
    TFrmPostPayrollDlg(TAppSettings& settings, QWidget* parent = nullptr);

    QPushButton *BtnBackup, *BtnPost, *BtnCancel;

    void BtnBackupClick();

    // The dialog's text, one entry per line.
    static const QStringList& TextLines();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TAppSettings& m_settings;
    QWidget* m_mainWindow;
};
