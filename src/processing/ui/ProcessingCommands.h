#pragma once

#include <QDate>

#include <functional>

class QDialog;
class QWidget;
class TAppSettings;
class TFrmDataModule;

// The main window's payroll processing commands. Each refuses in browse mode
// with an ERecordSetException, asks its questions through ShowMessageBox and
// ends by having the main window enable its commands by the new payroll state.
// `mainWindow` may be null (tests); the commands then only skip that refresh.

// Pay period setup: the periodic update check, then the setup screen.
void RunPayPeriodCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
void RunAutomaticCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
// Pay period, automatic processing, the review in manual entry, the reports,
// the checks and posting, one after the other.
void RunExpressCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
void RunCancelCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
void RunPostingCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
void RunCloseMonthCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);
void RunCloseQuarterCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow);

// Starts the web update command when the last check lies far enough back,
// remembering today as the last check; the first run only remembers today.
void PeriodicUpdateCheck(const TAppSettings& settings, QWidget* mainWindow);

// Whether the main window's Close Month and Close Quarter commands are
// available in the present payroll state.
bool CloseMonthAvailable(TFrmDataModule& dm, const TAppSettings& settings);
bool CloseQuarterAvailable(TFrmDataModule& dm, const TAppSettings& settings);

// Has the main window enable its commands by the payroll state.
void RefreshMainWindow(QWidget* mainWindow);

// Runs the commands' modal screens; tests replace it to act as the operator.
using TModalRunner = std::function<int(QDialog&)>;
int RunModal(QDialog& dialog);
void SetModalRunner(TModalRunner runner);

// Today's date for the update check; tests fix it.
void SetProcessingClock(std::function<QDate()> clock);
QDate ProcessingToday();
