#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TAppSettings;

// The Transfer Utility: picks last year's folder, lists its clients (a "*"
// marks those already in this year's data folder) and transfers the chosen
// ones into this year's data folder.
class TFrmTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTransfer(TAppSettings& settings, QWidget* parent = nullptr);

    void BtnBrowseClick();
    void BtnOkClick();
    void BtnSelectAllClick();
    void BtnDeselectAllClick();
    void BtnTransferClick();
    void FileListBoxClick();
    void ChkNoOverwriteClick();

    // The pauses around the run that let the wait window be read; tests set 0.
    int PauseMs = 500;

    QLineEdit* Path;
    QPushButton *BtnBrowse, *BtnOk, *BtnSelectAll, *BtnDeselectAll, *BtnTransfer, *BtnCancel;
    QListWidget* FileListBox;
    QCheckBox* ChkNoOverwrite;
    QLabel *LblTransferred, *StatusBar;

    void done(int result) override;

protected:
    // The folder chosen in the folder picker; empty on Cancel.
    virtual QString AskFolder(const QString& start);

private:
    void Pause() const;

    TAppSettings& m_settings;
    QString m_folder;
};
