#include "reports/ui/TFrmCopyChoice.h"

#include "common/DateText.h"
#include "common/Messages.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

bool TFrmCopyChoice::LastFileCopy = false;
QString TFrmCopyChoice::LastPrintDate;

TFrmCopyChoice::TFrmCopyChoice(const QString& formName, bool askDate, QWidget* parent)
    : QDialog(parent), m_askDate(askDate) {
    setObjectName(QStringLiteral("FrmCopyChoice"));
    setWindowTitle(formName);
    RbFilingCopy = new QRadioButton(QStringLiteral("Filing Copy for IRS"));
    RbFilingCopy->setObjectName(QStringLiteral("RbFilingCopy"));
    RbFileCopy = new QRadioButton(QStringLiteral("File Copy for your records"));
    RbFileCopy->setObjectName(QStringLiteral("RbFileCopy"));
    (LastFileCopy ? RbFileCopy : RbFilingCopy)->setChecked(true);
    EdtPrintDate = new QLineEdit;
    EdtPrintDate->setObjectName(QStringLiteral("EdtPrintDate"));
    EdtPrintDate->setInputMask(QStringLiteral("99/99/9999"));
    QString date = LastPrintDate;
    if (!IsValidDate(date))
        date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    EdtPrintDate->setText(date);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RbFilingCopy);
    layout->addWidget(RbFileCopy);
    if (askDate) {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Form Print Date"), EdtPrintDate);
        layout->addLayout(form);
    } else {
        EdtPrintDate->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmCopyChoice::BtnOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TFrmCopyChoice::FileCopy() const {
    return RbFileCopy->isChecked();
}

QString TFrmCopyChoice::PrintDate() const {
    return EdtPrintDate->text();
}

void TFrmCopyChoice::BtnOkClick() {
    // The date prints on the form; one that is no date is neither printed
    // nor remembered.
    if (m_askDate && !IsValidDate(PrintDate())) {
        ShowMessageBox(QStringLiteral("The form print date is invalid."));
        EdtPrintDate->setFocus();
        return;
    }
    LastFileCopy = FileCopy();
    if (m_askDate)
        LastPrintDate = PrintDate();
    accept();
}

QString TFrmCopyChoice::FormCopyText(bool fileCopy) {
    return fileCopy ? QStringLiteral("FILE COPY \u2014 KEEP FOR YOUR RECORDS") : QString();
}
