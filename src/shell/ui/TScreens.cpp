#include "shell/ui/TScreens.h"

#include "common/Messages.h"

TScreens& Screens() {
    static TScreens screens;
    return screens;
}

void TScreens::Register(TCommand command, TScreenLauncher launcher) {
    m_launchers[command] = std::move(launcher);
}

bool TScreens::Has(TCommand command) const {
    return m_launchers.contains(command);
}

void TScreens::Run(TCommand command, QWidget* mainWindow) const {
    const auto it = m_launchers.find(command);
    if (it == m_launchers.end()) {
        ShowMessageBox(QStringLiteral("This command is not available yet."), QString(),
                       MsgStyle::information());
        return;
    }
    it->second(mainWindow);
}

void TScreens::RunIfPresent(TCommand command, QWidget* mainWindow) const {
    const auto it = m_launchers.find(command);
    if (it != m_launchers.end())
        it->second(mainWindow);
}

void TScreens::RegisterScreenshot(TScreenshot shot) {
    m_shots.push_back(std::move(shot));
}
