// tallyra-cli transfer: carries one client of last year's edition into this
// year's data folder (or the folder given), as the Transfer Utility does.
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "shell/CmdSupport.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "shell/TTransfer.h"
#include "shell/TransferSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// The first word not starting with "--" is the client file, and --to takes the next word. A second
// file, an unknown option or --to without a folder is usage.
int TCommandLine::CmdTransfer(const QStringList& args) {
    QString file, to;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--to") && i + 1 < args.size())
            to = args[++i];
        else if (file.isEmpty() && !args[i].startsWith(QStringLiteral("--")))
            file = args[i];
        else
            return Usage();
    }
    if (file.isEmpty())
        return Usage();

    TAppSettings& settings = Settings();
    const QFileInfo source(file);
    // Whatever extension the given file has, the file transferred is its client name with ".C24",
    // taken from the given file's folder.
    const QString lastYearFile = ClientNameOf(source.fileName()) + QStringLiteral(".C24");
    // By default the client goes into the data folder, and replaced files into the backup folder
    // of the settings.
    TTransferFolders folders{source.absolutePath(), settings.DataFolder, settings.BackupFolder};
    if (!to.isEmpty()) {
        if (!QFileInfo(to).isDir())
            return Fail(QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(to)));
        const QString target = WithTrailingDelimiter(QFileInfo(to).absoluteFilePath());
        // A --to naming the data folder itself changes nothing. Any other folder also gets its own
        // Backup folder inside it, after the trailing delimiter is added.
        if (QDir(target) != QDir(settings.DataFolder)) {
            folders.Target = target;
            folders.Backup = target + QStringLiteral("Backup/");
        }
    }

    // A problem copying last year's settings is reported but does not stop the transfer.
    const QString settingsProblem = CopyLastYearSettings(settings, LastYearPlaces(settings));
    if (!settingsProblem.isEmpty())
        m_err << Readable(settingsProblem) << Qt::endl;

    TTransfer transfer(folders);
    // --yes both allows the transfer to replace files and skips the refusal below.
    transfer.Overwrite = m_yes;
    const QString name = ClientNameOf(lastYearFile);
    const QString target = QDir::toNativeSeparators(folders.Target);
    if (transfer.AlreadyTransferred(lastYearFile) && !m_yes)
        return Fail(QStringLiteral("%1 was already transferred to %2. Give --yes to replace it; "
                                   "the files it replaces are moved to %3 first.")
                        .arg(name, target, QDir::toNativeSeparators(folders.Backup)));

    const TTransferResult result = transfer.TransferClient(lastYearFile);
    // Only Transferred goes on; each other outcome fails with its own message.
    switch (result.Outcome) {
    case TTransferOutcome::Transferred:
        break;
    case TTransferOutcome::NoEmployees:
        return Fail(QStringLiteral("%1 was not transferred: every employee was terminated or "
                                   "deceased. Nothing was written.")
                        .arg(name));
    case TTransferOutcome::Skipped:
        return Fail(result.Error.isEmpty() ? QStringLiteral("%1 was not transferred.").arg(name)
                                           : result.Error + QLatin1Char('.'));
    case TTransferOutcome::Failed:
        return Fail(
            Readable(TransferErrorMessage(
                QDir::toNativeSeparators(source.absolutePath() + QLatin1Char('/') + lastYearFile),
                result.Error)) +
            QStringLiteral("\nNothing was written."));
    }
    // For example, 1 gives "1 employee" and 12 gives "12 employees".
    m_out << "Transferred " << name << ": " << result.Employees
          << (result.Employees == 1 ? " employee" : " employees") << " into " << target << Qt::endl;
    // Each replaced file moved to the backup folder is named, followed by a note when the password
    // was not carried over.
    for (const QString& moved : result.MovedToBackup)
        m_out << "The file it replaced is kept as " << QDir::toNativeSeparators(moved) << Qt::endl;
    if (result.PasswordDropped)
        m_out << "Last year's file password was not carried over: set a new one with Tools, "
                 "Password."
              << Qt::endl;
    return 0;
}
