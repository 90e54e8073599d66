// The windowed program. Its screens come with the main window; for now it
// starts as the full program does (folders, settings, the client file named
// on the command line) and shows which client file is open.
#include "common/Messages.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TGuiInterface.h"
#include "storage/TFrmDataModule.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(AppTitle);

    const QSize screen = app.primaryScreen() ? app.primaryScreen()->size() : QSize(1280, 800);
    if (screen.width() < 1280 && screen.height() < 800) {
        QMessageBox::information(
            nullptr, AppTitle,
            QStringLiteral("Unable to run Tallyra Payroll!\r\n\r\nThis program "
                           "will not run under screen\r\nresolutions of less "
                           "than 1280 X 800."));
        return 0;
    }

    TGuiInterface gui;
    SetUserInterface(&gui);
    TAppSettings& settings = Settings();
    settings.InitFolders(QCoreApplication::applicationDirPath());
    settings.Load();

    QMainWindow window;
    auto* message = new QLabel(&window);
    message->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(message);
    window.resize(1100, 720);

    TFrmDataModule& dm = DataModule();
    const QString file = CommandLineClientFile(app.arguments().mid(1));
    if (!file.isEmpty() && dm.OpenClientFile(file)) {
        window.setWindowTitle(
            QStringLiteral("Tallyra Payroll Version 2025.02 - %1").arg(dm.Company.get(Co::Name)));
        window.statusBar()->showMessage(QStringLiteral("Current File: %1").arg(file));
        message->setText(QStringLiteral("%1\n%2 employee record(s)")
                             .arg(dm.Company.get(Co::Name))
                             .arg(dm.EmployeeCount));
    } else {
        window.setWindowTitle(QStringLiteral("Tallyra Payroll Version 2025.02"));
        window.statusBar()->showMessage(QStringLiteral("No Client File Open"));
        message->setText(QStringLiteral("There is no client file open"));
    }
    window.show();
    const int status = app.exec();

    dm.CloseClientFile();
    settings.Save();
    SetUserInterface(nullptr);
    return status;
}
