#include "shell/ui/BackupCommands.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "shell/BackupFolder.h"
#include "shell/TAppSettings.h"
#include "shell/TBackup.h"
#include "shell/ui/TFrmBackup.h"
#include "storage/TFrmDataModule.h"
#include "update/ui/TFrmWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace {

// Runs the folder dialog; the folder chosen, or nothing when the dialog did
// not succeed (Cancel, or Ok with an empty path). A success is remembered.
std::optional<QString> AskFolder(TFrmBackup::Mode mode, TAppSettings& settings,
                                 const QString& start, QWidget* main) {
    TFrmBackup dialog(mode, settings.ClientFileName, start, main);
    const TBackupDialogRunner& runner = BackupDialogRunner();
    const bool ok = runner ? runner(dialog) : dialog.exec() == QDialog::Accepted;
    const QString folder = QDir::fromNativeSeparators(dialog.Path->text().trimmed());
    if (!ok || folder.isEmpty())
        return std::nullopt;
    SaveBackupFolder(settings, QDir::toNativeSeparators(folder));
    return WithTrailingDelimiter(folder);
}

// The password bytes of a company file on disk, to compare with the open one's.
QString StoredPasswordOf(const QString& companyFile) {
    QFile f(companyFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.read(CompanyLayout().size);
    if (bytes.size() != CompanyLayout().size)
        return QString();
    TCompanyRec rec;
    rec.assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
    return rec.get(Co::FilePassword);
}

// The wait window and busy cursor while files are copied.
class TCopying {
public:
    TCopying(const QString& text, QWidget* main) : m_wait(new TFrmWait(text, main)) {
        m_wait->show();
    }

private:
    BusyCursor m_busy;
    std::unique_ptr<TFrmWait> m_wait;
};

// Closes the client file for a copy; false (with the message shown) when it
// could not be closed cleanly, since a copy of it would not be what the
// operator sees.
bool CloseForCopy(TFrmDataModule& dm) {
    try {
        dm.CloseClientFile();
        return true;
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message(), QString(), MsgStyle::error());
        return false;
    }
}

void Reopen(TFrmDataModule& dm, TAppSettings& settings, const QString& file, bool suppress) {
    settings.SuppressPassword = suppress;
    try {
        dm.OpenClientFile(file);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message(), QString(), MsgStyle::error());
    }
    settings.SuppressPassword = false;
}

} // namespace

TBackupDialogRunner& BackupDialogRunner() {
    static TBackupDialogRunner runner;
    return runner;
}

void RunBackupCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* main) {
    settings.BackupDone = false;
    if (!settings.ClientFileOpen)
        return;
    const auto folder = AskFolder(TFrmBackup::Mode::Backup, settings,
                                  SavedBackupFolder(settings).value_or(QString()), main);
    if (!folder)
        return;
    const QString file = settings.ClientFileName;
    QString failure;
    {
        TCopying copying(QStringLiteral("Copying files to ") + QDir::toNativeSeparators(*folder),
                         main);
        if (!CloseForCopy(dm)) {
            Reopen(dm, settings, file, true);
            return;
        }
        try {
            TBackup().BackupClient(file, *folder);
        } catch (const ECopyFileException& e) {
            failure = e.message();
        }
        Reopen(dm, settings, file, true);
    }
    if (!failure.isEmpty()) {
        ShowMessageBox(failure, QString(), MsgStyle::error());
        return;
    }
    ShowMessageBox(QStringLiteral("Backup completed successfully"), QString(),
                   MsgStyle::information());
    settings.BackupDone = true;
}

void RunRestoreCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* main) {
    if (!settings.ClientFileOpen)
        return;
    if (dm.BrowseOnly()) {
        ShowMessageBox(QStringLiteral("The client file is open in browse only mode: another "
                                      "program is using it, so it cannot be restored."),
                       QString(), MsgStyle::error());
        return;
    }
    const auto folder =
        AskFolder(TFrmBackup::Mode::Restore, settings,
                  SavedBackupFolder(settings).value_or(settings.BackupFolder), main);
    if (!folder)
        return;
    const QString file = settings.ClientFileName;
    const QString problem = TBackup::RestoreProblem(file, *folder);
    if (!problem.isEmpty()) {
        ShowMessageBox(problem, QString(), MsgStyle::error());
        return;
    }
    if (ShowMessageBox(QStringLiteral("Restore %1 from %2?~~The client file's data is replaced "
                                      "by the backup. The files it replaces are kept in %3.")
                           .arg(QFileInfo(file).completeBaseName(),
                                QDir::toNativeSeparators(*folder),
                                QDir::toNativeSeparators(settings.BackupFolder)),
                       QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return;

    const QString password = dm.Company.get(Co::FilePassword);
    QString failure;
    {
        TCopying copying(QStringLiteral("Copying files from ") + QDir::toNativeSeparators(*folder),
                         main);
        if (!CloseForCopy(dm)) {
            Reopen(dm, settings, file, true);
            return;
        }
        dm.Company.clear();
        dm.Employee.clear();
        try {
            TBackup().RestoreClient(file, *folder, settings.BackupFolder);
        } catch (const ECopyFileException& e) {
            failure = e.message();
        }
        Reopen(dm, settings, file, StoredPasswordOf(TBackup::CompanyFileOf(file)) == password);
    }
    if (!failure.isEmpty()) {
        ShowMessageBox(failure, QString(), MsgStyle::error());
        return;
    }
    ShowMessageBox(QStringLiteral("File restore completed successfully"), QString(),
                   MsgStyle::information());
}
