#include "shell/ui/TFrmBackup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBackup::TFrmBackup(Mode mode, const QString& employeeFile, const QString& folder,
                       QWidget* parent)
    : QDialog(parent), m_mode(mode) {
    const bool backup = mode == Mode::Backup;
    setObjectName(backup ? QStringLiteral("FrmBackup") : QStringLiteral("FrmRestore"));
    setWindowTitle(backup ? QStringLiteral("Tallyra Payroll Client Backup")
                          : QStringLiteral("Tallyra Payroll Restore Client Backup"));

    auto* current = new QGroupBox(QStringLiteral(" Current Client: "), this);
    auto* explain = new QLabel(
        backup ? QStringLiteral("Both files of the client file open now, the employee file and "
                                "the company file, are copied to the folder below. Copies of "
                                "this client already there are replaced.")
               : QStringLiteral("Both files of the client file open now are replaced by their "
                                "backup in the folder below. The files replaced are kept in the "
                                "backup folder first."),
        current);
    explain->setWordWrap(true);
    const QFileInfo fi(employeeFile);
    // Plain text: an "&" in the name is shown as it is.
    FileName = new QLabel(fi.fileName(), current);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setTextFormat(Qt::PlainText);
    Location = new QLabel(QDir::toNativeSeparators(fi.absolutePath()), current);
    Location->setObjectName(QStringLiteral("Location"));
    Location->setTextFormat(Qt::PlainText);
    auto* grid = new QGridLayout(current);
    grid->addWidget(explain, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File name:"), current), 1, 0);
    grid->addWidget(FileName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Location:"), current), 2, 0);
    grid->addWidget(Location, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* target = new QGroupBox(backup ? QStringLiteral(" Backup Current Client To: ")
                                        : QStringLiteral(" Restore Current Client Backup From: "),
                                 this);
    Path = new QLineEdit(QDir::toNativeSeparators(folder), target);
    Path->setObjectName(QStringLiteral("Path"));
    BtnBrowse = new QPushButton(QStringLiteral("&Browse"), target);
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    auto* row = new QHBoxLayout(target);
    row->addWidget(Path, 1);
    row->addWidget(BtnBrowse);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(target);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(BtnBrowse, &QPushButton::clicked, this, &TFrmBackup::BtnBrowseClick);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmBackup::BtnBrowseClick() {
    const QString chosen =
        AskFolder(m_mode == Mode::Backup ? QStringLiteral("Select the backup to folder")
                                         : QStringLiteral("Select the folder to restore from"),
                  QDir::fromNativeSeparators(Path->text()));
    if (!chosen.isEmpty())
        Path->setText(QDir::toNativeSeparators(chosen));
}

QString TFrmBackup::AskFolder(const QString& prompt, const QString& start) {
    return QFileDialog::getExistingDirectory(this, prompt, start);
}
