#pragma once

#include <QString>

#include <functional>

class QWidget;
struct TWebUpdateHooks;

// Starts the checked setup program; true when it runs. Tests replace it.
using TSetupStarter = std::function<bool(const QString& setupFile)>;
TSetupStarter& SetupStarter();

// The wait window and the connection test for the web update, on screen.
TWebUpdateHooks ScreenUpdateHooks(QWidget* parent);

// Help, Web Update: the check, the download and, when the operator agreed
// and the download is the maker's, the hand-over: the setup program starts
// and the main window closes. Every failure is shown, none is thrown.
void RunWebUpdateCommand(QWidget* mainWindow);
