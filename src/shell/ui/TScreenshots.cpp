#include "shell/ui/TScreenshots.h"

#include "common/Messages.h"
#include "common/ui/TApplication.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TAppStyles.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

// Nobody is there to answer: messages go to stderr, questions get their
// default button.
class TConsoleInterface final : public IUserInterface {
public:
    MsgResult showMessage(const QString& text, const QString& caption, MsgStyle style) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption),
                     qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return style.defaultButton;
    }
    std::optional<QString> askPassword(const QString&, const QString&) override {
        return std::nullopt;
    }
};

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& widget, const QString& file) {
    Settle();
    const bool saved = widget.grab().save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
    return saved;
}

// A client with one employee who has a rate, so that a payroll could start.
void FillSample(TFrmDataModule& dm) {
    dm.Company.set(Co::Name, QStringLiteral("Harbor Lane Bakery, LLC"));
    dm.RSCompany.PostRec();
    dm.Employee.set(Emp::RegularRate, 21.5);
    dm.RSEmployee.PostRec();
}

} // namespace

int RunScreenshots(const QString& folder, const QString& clientFile, const QString& programFolder) {
    TConsoleInterface console;
    SetUserInterface(&console);
    InstallScreens();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "Usage: tallyra --screenshots FOLDER [CLIENT.P25]\n");
        return 2;
    }
    const QString out = QDir(folder).absolutePath() + QLatin1Char('/');
    bool ok = true;

    TAppSettings& settings = Settings();
    TFrmDataModule& dm = DataModule();
    // Nobody is there to complete the company: opening the client must not
    // stop at the company screen.
    const auto complete = std::exchange(Screens().CompanyDataComplete, nullptr);
    {
        TFrmMain window(settings, dm, programFolder, {});
        window.show();
        ok &= Save(window, out + QStringLiteral("MainWindow.png"));

        QTemporaryDir sampleFolder;
        const bool sample = clientFile.isEmpty();
        const QString file =
            sample ? sampleFolder.filePath(QStringLiteral("Sample.P25")) : clientFile;
        if (window.OpenAndShow(file)) {
            if (sample) {
                FillSample(dm);
                window.OpenAndShow(file);
            }
            ok &= Save(window, out + QStringLiteral("MainWindowFile.png"));
            // The task panel in each style, to judge the colours side by side.
            const QString active = settings.StyleName;
            for (const QString& style : StyleNames()) {
                ActivateStyle(style);
                ok &= Save(window, out + QStringLiteral("Style-%1.png")
                                             .arg(QString(style).replace(QLatin1Char(' '),
                                                                         QLatin1Char('-'))));
            }
            ActivateStyle(active);
        } else {
            std::fprintf(stderr, "Could not open %s\n", qPrintable(file));
            ok = false;
        }

        for (const TScreenshot& shot : Screens().Screenshots()) {
            if (shot.NeedsClientFile && !settings.ClientFileOpen)
                continue;
            std::unique_ptr<QWidget> screen = shot.Make(&window);
            screen->adjustSize();
            screen->show();
            ok &= Save(*screen, out + shot.FileName);
        }
        ok &= HandleExceptions([&dm] { dm.CloseClientFile(); });
    }
    Screens().CompanyDataComplete = complete;
    SetUserInterface(nullptr);
    return ok ? 0 : 1;
}
