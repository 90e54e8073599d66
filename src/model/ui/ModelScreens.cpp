// The company and tax-table screens in the main window and the screenshot mode.
#include "model/CompanyRules.h"
#include "model/ui/TFrmCity.h"
#include "model/ui/TFrmCompany.h"
#include "model/ui/TFrmFederal.h"
#include "model/ui/TFrmState.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <utility>

namespace {

template <class Screen> void RunModal(QWidget* main) {
    Screen screen(DataModule(), Settings(), main);
    screen.exec();
}

template <class Screen> TScreenshot Shot(const char* file, int scalingPct = 0) {
    return {QString::fromLatin1(file), true, [scalingPct](QWidget* main) {
                TAppSettings& settings = Settings();
                const int pct = scalingPct ? std::exchange(settings.ScalingPct, scalingPct)
                                           : settings.ScalingPct;
                std::unique_ptr<QWidget> screen;
                if constexpr (std::is_same_v<Screen, TFrmFederal>)
                    screen = std::make_unique<TFrmFederal>(settings, main);
                else
                    screen = std::make_unique<Screen>(DataModule(), settings, main);
                settings.ScalingPct = pct;
                return screen;
            }};
}

} // namespace

void RegisterModelScreens(TScreens& screens) {
    screens.Register(TCommand::Company, RunModal<TFrmCompany>);
    screens.Register(TCommand::PaymentSetup, [](QWidget* main) {
        TFrmCompany::PaymentAddressRequest = true;
        RunModal<TFrmCompany>(main);
    });
    screens.Register(TCommand::State, RunModal<TFrmState>);
    screens.Register(TCommand::City, RunModal<TFrmCity>);
    screens.Register(TCommand::Federal, [](QWidget* main) {
        TFrmFederal screen(Settings(), main);
        screen.exec();
    });
    screens.CompanyDataComplete = [] { return CompanyDataComplete(DataModule().Company); };

    screens.RegisterScreenshot(Shot<TFrmCompany>("Company.png"));
    // The large screens also at the smallest scaling the operator can choose.
    screens.RegisterScreenshot(Shot<TFrmCompany>("Company-85.png", 85));
    screens.RegisterScreenshot(Shot<TFrmState>("State.png"));
    screens.RegisterScreenshot(Shot<TFrmCity>("City.png"));
    screens.RegisterScreenshot(Shot<TFrmFederal>("Federal.png"));
    screens.RegisterScreenshot(Shot<TFrmFederal>("Federal-85.png", 85));
}
