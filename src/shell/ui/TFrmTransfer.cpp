#include "shell/ui/TFrmTransfer.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "shell/TAppSettings.h"
#include "shell/TTransfer.h"
#include "shell/TransferSettings.h"
#include "update/ui/TFrmWait.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Transferred = QStringLiteral("*");

} // namespace

TFrmTransfer::TFrmTransfer(TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("FrmTransfer"));
    setWindowTitle(QStringLiteral("Tallyra Payroll Transfer Utility"));
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Path = new QLineEdit(this);
    Path->setObjectName(QStringLiteral("Path"));
    Path->setMinimumWidth(320);
    BtnBrowse = button("BtnBrowse", "&Browse");
    BtnOk = button("BtnOk", "&Ok");
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setSortingEnabled(true);
    FileListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileListBox->setEnabled(false);
    FileListBox->setMinimumSize(360, 260);
    BtnSelectAll = button("BtnSelectAll", "Select &All");
    BtnDeselectAll = button("BtnDeselectAll", "&Deselect All");
    BtnTransfer = button("BtnTransfer", "&Transfer");
    BtnCancel = button("BtnCancel", "&Cancel");
    for (QPushButton* b : {BtnSelectAll, BtnDeselectAll, BtnTransfer})
        b->setEnabled(false);
    ChkNoOverwrite = new QCheckBox(QStringLiteral("Do not overwrite files"), this);
    ChkNoOverwrite->setObjectName(QStringLiteral("ChkNoOverwrite"));
    ChkNoOverwrite->setChecked(true);
    LblTransferred = new QLabel(QStringLiteral("* = Already transferred"), this);
    LblTransferred->setObjectName(QStringLiteral("LblTransferred"));
    LblTransferred->setVisible(false);
    StatusBar = new QLabel(QStringLiteral(" 0 files selected"), this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Location of the 2024 client files:"), this));
    pathRow->addWidget(Path, 1);
    pathRow->addWidget(BtnBrowse);
    pathRow->addWidget(BtnOk);
    auto* side = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(BtnSelectAll), static_cast<QWidget*>(BtnDeselectAll),
                       static_cast<QWidget*>(BtnTransfer)})
        side->addWidget(w);
    side->addSpacing(12);
    side->addWidget(ChkNoOverwrite);
    side->addWidget(LblTransferred);
    side->addStretch();
    side->addWidget(BtnCancel);
    auto* middle = new QHBoxLayout;
    middle->addWidget(FileListBox, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar);
    resize(640, 420);

    connect(BtnBrowse, &QPushButton::clicked, this, &TFrmTransfer::BtnBrowseClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmTransfer::BtnOkClick);
    connect(BtnSelectAll, &QPushButton::clicked, this, &TFrmTransfer::BtnSelectAllClick);
    connect(BtnDeselectAll, &QPushButton::clicked, this, &TFrmTransfer::BtnDeselectAllClick);
    connect(BtnTransfer, &QPushButton::clicked, this, &TFrmTransfer::BtnTransferClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FileListBox, &QListWidget::itemSelectionChanged, this, &TFrmTransfer::FileListBoxClick);
    connect(ChkNoOverwrite, &QCheckBox::clicked, this, &TFrmTransfer::ChkNoOverwriteClick);

    Path->setText(
        QDir::toNativeSeparators(TransferStartFolder(m_settings, LastYearPlaces(m_settings))));
}

QString TFrmTransfer::AskFolder(const QString& start) {
    return QFileDialog::getExistingDirectory(
        this, QStringLiteral("Select the location of your 2024 client files"), start);
}

void TFrmTransfer::BtnBrowseClick() {
    const QString chosen = AskFolder(QDir::fromNativeSeparators(Path->text()));
    if (!chosen.isEmpty())
        Path->setText(QDir::toNativeSeparators(chosen));
}

void TFrmTransfer::BtnOkClick() {
    QStringList files;
    try {
        if (Path->text().trimmed().isEmpty())
            throw ETransferException(QStringLiteral("Path to 2024 data files is missing"));
        m_folder = WithTrailingDelimiter(QDir::fromNativeSeparators(Path->text().trimmed()));
        Path->setText(QDir::toNativeSeparators(m_folder));
        files = TTransfer::LastYearClientFiles(m_folder);
    } catch (const ETransferException& e) {
        ShowMessageBox(e.message());
        return;
    }
    Path->setEnabled(false);
    BtnBrowse->setEnabled(false);
    BtnOk->setEnabled(false);
    FileListBox->setEnabled(true);
    BtnSelectAll->setEnabled(true);
    FileListBox->setFocus();
    LblTransferred->setVisible(true);

    const TTransfer transfer({m_folder, m_settings.DataFolder, m_settings.BackupFolder});
    for (const QString& file : files)
        FileListBox->addItem(transfer.AlreadyTransferred(file) ? Transferred + file : file);

    if (const QString problem = CopyLastYearSettings(m_settings, LastYearPlaces(m_settings));
        !problem.isEmpty())
        ShowMessageBox(problem);
}

