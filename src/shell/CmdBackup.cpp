// tallyra-cli backup, restore and password: what File, Backup and Restore and
// Tools, Password do, refusing what the window would refuse.
#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "shell/BackupFolder.h"
#include "shell/ClientPassword.h"
#include "shell/CmdSupport.h"
#include "shell/TAppSettings.h"
#include "shell/TBackup.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// FILE.P25 [--to DIR] [flags...]: false on anything else.
bool ParseFileArgs(const QStringList& args, QString& file, QString& to, QStringList& flags) {
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--to") && i + 1 < args.size() && to.isEmpty())
            to = args[++i];
        else if (args[i].startsWith(QStringLiteral("--")))
            flags << args[i];
        else if (file.isEmpty())
            file = args[i];
        else
            return false;
    }
    return !file.isEmpty();
}

} // namespace

int TCommandLine::CmdBackup(const QStringList& args) {
    QString file, to;
    QStringList flags;
    if (!ParseFileArgs(args, file, to, flags) || !flags.isEmpty())
        return Usage();
    TAppSettings& settings = Settings();
    if (to.isEmpty())
        to = SavedBackupFolder(settings).value_or(QString());
    if (to.trimmed().isEmpty())
        to = settings.BackupFolder;
    if (const int status = OpenClientFileArg(file))
        return status;
    const QString employeeFile = settings.ClientFileName;
    DataModule().CloseClientFile();
    TBackup backup;
    backup.BackupClient(employeeFile, QFileInfo(to).absoluteFilePath());
    m_out << "Backup completed successfully: " << QFileInfo(employeeFile).completeBaseName()
          << " copied to " << QDir::toNativeSeparators(QFileInfo(to).absoluteFilePath())
          << Qt::endl;
    return 0;
}

int TCommandLine::CmdRestore(const QStringList& args) {
    QString file, to;
    QStringList flags;
    if (!ParseFileArgs(args, file, to, flags) || !flags.isEmpty() || to.isEmpty())
        return Usage();
    const QFileInfo backupFile(file);
    if (backupFile.suffix().toUpper() != QStringLiteral("P25"))
        return Fail(QStringLiteral("The selected file is not valid"));
    if (!QFileInfo(to).isDir())
        return Fail(QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(to)));
    TAppSettings& settings = Settings();
    const QString targetFolder = WithTrailingDelimiter(QFileInfo(to).absoluteFilePath());
    // Only the name is taken from the backup's path, so the restore writes
    // into the folder given and nowhere else.
    const QString target = targetFolder + backupFile.fileName();
    const QString keep = QDir(targetFolder) == QDir(settings.DataFolder)
                             ? settings.BackupFolder
                             : targetFolder + QStringLiteral("Backup/");

    const QString problem = TBackup::RestoreProblem(target, backupFile.absolutePath());
    if (!problem.isEmpty())
        return Fail(Readable(problem));
    // The client file being replaced is opened as the window has it open:
    // with its password, and refused when another opener holds it.
    if (QFileInfo::exists(target)) {
        if (const int status = OpenClientFileArg(target))
            return status;
        const bool browseOnly = DataModule().BrowseOnly();
        DataModule().CloseClientFile();
        if (browseOnly)
            return Fail(QStringLiteral("%1 is in use by another program, so it has not been "
                                       "restored. Close the file there and try again.")
                            .arg(QDir::toNativeSeparators(target)));
    }
    const QString name = backupFile.completeBaseName();
    if (ShowMessageBox(QStringLiteral("Restore %1 from %2?~~The client file's data is replaced by "
                                      "the backup. The files it replaces are kept in %3.")
                           .arg(name, QDir::toNativeSeparators(backupFile.absolutePath()),
                                QDir::toNativeSeparators(keep)),
                       QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return Fail(QStringLiteral("Nothing was restored. Give --yes to restore."));

    TBackup restore;
    const QString kept = restore.RestoreClient(target, backupFile.absolutePath(), keep);
    m_out << "File restore completed successfully: " << QDir::toNativeSeparators(target)
          << Qt::endl;
    if (!kept.isEmpty())
        m_out << "The client file it replaced is kept as " << QDir::toNativeSeparators(kept)
              << " and its .C25" << Qt::endl;
    return 0;
}

int TCommandLine::CmdPassword(const QStringList& args) {
    QString file, to;
    QStringList flags;
    if (!ParseFileArgs(args, file, to, flags) || !to.isEmpty() || flags.size() != 1 ||
        (flags[0] != QStringLiteral("--set") && flags[0] != QStringLiteral("--clear")))
        return Usage();
    const bool set = flags[0] == QStringLiteral("--set");
    QString password, confirm;
    if (set) {
        QTextStream standardInput(stdin);
        QTextStream& in = m_in ? *m_in : standardInput;
        password = in.readLine();
        confirm = in.readLine();
        if (password.isEmpty())
            return Fail(QStringLiteral("No password was given: write the new password and its "
                                       "confirmation as two lines on standard input."));
    }
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    if (!set && !HasFilePassword(dm)) {
        dm.CloseClientFile();
        m_out << "The client file has no password." << Qt::endl;
        return 0;
    }
    const QString problem =
        ChangeFilePassword(dm, qEnvironmentVariable("TALLYRA_PASSWORD"), password, confirm);
    dm.CloseClientFile();
    if (!problem.isEmpty())
        return Fail(problem + QLatin1Char('.'));
    m_out << (set ? "The password is set." : "The password is removed.") << Qt::endl;
    return 0;
}
