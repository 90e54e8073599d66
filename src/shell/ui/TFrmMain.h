#pragma once

#include "shell/TMenuState.h"
#include "shell/ui/TCommands.h"

#include <QMainWindow>

#include <array>
#include <map>

class QLabel;
class QMenu;
class QStackedWidget;
class TAppSettings;
class TFrmDataModule;
class TTaskLink;

// The program's main window: menus, tool bar and task panel reach every
// command; the caption and the status panel show the open client file. The
// window runs the client-file commands itself and routes every other command
// to the screen registered for it (TScreens).
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate: folders, settings, federal table, menus, splash and the
    // client file named in `args` (the command line without the program).
    TFrmMain(TAppSettings& settings, TFrmDataModule& dm, const QString& programFolder,
             const QStringList& args, QWidget* parent = nullptr);
    ~TFrmMain() override;

    void UpdateFormCaption();
    void EnableMenuItems(bool open);
    // Enables the processing commands by the payroll state; the commands that
    // change that state call it afterwards.
    void SetupProcessingMenu();
    void SetupPrintMenuItems();
    void RebuildRecentMenu();

    void RunCommand(TCommand command);
    void MnuNewClick();
    void MnuOpenClick();
    void MnuMRUClick(int index);
    void MnuSaveAsClick();
    void MnuCloseClick();
    void MnuExitClick();
    void MnuStylesClick(QAction* item);
    void MnuWindowScalingClick();
    void MnuPreparerClick();
    void ShowStylesAdvice();
    void FormShow();
    // Opens the client file and shows it as a recent-file choice does; false
    // when it could not be opened.
    bool OpenAndShow(const QString& path);

    QAction* Action(TCommand command) const { return m_actions.at(command); }
    QAction* Button(TCommand command) const { return m_buttons.at(command); }
    QAction* MnuMRU(int index) const { return m_mru[index]; }
    QMenu* MnuRecentClients() const { return m_recentMenu; }
    QMenu* MnuStyles() const { return m_stylesMenu; }
    TTaskLink* Link(int number) const { return m_links.at(number); }
    QWidget* TaskPanel() const { return m_taskPanel; }
    QWidget* MessagePanel() const { return m_messagePanel; }
    QLabel* CurFilePanel() const { return m_curFilePanel; }

protected:
    // The operator's answers to the file commands' dialogs; an empty text
    // means Cancel. Tests answer them without showing anything.
    virtual QString AskOpenFileName();
    virtual QString AskSaveFileName();
    virtual QString AskNewFileName();
    // Runs a modal dialog; tests answer it instead.
    virtual int ExecDialog(QDialog& dialog);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QString& programFolder, const QStringList& args);
    void FormClose();
    void ShowSplash();

    // Built in MainMenus.cpp.
    void BuildMenus();
    void BuildToolBar();
    void BuildPanels();
    QAction* AddItem(QMenu* menu, TCommand command, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});
    void FillStylesMenu();

    // The window's items for the enabling rules' items.
    void ApplyMenuState(const TMenuState& state, bool printItemsOnly);
    void RefreshLinks();

    // Opens `path` as the client file; once it is open, puts it at the top of
    // the recent files and warns when payroll cannot be calculated with the
    // program's federal table. The caller shows the result: caption, menus,
    // processing state.
    bool OpenClientFile(const QString& path, bool suppressPassword = false);
    // Closes the client file; what could not be saved is shown, and the file
    // is closed all the same. False when something could not be saved.
    bool CloseClientFile();
    void ShowOpenedFile();
    void CheckCompanyData();
    void ResetCurrentFolder();
    void AfterScreen(TCommand command);

    TAppSettings& m_settings;
    TFrmDataModule& m_dm;
    std::map<TCommand, QAction*> m_actions;
    std::map<TCommand, QAction*> m_buttons;
    std::map<TMenuItem, QAction*> m_itemActions;
    std::map<int, TTaskLink*> m_links;
    std::array<QAction*, 10> m_mru{};
    QMenu* m_recentMenu = nullptr;
    QMenu* m_stylesMenu = nullptr;
    QStackedWidget* m_panels = nullptr;
    QWidget* m_taskPanel = nullptr;
    QWidget* m_messagePanel = nullptr;
    QLabel* m_curFilePanel = nullptr;
    bool m_closed = false;
};
