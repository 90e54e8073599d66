#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

// The copy dialog of the tax forms: the filing copy or the file copy, and
// the form's print date when the form asks for one. The last choice and date
// are remembered for the rest of the program run.
class TFrmCopyChoice : public QDialog {
    Q_OBJECT
public:
    TFrmCopyChoice(const QString& formName, bool askDate, QWidget* parent = nullptr);

    bool FileCopy() const;
    QString PrintDate() const;
    // Remembers the choice and date and closes (done by OK); a print date
    // that is not a valid date is refused with a message, the focus on it.
    void BtnOkClick();

    // "FILE COPY — KEEP FOR YOUR RECORDS" for the FormCopy parameter, or an
    // empty text for the filing copy.
    static QString FormCopyText(bool fileCopy);
    // The choice and date of this program run.
    static bool LastFileCopy;
    static QString LastPrintDate;

    QRadioButton *RbFilingCopy, *RbFileCopy;
    QLineEdit* EdtPrintDate;

private:
    bool m_askDate;
};
