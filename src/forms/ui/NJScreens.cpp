// The New Jersey forms in the main window's Tax Forms menu, the rate change
// report of the company screen, and their pictures in the screenshot mode.
#include "forms/ui/TFrmNJUDI.h"
#include "forms/ui/TFrmNJW3.h"
#include "model/ui/TFrmCompany.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterNJScreens(TScreens& screens) {
    screens.Register(TCommand::FormNJ927,
                     [](QWidget* main) { TFrmNJUDI::Open(DataModule(), main); });
    screens.Register(TCommand::FormNJW3, [](QWidget* main) {
        TFrmNJW3 screen(DataModule(), main);
        screen.exec();
    });
    TFrmCompany::NJRateReport = [](QWidget* parent) {
        TFrmNJUIDIRA dialog(DataModule(), parent);
        dialog.exec();
    };
    screens.RegisterScreenshot({QStringLiteral("FormNJ927.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmNJUDI(DataModule(), main));
                                }});
    screens.RegisterScreenshot(
        {QStringLiteral("FormNJW3.png"), true,
         [](QWidget* main) { return std::unique_ptr<QWidget>(new TFrmNJW3(DataModule(), main)); }});
}
