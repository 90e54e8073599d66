#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Tallyra Payroll Client Backup" and "Tallyra Payroll Restore Client
// Backup": the folder a client file is backed up to or restored from.
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Backup, Restore };

    TFrmBackup(Mode mode, const QString& employeeFile, const QString& folder,
               QWidget* parent = nullptr);

    QLabel* FileName;
    QLabel* Location;
    QLineEdit* Path;
    QPushButton *BtnBrowse, *BtnOk, *BtnCancel;

    void BtnBrowseClick();

protected:
    // The system folder picker; empty when cancelled.
    virtual QString AskFolder(const QString& prompt, const QString& start);

private:
    Mode m_mode;
};
