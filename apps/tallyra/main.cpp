// The windowed program. "--screenshots FOLDER [CLIENT.P25]" writes a picture
// of every screen instead of running.
#include "common/Messages.h"
#include "common/ui/TApplication.h"
#include "shell/ScreenCheck.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TAppStyles.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TGuiInterface.h"
#include "shell/ui/TScreens.h"
#include "shell/ui/TScreenshots.h"
#include "storage/TFrmDataModule.h"

#include <QMessageBox>
#include <QScreen>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setApplicationName(AppTitle);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QStringLiteral("--screenshots"))
        return RunScreenshots(args.value(1), args.mid(2).join(QLatin1Char(' ')),
                              QCoreApplication::applicationDirPath());

    const QSize screen = app.primaryScreen() ? app.primaryScreen()->size() : QSize(1280, 800);
    if (ScreenTooSmall(screen.width(), screen.height())) {
        QMessageBox::information(
            nullptr, AppTitle,
            ScreenTooSmallMessage().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return 0;
    }
    ActivateStyle(TAppSettings::DefaultStyle);
    TGuiInterface gui;
    SetUserInterface(&gui);
    InstallScreens();

    int status = 0;
    {
        TFrmMain window(Settings(), DataModule(), QCoreApplication::applicationDirPath(), args);
        window.show();
        status = app.exec();
    }
    SetUserInterface(nullptr);
    return status;
}
