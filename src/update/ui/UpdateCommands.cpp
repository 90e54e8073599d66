#include "update/ui/UpdateCommands.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "shell/TAppSettings.h"
#include "update/TWebUpdate.h"
#include "update/ui/TFrmWait.h"

#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <memory>

TSetupStarter& SetupStarter() {
    static TSetupStarter starter = [](const QString& setup) {
        return QProcess::startDetached(setup, {}, QFileInfo(setup).path());
    };
    return starter;
}

TWebUpdateHooks ScreenUpdateHooks(QWidget* parent) {
    auto wait = std::make_shared<std::unique_ptr<TFrmWait>>();
    TWebUpdateHooks hooks;
    hooks.ConnectionPresent = InternetConnectionPresent;
    hooks.ShowWait = [wait, parent](const QString& text) {
        *wait = std::make_unique<TFrmWait>(text, parent);
    };
    hooks.HideWait = [wait] { wait->reset(); };
    return hooks;
}

void RunWebUpdateCommand(QWidget* mainWindow) {
    try {
        const QString setup =
            RunWebUpdate(LoadWebUpdateConfig(Settings()), ScreenUpdateHooks(mainWindow));
        if (setup.isEmpty())
            return;
        ShowMessageBox(QStringLiteral("The program must shut down in order to install the update."),
                       QString(), MsgStyle::information());
        if (!SetupStarter()(setup)) {
            QFile::remove(setup);
            throw EDownloadException(QStringLiteral("Unable to start the update."));
        }
        if (mainWindow)
            mainWindow->close();
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}
