#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmDataModule;

// "Set/Change Password": sets, changes or removes the open client file's
// password. The fields start empty; a protected file's current password is
// asked for before anything changes, so Ok on an empty field never removes
// the protection by accident.
class TFrmPassword : public QDialog {
    Q_OBJECT
public:
    TFrmPassword(TFrmDataModule& dm, QWidget* parent = nullptr);

    QLabel* Status;
    // Shown only when the file has a password.
    QLineEdit* PW0;
    QLineEdit *PW1, *PW2;
    QPushButton *BtnOk, *BtnCancel, *BtnHelp;

    void BtnOkClick();

protected:
    // Escape does not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFrmDataModule& m_dm;
};
