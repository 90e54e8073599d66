// The shell's own dialogs in the screenshot mode.
#include "shell/TAppSettings.h"
#include "shell/ui/TFrmNewFile.h"
#include "shell/ui/TFrmPreparer.h"
#include "shell/ui/TFrmScaling.h"
#include "shell/ui/TFrmSplash.h"
#include "shell/ui/TScreens.h"

#include <QLineEdit>

void RegisterShellScreens(TScreens& screens) {
    screens.RegisterScreenshot({QStringLiteral("Splash.png"), false,
                                [](QWidget*) { return std::unique_ptr<QWidget>(new TFrmSplash); }});
    screens.RegisterScreenshot({QStringLiteral("NewFile.png"), false, [](QWidget* main) {
                                    auto dialog = std::make_unique<TFrmNewFile>(main);
                                    dialog->NewFileName()->setText(
                                        QStringLiteral("Harbor Lane Bakery"));
                                    return std::unique_ptr<QWidget>(std::move(dialog));
                                }});
    screens.RegisterScreenshot({QStringLiteral("Scaling.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmScaling(Settings().ScalingPct, main));
                                }});
    // Half filled in, so that the highlight of what is missing shows.
    screens.RegisterScreenshot({QStringLiteral("Preparer.png"), false, [](QWidget* main) {
                                    TPreparer p = Settings().Preparer;
                                    if (p.PrepName.isEmpty()) {
                                        p.PrepName = QStringLiteral("Dana R. Whitfield");
                                        p.FirmName = QStringLiteral("Whitfield Bookkeeping");
                                        p.Address = QStringLiteral("18 Mill Street");
                                        p.City = QStringLiteral("Trenton");
                                        p.State = QStringLiteral("NJ");
                                        p.ZipCode = QStringLiteral("0861");
                                    }
                                    return std::unique_ptr<QWidget>(new TFrmPreparer(p, main));
                                }});
}
