// The main window applies the enabling rules to its menu items, buttons and
// task links.
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TTaskLink.h"
#include "storage/TFrmDataModule.h"

#include <QMenu>
#include <QStackedWidget>

namespace {

bool IsPrintItem(TMenuItem item) {
    return item >= TMenuItem::PrintRoster && item < TMenuItem::Count;
}

} // namespace

void TFrmMain::ApplyMenuState(const TMenuState& state, bool printItemsOnly) {
    for (const auto& [item, action] : m_itemActions)
        if (!printItemsOnly || IsPrintItem(item))
            action->setEnabled(state[item]);
    RefreshLinks();
}

void TFrmMain::RefreshLinks() {
    for (const auto& [number, link] : m_links)
        link->Refresh();
}

void TFrmMain::EnableMenuItems(bool open) {
    const TMenuState state = FileMenuState(open);
    for (const auto& [item, action] : m_itemActions)
        if (!IsPrintItem(item))
            action->setEnabled(state[item]);
    m_panels->setCurrentWidget(open ? m_taskPanel : m_messagePanel);
    RefreshLinks();
}

void TFrmMain::SetupProcessingMenu() {
    if (!m_settings.ClientFileOpen)
        return;
    const TMenuState state = ProcessingMenuState(MenuInputsFrom(m_dm, m_settings));
    ApplyMenuState(state, false);
    // The New Jersey forms are offered to a New Jersey company only; the
    // NJ-W-3 once there are year-to-date totals, as the year's reports.
    const bool newJersey =
        m_dm.Company.get(Co::CurrentState) == StateIndex(QStringLiteral("NJ")) + 1;
    Action(TCommand::FormNJ927)->setVisible(newJersey);
    Action(TCommand::FormNJW3)->setVisible(newJersey);
    Action(TCommand::FormNJW3)->setEnabled(state[TMenuItem::PrintYtdDetailed]);
}

void TFrmMain::SetupPrintMenuItems() {
    if (!m_settings.ClientFileOpen)
        return;
    ApplyMenuState(ProcessingMenuState(MenuInputsFrom(m_dm, m_settings)), true);
}

void TFrmMain::RebuildRecentMenu() {
    for (int i = 0; i < int(m_mru.size()); ++i) {
        const QString entry = m_settings.RecentFiles.value(i);
        m_mru[i]->setText(QStringLiteral("&%1 %2").arg(i).arg(DoubleAmpersands(entry)));
        m_mru[i]->setVisible(!entry.isEmpty());
    }
    m_recentMenu->menuAction()->setEnabled(m_mru[0]->isVisible());
}
