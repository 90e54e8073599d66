#include "shell/ui/TFrmMain.h"

#include "calc/Calculate.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TApplication.h"
#include "model/TFederalTable.h"
#include "processing/ClientFileRewrite.h"
#include "shell/ClientFileNames.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TAppStyles.h"
#include "shell/ui/TFrmNewFile.h"
#include "shell/ui/TFrmPreparer.h"
#include "shell/ui/TFrmScaling.h"
#include "shell/ui/TFrmSplash.h"
#include "shell/ui/TScreens.h"
#include "storage/ClientFileCopy.h"
#include "storage/TFrmDataModule.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Version = QStringLiteral("2025.02");
const QString FileFilter = QStringLiteral("Tallyra Client Files (*.P25)");

// "Saving ... as ...": shown while the copy runs, closed by its owner.
class TSavingWindow : public QWidget {
public:
    TSavingWindow(const QString& text, QWidget* parent)
        : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(AppTitle);
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setMinimumWidth(360);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 20);
        layout->addWidget(label);
        setWindowModality(Qt::WindowModal);
        show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

} // namespace

TFrmMain::TFrmMain(TAppSettings& settings, TFrmDataModule& dm, const QString& programFolder,
                   const QStringList& args, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_dm(dm) {
    setObjectName(QStringLiteral("FrmMain"));
    BuildMenus();
    BuildToolBar();
    BuildPanels();
    resize(1120, 740);
    FormCreate(programFolder, args);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::FormCreate(const QString& programFolder, const QStringList& args) {
    m_settings.InitFolders(programFolder);
    QDir::setCurrent(m_settings.ProgramFolder);
    m_settings.Load();

    setWindowTitle(QStringLiteral("Tallyra Payroll Version %1").arg(Version));
    m_curFilePanel->setText(QStringLiteral("No Client File Open"));
    EnableMenuItems(false);
    m_settings.PrintFormCopy = true;
    m_settings.ReopenFileName.clear();

    m_dm.SetupRecordSets();
    try {
        LoadFederalTable(m_settings.FederalTableFile, FederalTable());
    } catch (const EPayrollException& e) {
        ShowException(e);
    }
    RebuildRecentMenu();

    m_settings.StyleName = ActivateStyle(m_settings.StyleName);
    FillStylesMenu();

    if (m_settings.SplashDisplay)
        ShowSplash();

    const QString file = CommandLineClientFile(args);
    if (!file.isEmpty()) {
        OpenClientFile(file);
        ShowOpenedFile();
    }
}

void TFrmMain::ShowSplash() {
    TFrmSplash splash;
    splash.show();
    splash.repaint();
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TFrmMain::FormShow() {
    if (m_settings.ReopenFileName.trimmed().isEmpty())
        return;
    const QString file = m_settings.ReopenFileName;
    m_settings.ReopenFileName.clear();
    OpenClientFile(file, true);
    ShowOpenedFile();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFrmMain::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    // The settings are kept whatever closing the client file runs into.
    CloseClientFile();
    m_settings.Save();
    // Left behind by the web update.
    QFile::remove(m_settings.ProgramFolder + QStringLiteral("TALLYRA25.EXE"));
    QFile::remove(m_settings.ProgramFolder + QStringLiteral("update.ini"));
}

void TFrmMain::UpdateFormCaption() {
    if (m_settings.ClientFileOpen) {
        setWindowTitle(QStringLiteral("Tallyra Payroll Version %1 - %2")
                           .arg(Version, m_dm.Company.get(Co::Name)));
        // A label shows "&" as it is, so the path is not doubled here.
        m_curFilePanel->setText(QStringLiteral("Current File: %1")
                                    .arg(QDir::toNativeSeparators(m_settings.ClientFileName)));
    } else {
        setWindowTitle(QStringLiteral("Tallyra Payroll Version %1").arg(Version));
        m_curFilePanel->setText(QStringLiteral("No Client File Open"));
    }
}

bool TFrmMain::OpenClientFile(const QString& path, bool suppressPassword) {
    m_settings.SuppressPassword = suppressPassword;
    bool open = false;
    // A failed open leaves nothing open; the data module sees to that.
    HandleExceptions([&] { open = m_dm.OpenClientFile(path); });
    m_settings.SuppressPassword = false;
    if (open)
        HandleExceptions([this] { OfferToResolveInterruption(m_dm, m_settings); });
    if (!m_settings.ClientFileOpen)
        return false;
    m_settings.AddRecentFile(m_settings.ClientFileName);
    RebuildRecentMenu();
    if (const QString refusal = FederalTableRefusal(); !refusal.isEmpty())
        ShowMessageBox(refusal, QString(), MsgStyle::warning());
    return open;
}

bool TFrmMain::CloseClientFile() {
    return HandleExceptions([this] { m_dm.CloseClientFile(); });
}

void TFrmMain::ShowOpenedFile() {
    UpdateFormCaption();
    EnableMenuItems(m_settings.ClientFileOpen);
    SetupProcessingMenu();
}

void TFrmMain::CheckCompanyData() {
    const auto& complete = Screens().CompanyDataComplete;
    if (m_settings.ClientFileOpen && complete && !complete()) {
        Screens().RunIfPresent(TCommand::Company, this);
        AfterScreen(TCommand::Company);
    }
}

void TFrmMain::ResetCurrentFolder() {
    if (!SamePath(QDir::currentPath(), m_settings.ProgramFolder))
        QDir::setCurrent(m_settings.ProgramFolder);
}

void TFrmMain::AfterScreen(TCommand command) {
    if (command == TCommand::Company || command == TCommand::PaymentSetup) {
        UpdateFormCaption();
        SetupPrintMenuItems();
    } else {
        // Any screen may have changed the payroll state or closed the file.
        ShowOpenedFile();
    }
}

void TFrmMain::RunCommand(TCommand command) {
    try {
        switch (command) {
        case TCommand::Open:
            return MnuOpenClick();
        case TCommand::New:
            return MnuNewClick();
        case TCommand::SaveAs:
            return MnuSaveAsClick();
        case TCommand::CloseFile:
            return MnuCloseClick();
        case TCommand::Exit:
            return MnuExitClick();
        case TCommand::Preparer:
            return MnuPreparerClick();
        case TCommand::WindowScaling:
            return MnuWindowScalingClick();
        case TCommand::StylesAdvice:
            return ShowStylesAdvice();
        default:
            break;
        }
        if (!Screens().Has(command)) {
            Screens().Run(command, this);
            return;
        }
        Screens().Run(command, this);
        AfterScreen(command);
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

QString TFrmMain::AskOpenFileName() {
    QFileDialog dialog(this, QStringLiteral("Open Tallyra File"), m_settings.DataFolder,
                       FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("P25"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TFrmMain::AskSaveFileName() {
    QFileDialog dialog(this, QStringLiteral("Save Tallyra File As"), m_settings.DataFolder,
                       FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("P25"));
    // The command asks its own question about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TFrmMain::AskNewFileName() {
    TFrmNewFile dialog(this);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.FileName();
}

int TFrmMain::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

void TFrmMain::MnuNewClick() {
    const QString name = AskNewFileName();
    if (IsBlank(name))
        return;
    const QString file = NewClientFileName(m_settings.DataFolder, name);
    if (QFileInfo::exists(file)) {
        ShowMessageBox(QStringLiteral("File already exists!"), QString(), MsgStyle::error());
        return;
    }
    if (!m_settings.ClientFileOpen)
        OpenClientFile(m_settings.TemplateFileName);
    CloseClientFile();
    m_dm.Company.clear();
    m_dm.Employee.clear();
    if (OpenClientFile(file)) {
        m_dm.Company.set(Co::Name, name.left(Co::Name.maxLen));
        m_dm.RSCompany.PostRec();
    }
    UpdateFormCaption();
    for (TCommand screen :
         {TCommand::Company, TCommand::State, TCommand::City, TCommand::Employees})
        if (m_settings.ClientFileOpen && Screens().Has(screen)) {
            Screens().Run(screen, this);
            if (screen == TCommand::Company)
                AfterScreen(screen);
        }
    EnableMenuItems(m_settings.ClientFileOpen);
    SetupProcessingMenu();
}

void TFrmMain::MnuOpenClick() {
    const QString file = AskOpenFileName();
    if (!file.isEmpty()) {
        if (QFileInfo(file).suffix().toUpper() != QStringLiteral("P25")) {
            ShowMessageBox(QStringLiteral("The selected file is not valid"), QString(),
                           MsgStyle::error());
        } else {
            OpenClientFile(file);
            CheckCompanyData();
            ShowOpenedFile();
            const int state = m_dm.Company.get(Co::CurrentState);
            if (m_settings.ClientFileOpen && Co::UnempMaxWage.contains(state) &&
                m_dm.Company.get(Co::UnempMaxWage[state]) == 0.0) {
                Screens().RunIfPresent(TCommand::Company, this);
                AfterScreen(TCommand::Company);
            }
        }
    }
    ResetCurrentFolder();
}

void TFrmMain::MnuMRUClick(int index) {
    const QString file = m_settings.RecentFiles.value(index);
    if (IsBlank(file))
        return;
    if (!QFileInfo::exists(file)) {
        ShowMessageBox(QStringLiteral("File not found"), QString(), MsgStyle::error());
        return;
    }
    OpenAndShow(file);
}

bool TFrmMain::OpenAndShow(const QString& path) {
    OpenClientFile(path);
    CheckCompanyData();
    ShowOpenedFile();
    return m_settings.ClientFileOpen;
}

void TFrmMain::MnuSaveAsClick() {
    if (!m_settings.ClientFileOpen)
        return;
    const QString chosen = AskSaveFileName();
    if (chosen.isEmpty()) {
        ResetCurrentFolder();
        return;
    }
    const QString target = SaveAsFileName(chosen);
    if (QFileInfo::exists(target) &&
        ShowMessageBox(QStringLiteral("This file already exists. Do you want to replace it?"),
                       QString(), MsgStyle::confirm()) != MsgResult::Ok) {
        ResetCurrentFolder();
        return;
    }

    const QString old = m_settings.ClientFileName;
    QString failure;
    {
        TSavingWindow saving(QStringLiteral("Saving ") + QDir::toNativeSeparators(old) +
                                 QStringLiteral(" as ") + QDir::toNativeSeparators(target),
                             this);
        UserInterface().setBusy(true);
        try {
            // A close that could not save everything stops the copy: the
            // operator decides first what to do about the unsaved changes.
            m_dm.CloseClientFile();
            CopyClientFiles({{CompanyFileName(old), CompanyFileName(target)}, {old, target}});
        } catch (const EPayrollException& e) {
            failure = e.message();
        }
        UserInterface().setBusy(false);
    }
    if (failure.isEmpty())
        ShowMessageBox(QStringLiteral("File save completed successfully"), QString(),
                       MsgStyle::plain());
    else
        ShowMessageBox(failure);
    OpenClientFile(failure.isEmpty() ? target : old, true);
    ShowOpenedFile();
    ResetCurrentFolder();
}

void TFrmMain::MnuCloseClick() {
    CloseClientFile();
    m_settings.ClientFileOpen = false;
    UpdateFormCaption();
    EnableMenuItems(false);
}

void TFrmMain::MnuExitClick() {
    close();
}

void TFrmMain::MnuStylesClick(QAction* item) {
    const QString name = item->text().remove(QLatin1Char('&'));
    if (name.compare(m_settings.StyleName, Qt::CaseInsensitive) != 0) {
        if (Action(TCommand::CloseFile)->isEnabled()) {
            CloseClientFile();
            m_settings.ReopenFileName = m_settings.ClientFileName;
            m_settings.ClientFileName.clear();
            m_dm.RSEmployee.setFileName(QString());
            m_settings.ClientFileOpen = false;
            UpdateFormCaption();
            EnableMenuItems(false);
        }
        m_settings.StyleName = ActivateStyle(name);
    }
    for (QAction* a : m_stylesMenu->actions())
        a->setChecked(a->text().remove(QLatin1Char('&')) == m_settings.StyleName);
    FormShow();
}

void TFrmMain::MnuWindowScalingClick() {
    TFrmScaling dialog(m_settings.ScalingPct, this);
    if (ExecDialog(dialog) == QDialog::Accepted)
        m_settings.ScalingPct = dialog.ScalingPct();
}

void TFrmMain::MnuPreparerClick() {
    TFrmPreparer dialog(m_settings.Preparer, this);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        m_settings.Preparer = dialog.Preparer();
        m_settings.SavePreparer();
    }
}

void TFrmMain::ShowStylesAdvice() {
    ShowMessageBox(
        QStringLiteral(
            "Start the program and click Tools/Styles prior to opening a Client file. If there is "
            "an open Client file then click File/Close Employer File to close it.  Once a Style "
            "has been selected click File/Preparer and examine the Preparer window, if you like "
            "the Style, you are all done, if not, repeat the process.~~Note: Opening a Client "
            "file and then setting styles, will cause the Client file to be closed and re-opened "
            "each time you set a Style, as the Program requires a re-start each time a Style is "
            "selected. While this is not harmful, it does take extra processing time."),
        QString(), MsgStyle::information());
}
