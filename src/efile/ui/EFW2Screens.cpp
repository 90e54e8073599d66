// The EFW2 window in the Tools menu and the task list, and the pictures of
// both EFW2 windows in the screenshot mode. The New Jersey window opens from
// the NJ-W-3 window (RunNJEFW2).
#include "efile/ui/TFrmEFW2.h"
#include "efile/ui/TFrmNJEFW2.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterEFW2Screens(TScreens& screens) {
    screens.Register(TCommand::EFW2Module, [](QWidget* main) {
        TFrmEFW2 window(DataModule(), main);
        window.exec();
    });
    screens.RegisterScreenshot(
        {QStringLiteral("EFW2.png"), true,
         [](QWidget* main) { return std::unique_ptr<QWidget>(new TFrmEFW2(DataModule(), main)); }});
    screens.RegisterScreenshot(
        {QStringLiteral("NJEFW2.png"), true, [](QWidget* main) {
             return std::unique_ptr<QWidget>(
                 new TFrmNJEFW2(DataModule(), ReadSubmitterFile(Settings().SubmitterFile), main));
         }});
}
