#pragma once

#include <functional>

class QWidget;
class TAppSettings;
class TFrmBackup;
class TFrmDataModule;

// How the folder dialog of Backup and Restore is run: true when closed with
// Ok. Empty (the default) runs it modally; tests answer it themselves.
using TBackupDialogRunner = std::function<bool(TFrmBackup& dialog)>;
TBackupDialogRunner& BackupDialogRunner();

// File, Backup: copies the open client file to the folder the operator
// chooses, then reopens it. BackupDone tells whether it succeeded.
void RunBackupCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);

// File, Restore: after the checks and a question (No by default) replaces
// the open client file with its backup, then reopens it, asking for its
// password unless it is the one of the file replaced.
void RunRestoreCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
