// Each subsystem with screens contributes one registration routine here, so
// that the main window and the screenshot mode know every screen of the build.
#include "shell/ui/TScreens.h"

void RegisterShellScreens(TScreens& screens);
void RegisterModelScreens(TScreens& screens);
void RegisterEmployeeScreens(TScreens& screens);
void RegisterCalcScreens(TScreens& screens);
void RegisterProcessingScreens(TScreens& screens);
void RegisterEntryScreens(TScreens& screens);
void RegisterCheckScreens(TScreens& screens);
void RegisterReportScreens(TScreens& screens);
void RegisterForm941Screens(TScreens& screens);
void RegisterAnnualFormScreens(TScreens& screens);
void RegisterW2Screens(TScreens& screens);
void RegisterHealthCoverageScreens(TScreens& screens);
void RegisterEFW2Screens(TScreens& screens);
void RegisterNJScreens(TScreens& screens);
void RegisterUpdateScreens(TScreens& screens);
void RegisterTransferScreens(TScreens& screens);
void RegisterBackupScreens(TScreens& screens);

void InstallScreens() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RegisterShellScreens(Screens());
    RegisterModelScreens(Screens());
    RegisterEmployeeScreens(Screens());
    RegisterCalcScreens(Screens());
    RegisterProcessingScreens(Screens());
    RegisterEntryScreens(Screens());
    RegisterCheckScreens(Screens());
    RegisterReportScreens(Screens());
    RegisterForm941Screens(Screens());
    RegisterAnnualFormScreens(Screens());
    RegisterW2Screens(Screens());
    RegisterHealthCoverageScreens(Screens());
    RegisterEFW2Screens(Screens());
    RegisterNJScreens(Screens());
    RegisterUpdateScreens(Screens());
    RegisterTransferScreens(Screens());
    RegisterBackupScreens(Screens());
}
