// The Form W-2 and W-3 screens in the main window's Tax Forms menu and task
// list, and their pictures in the screenshot mode.
#include "forms/ui/TFrmW2.h"
#include "forms/ui/TFrmW3.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterW2Screens(TScreens& screens) {
    screens.Register(TCommand::FormW2, [](QWidget* main) {
        TFrmW2 screen(DataModule(), main);
        screen.exec();
    });
    screens.Register(TCommand::FormW3, [](QWidget* main) {
        TFrmW3 screen(DataModule(), main);
        screen.exec();
    });
    screens.RegisterScreenshot({QStringLiteral("FormW2.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmW2(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("FormW3.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmW3(DataModule(), main));
                                }});
}
