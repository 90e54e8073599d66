// The screens of Forms 940 and 944 in the main window's Tax Forms menu and
// task list, and their pictures in the screenshot mode.
#include "forms/ui/TFrm940.h"
#include "forms/ui/TFrm944.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterAnnualFormScreens(TScreens& screens) {
    screens.Register(TCommand::Form940, [](QWidget* main) {
        TFrm940 screen(DataModule(), main);
        screen.exec();
    });
    screens.Register(TCommand::Form944, [](QWidget* main) {
        TFrm944 screen(DataModule(), main);
        screen.exec();
    });
    screens.RegisterScreenshot(
        {QStringLiteral("Form940.png"), true,
         [](QWidget* main) { return std::unique_ptr<QWidget>(new TFrm940(DataModule(), main)); }});
    screens.RegisterScreenshot(
        {QStringLiteral("Form944.png"), true,
         [](QWidget* main) { return std::unique_ptr<QWidget>(new TFrm944(DataModule(), main)); }});
}
