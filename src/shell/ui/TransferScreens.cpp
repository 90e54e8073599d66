// The Transfer Utility from the Tools menu and the task list.
#include "shell/TAppSettings.h"
#include "shell/ui/TFrmTransfer.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterTransferScreens(TScreens& screens) {
    screens.Register(TCommand::Transfer, [](QWidget* main) {
        // A client being replaced must not be open here.
        DataModule().CloseClientFile();
        {
            TFrmTransfer utility(Settings(), main);
            utility.exec();
        }
        Settings().LoadPreparer();
    });
    screens.RegisterScreenshot({QStringLiteral("Transfer.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmTransfer(Settings(), main));
                                }});
}