void TFrmTransfer::FileListBoxClick() {
    const int selected = int(FileListBox->selectedItems().size());
    BtnSelectAll->setEnabled(FileListBox->isEnabled() && selected < FileListBox->count());
    BtnDeselectAll->setEnabled(selected > 0);
    BtnTransfer->setEnabled(selected > 0);
    StatusBar->setText(selected == 1 ? QStringLiteral(" 1 file selected")
                                     : QStringLiteral(" %1 files selected").arg(selected));
}

void TFrmTransfer::BtnSelectAllClick() {
    FileListBox->selectAll();
    FileListBoxClick();
}

void TFrmTransfer::BtnDeselectAllClick() {
    FileListBox->clearSelection();
    FileListBoxClick();
}

void TFrmTransfer::ChkNoOverwriteClick() {
    if (ChkNoOverwrite->isChecked())
        return;
    const MsgResult answer = ShowMessageBox(
        QStringLiteral("                          WARNING!~~Unchecking this box will cause the "
                       "transfer process~to overwrite any client file with the same name as~the "
                       "file being transferred.~~This may result in LOSS OF DATA, are you sure?"),
        QString(), MsgStyle::yesNo());
    ChkNoOverwrite->setChecked(answer != MsgResult::Yes);
}

void TFrmTransfer::Pause() const {
    if (PauseMs <= 0)
        return;
    QEventLoop wait;
    QTimer::singleShot(PauseMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TFrmTransfer::BtnTransferClick() {
    for (QWidget* w : {static_cast<QWidget*>(BtnCancel), static_cast<QWidget*>(FileListBox),
                       static_cast<QWidget*>(ChkNoOverwrite), static_cast<QWidget*>(LblTransferred),
                       static_cast<QWidget*>(BtnSelectAll), static_cast<QWidget*>(BtnDeselectAll),
                       static_cast<QWidget*>(BtnTransfer)})
        w->setEnabled(false);

    TTransfer transfer({m_folder, m_settings.DataFolder, m_settings.BackupFolder});
    transfer.Overwrite = !ChkNoOverwrite->isChecked();
    int transferred = 0;
    QStringList passwordsDropped, kept;
    {
        TFrmWait wait(QStringLiteral("Transferring files... please wait"), this);
        BusyCursor busy;
        Pause();
        for (int i = 0; i < FileListBox->count(); ++i) {
            if (!FileListBox->item(i)->isSelected())
                continue;
            QString file = FileListBox->item(i)->text();
            if (file.startsWith(Transferred))
                file.remove(0, 1);
            const TTransferResult r = transfer.TransferClient(file);
            if (r.Outcome == TTransferOutcome::Failed)
                ShowMessageBox(TransferErrorMessage(file, r.Error));
            if (r.Outcome != TTransferOutcome::Transferred)
                continue;
            ++transferred;
            if (r.PasswordDropped)
                passwordsDropped << file;
            kept << r.MovedToBackup;
        }
        Pause();
    }
    StatusBar->setText(StatusBar->text() + (transferred == 1
                                                ? QStringLiteral(" - %1 file transferred")
                                                : QStringLiteral(" - %1 files transferred"))
                                               .arg(transferred));
    BtnCancel->setEnabled(true);
    BtnCancel->setText(QStringLiteral("E&xit"));
    BtnCancel->setDefault(true);
    {
        // The status line keeps the run's count.
        const QSignalBlocker keepStatus(FileListBox);
        FileListBox->clearSelection();
    }

    QStringList notes;
    if (!passwordsDropped.isEmpty())
        notes << QStringLiteral("Last year's file password was not carried over for:~") +
                     passwordsDropped.join(QStringLiteral("~")) +
                     QStringLiteral("~Set a new password with Tools, Password.");
    if (!kept.isEmpty())
        notes << QStringLiteral("The client files that were replaced are kept in~") +
                     QDir::toNativeSeparators(m_settings.BackupFolder);
    if (!notes.isEmpty())
        ShowMessageBox(notes.join(QStringLiteral("~~")), QString(), MsgStyle::information());
}

void TFrmTransfer::done(int result) {
    SaveTransferFolder(m_settings, QDir::fromNativeSeparators(Path->text()));
    QDialog::done(result);
}
