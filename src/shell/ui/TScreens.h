#pragma once

#include "shell/ui/TCommands.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

// Opens a command's screen modally over the main window and returns when it
// is closed.
using TScreenLauncher = std::function<void(QWidget* mainWindow)>;

// Builds a screen for a picture of it, ready to be grabbed, without running it.
using TScreenshotMaker = std::function<std::unique_ptr<QWidget>(QWidget* mainWindow)>;

struct TScreenshot {
    QString FileName; // without folder, ending in ".png"
    bool NeedsClientFile = false;
    TScreenshotMaker Make;
};

// Where each subsystem's screens make themselves known to the main window:
// the launcher of every command, the company completeness check the Open
// command consults, and the pictures of the screenshot mode. Commands whose
// screen is not in the program yet stay in the menus and say so when chosen.
class TScreens {
public:
    void Register(TCommand command, TScreenLauncher launcher);
    bool Has(TCommand command) const;
    // Runs the command's screen; tells the operator when there is none yet.
    void Run(TCommand command, QWidget* mainWindow) const;
    // Runs the screen when there is one; the file commands open screens on
    // the side this way.
    void RunIfPresent(TCommand command, QWidget* mainWindow) const;

    // Whether the company record has everything the returns need; true
    // while no company screen supplies the check.
    std::function<bool()> CompanyDataComplete;

    void RegisterScreenshot(TScreenshot shot);
    const std::vector<TScreenshot>& Screenshots() const { return m_shots; }

private:
    std::map<TCommand, TScreenLauncher> m_launchers;
    std::vector<TScreenshot> m_shots;
};

TScreens& Screens();

// Registers the screens of every subsystem once; later calls do nothing.
void InstallScreens();
