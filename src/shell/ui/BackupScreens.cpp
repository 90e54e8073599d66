// Backup, Restore and Password from the File and Tools menus, the tool bar,
// the task list and the post dialog.
#include "shell/TAppSettings.h"
#include "shell/ui/BackupCommands.h"
#include "shell/ui/TFrmBackup.h"
#include "shell/ui/TFrmPassword.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterBackupScreens(TScreens& screens) {
    screens.Register(TCommand::Backup,
                     [](QWidget* main) { RunBackupCommand(DataModule(), Settings(), main); });
    screens.Register(TCommand::Restore,
                     [](QWidget* main) { RunRestoreCommand(DataModule(), Settings(), main); });
    screens.Register(TCommand::Password, [](QWidget* main) {
        if (!Settings().ClientFileOpen)
            return;
        TFrmPassword dialog(DataModule(), main);
        dialog.exec();
    });
    screens.RegisterScreenshot({QStringLiteral("Backup.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmBackup(TFrmBackup::Mode::Backup,
                                                       Settings().ClientFileName, QString(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("Restore.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmBackup(
                                        TFrmBackup::Mode::Restore, Settings().ClientFileName,
                                        Settings().BackupFolder, main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("Password.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmPassword(DataModule(), main));
                                }});
}
