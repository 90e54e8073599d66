#include "processing/ui/PriorPeriodWindows.h"

#include "processing/ui/ProcessingCommands.h"
#include "processing/ui/TFrmOtherPeriods.h"
#include "processing/ui/TFrmPriorPeriods.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QApplication>

TPriorPeriodChoice& PriorPeriodChoice() {
    static TPriorPeriodChoice choice;
    return choice;
}

void ShowPriorPayrollPeriods() {
    ShowPriorPayrollPeriods(DataModule(), Settings(), QApplication::activeWindow());
}

void ShowOtherPayrollPeriods(bool fromManualEntry) {
    ShowOtherPayrollPeriods(DataModule(), Settings(), QApplication::activeWindow(),
                            fromManualEntry);
}

void ShowPriorPayrollPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent) {
    TFrmPriorPeriods window(dm, settings, parent);
    RunModal(window);
}

void ShowOtherPayrollPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent,
                             bool fromManualEntry) {
    // Cleared however the window ends, so that a later opening from the
    // prior periods window starts on the whole year again.
    struct TFlag {
        explicit TFlag(bool on) { PriorPeriodChoice().OtherFromManualEntry = on; }
        ~TFlag() { PriorPeriodChoice().OtherFromManualEntry = false; }
    } flag(fromManualEntry);
    TFrmOtherPeriods window(dm, settings, parent);
    RunModal(window);
}
