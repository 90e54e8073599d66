// The Form 1095-C and 1094-C windows in the main window's Tax Forms menu and
// task list, and their pictures in the screenshot mode.
#include "forms/ui/TFrm1094C.h"
#include "forms/ui/TFrm1095C.h"
#include "model/ui/TFrmEmployee.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"

void RegisterHealthCoverageScreens(TScreens& screens) {
    TFrm1095C::RunEmployeeScreen = [](QWidget* parent) {
        TFrmEmployee screen(DataModule(), Settings(), parent);
        screen.Navigator()->hide();
        screen.exec();
    };
    screens.Register(TCommand::Form1095C, [](QWidget* main) {
        TFrm1095C screen(DataModule(), main);
        screen.exec();
    });
    screens.Register(TCommand::Form1094C, [](QWidget* main) {
        TFrm1094C screen(DataModule(), main);
        screen.exec();
    });
    screens.RegisterScreenshot({QStringLiteral("Form1095C.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrm1095C(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("Form1094C.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrm1094C(DataModule(), main));
                                }});
}
