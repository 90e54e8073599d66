// The main window's menu bar, tool bar, task panel and message panel.
#include "shell/ui/TAppStyles.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TTaskLink.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "shell/TAppSettings.h"

namespace {

using C = TCommand;
using M = TMenuItem;

struct TItem {
    C command;
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    std::optional<M> item;
};

// An entry of a menu table: an item, a separator or a submenu built apart.
const TItem Separator{C::Exit, nullptr, nullptr, {}, std::nullopt};

const TItem PrintItems[] = {
    {C::PrintRoster, "MnuPrintRoster", "Empoyee Roster", {}, M::PrintRoster},
    {C::PrintLabels, "MnuPrintLabels", "Employee Labels", {}, std::nullopt},
    Separator,
    {C::PrintMtdDetailed,
     "MnuPrintMtdDetailed",
     "Month-to-Date Detailed Report",
     {},
     M::PrintMtdDetailed},
    {C::PrintMtdJournal,
     "MnuPrintMtdJournal",
     "Month-to-Date Journal Report",
     {},
     M::PrintMtdJournal},
    {C::PrintQtdDetailed,
     "MnuPrintQtdDetailed",
     "Quarter-to-Date Detailed Report",
     {},
     M::PrintQtdDetailed},
    {C::PrintQtdJournal,
     "MnuPrintQtdJournal",
     "Quarter-to-Date Jounal Report",
     {},
     M::PrintQtdJournal},
    {C::PrintYtdDetailed,
     "MnuPrintYtdDetailed",
     "Year-to-Date Detailed Report",
     {},
     M::PrintYtdDetailed},
    {C::PrintYtdJournal,
     "MnuPrintYtdJournal",
     "Year-to-Date Jounal Report",
     {},
     M::PrintYtdJournal},
    Separator,
    {C::PrintCustomPeriod,
     "MnuPrintCustomPeriod",
     "Custom Period Payroll Report",
     {},
     M::PrintCustomPeriod},
    Separator,
    {C::PrintPriorEarnings,
     "MnuPrintPriorEarnings",
     "Prior Earnings Statements",
     {},
     M::PrintPriorEarnings},
    Separator,
    {C::PrintIndividual,
     "MnuPrintIndividual",
     "Individual Employee Reports",
     {},
     M::PrintIndividual},
    Separator,
    {C::PrintStateUnemployment,
     "MnuPrintStateUnemployment",
     "State Unemployment && Disability Tax Report",
     {},
     M::PrintStateUnemployment},
    Separator,
    {C::PrintRegister, "MnuPrintRegister", "Payroll Register Report", {}, M::PrintRegister},
    Separator,
    {C::PrintMtdDepartment,
     "MnuPrintMtdDepartment",
     "Month-to-Date Report by Department",
     {},
     M::PrintMtdDepartment},
    {C::PrintQtdDepartment,
     "MnuPrintQtdDepartment",
     "Quarter-to-Date Report by Department",
     {},
     M::PrintQtdDepartment},
    {C::PrintYtdDepartment,
     "MnuPrintYtdDepartment",
     "Year-to-Date Report by Department",
     {},
     M::PrintYtdDepartment},
    Separator,
    {C::PrintSavedReports, "MnuPrintSavedReports", "Saved Reports", {}, std::nullopt},
};

const TItem TaxFormItems[] = {
    {C::Form940, "Mnu940", "Form 94&0", {}, std::nullopt},
    {C::Form941, "Mnu941", "Form 94&1", {}, std::nullopt},
    {C::ScheduleB, "MnuScheduleB", "Schedule &B (Form 941)", {}, std::nullopt},
    {C::Form944, "Mnu944", "Form94&4", {}, std::nullopt},
    {C::FormW2, "MnuW2", "Form W-&2", {}, std::nullopt},
    {C::FormW3, "MnuW3", "Form W-&3", {}, std::nullopt},
    {C::Form1095C, "Mnu1095C", "Form 109&5-C", {}, std::nullopt},
    {C::Form1094C, "Mnu1094C", "Form 109&4-C", {}, std::nullopt},
    {C::FormNJ927, "MnuNJ927", "Forms &NJ-927/WR-30 Worksheets", {}, std::nullopt},
    {C::FormNJW3, "MnuNJW3", "N&J-W-3", {}, std::nullopt},
};

const TItem HelpItems[] = {
    {C::HelpContents, "MnuContents", "&Contents", {}, std::nullopt},
    {C::License, "MnuLicense", "&License Agreement", {}, std::nullopt},
    {C::DirectDeposit, "MnuDirectDeposit", "&Direct Deposit", {}, std::nullopt},
    Separator,
    {C::WebUpdate, "MnuWebUpdate", "&Web Update", {}, std::nullopt},
    {C::TechSupport, "MnuTechSupport", "&Technical Support", {}, std::nullopt},
    Separator,
    {C::About, "MnuAbout", "&About Tallyra...", {}, std::nullopt},
};

struct TButton {
    C command;
    const char* name;
    const char* text;
    const char* hint;
    QStyle::StandardPixmap icon;
    std::optional<M> item;
    bool separatorBefore;
};

const TButton Buttons[] = {
    {C::Open, "BtnOpen", "Open", "Open Existing File", QStyle::SP_DialogOpenButton, std::nullopt,
     false},
    {C::New, "BtnNew", "New", "Create New File", QStyle::SP_FileIcon, std::nullopt, false},
    {C::SaveAs, "BtnSaveAs", "Save As", "Save File As", QStyle::SP_DialogSaveButton, M::BtnSaveAs,
     false},
    {C::Backup, "BtnBackup", "Backup", "Backup File", QStyle::SP_DriveFDIcon, M::BtnBackup, true},
    {C::Restore, "BtnRestore", "Restore", "Restore File", QStyle::SP_BrowserReload, M::BtnRestore,
     false},
    {C::Express, "BtnExpress", "Express", "Express Payroll Processing", QStyle::SP_MediaSeekForward,
     M::BtnExpress, true},
    {C::PayPeriod, "BtnPayPeriod", "Pay Period", "Payroll Period Setup",
     QStyle::SP_FileDialogInfoView, M::BtnPayPeriod, false},
    {C::Automatic, "BtnAutomatic", "Automatic", "Automatic Payroll Processing",
     QStyle::SP_MediaPlay, M::BtnAutomatic, false},
    {C::ManualEntry, "BtnManual", "Manual", "Manual Payroll", QStyle::SP_FileDialogContentsView,
     M::BtnManual, false},
    {C::ReportStandard, "BtnReports", "Reports", "Print Payroll Reports",
     QStyle::SP_FileDialogDetailedView, M::BtnReports, false},
    {C::Checks, "BtnChecks", "Checks", "Print Payroll Checks", QStyle::SP_DialogApplyButton,
     M::BtnChecks, false},
    {C::Posting, "BtnPost", "Post", "Post the Payroll", QStyle::SP_ArrowDown, M::BtnPost, false},
    {C::HelpContents, "BtnHelp", "Help", "Help", QStyle::SP_DialogHelpButton, std::nullopt, true},
};

struct TLinkDef {
    int number;
    const char* text;
    C command;
    bool gated;
};

// The task panel in four columns, each under its own heading.
struct TLinkGroup {
    const char* heading;
    std::initializer_list<TLinkDef> links;
};

const TLinkGroup LinkGroups[] = {
    {"Client File",
     {{101, "Save this Client file under a new name", C::SaveAs, false},
      {102, "Backup this Client file", C::Backup, false},
      {103, "Restore this Client file from a prior Backup", C::Restore, false},
      {127, "Transfer Client files from last year's program", C::Transfer, false},
      {128, "Password protect this Client file", C::Password, false},
      {104, "Edit the Company/Employer data", C::Company, false},
      {105, "Edit the State data", C::State, false},
      {106, "Edit or create City data", C::City, false},
      {107, "Edit or create Employees", C::Employees, false},
      {131, "Edit the Preparer data", C::Preparer, false},
      {110, "Setup the Printer", C::PrintSetup, false}}},
    {"Payroll",
     {{112, "Activate a Payroll Period", C::PayPeriod, true},
      {111, "Perform Express Payroll Processing", C::Express, true},
      {113, "Automatically Process a payroll", C::Automatic, true},
      {115, "Perform Payroll Manual Entry", C::ManualEntry, true},
      {114, "Cancel a Processed payroll", C::Cancel, true},
      {116, "Print Earnings Statement Report", C::ReportStandard, true},
      {117, "Print Payroll Checks", C::Checks, true},
      {118, "Post a processed payroll", C::Posting, true},
      {108, "Close the current Month", C::CloseMonth, true},
      {109, "Close the current Quarter", C::CloseQuarter, true},
      {132, "View a Prior Payroll Period", C::PriorPeriods, true},
      {133, "View Federal Tax Liabilities", C::TaxLiabilities, true},
      {125, "Setup the Payroll Check Generator", C::CheckGenerator, false},
      {126, "Setup Recurring Payroll items", C::Recurring, false}}},
    {"Tax Forms",
     {{121, "Edit or Print Form 941", C::Form941, true},
      {122, "Edit or Print Schedule B (Form 941)", C::ScheduleB, false},
      {119, "Edit or Print Form 940", C::Form940, true},
      {134, "Edit or Print Form 944", C::Form944, true},
      {123, "Edit or Print Form W-2", C::FormW2, false},
      {124, "Edit or Print Form W-3", C::FormW3, false},
      {138, "Setup and create e-file W-2 (EFW2)", C::EFW2Module, true},
      {135, "Edit or Print Form 1095-C", C::Form1095C, false},
      {136, "Edit or Print Form 1094-C", C::Form1094C, false}}},
    {"Help",
     {{129, "Obtain Help on the Program", C::HelpContents, false},
      {130, "Check the Web for Updates", C::WebUpdate, false},
      {137, "Setting Styles ...", C::StylesAdvice, false}}},
};

} // namespace

QAction* TFrmMain::AddItem(QMenu* menu, TCommand command, const QString& name,
                           const QString& caption, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    m_actions.emplace(command, a);
    return a;
}

void TFrmMain::BuildMenus() {
    const auto addTable = [this](QMenu* menu, const auto& table) {
        for (const TItem& i : table) {
            if (!i.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = AddItem(menu, i.command, QString::fromLatin1(i.name),
                                 QString::fromLatin1(i.caption), i.shortcut);
            if (i.item)
                m_itemActions[*i.item] = a;
        }
    };
    const auto item = [this](QMenu* menu, C command, const char* name, const char* caption,
                             QKeySequence shortcut = {}, std::optional<M> enabling = {}) {
        QAction* a = AddItem(menu, command, QString::fromLatin1(name), QString::fromLatin1(caption),
                             shortcut);
        if (enabling)
            m_itemActions[*enabling] = a;
        return a;
    };
    const auto submenu = [](QMenu* parent, const char* name, const char* caption) {
        QMenu* m = parent->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    QMenuBar* bar = menuBar();
    const auto topMenu = [bar](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto ctrl = [](int key) { return QKeySequence(int(Qt::CTRL) | key); };
    const auto alt = [](int key) { return QKeySequence(int(Qt::ALT) | key); };

    QMenu* file = topMenu("MnuFile", "&File");
    item(file, C::Open, "MnuOpen", "&Open...", ctrl(Qt::Key_O));
    item(file, C::New, "MnuNew", "&New...", ctrl(Qt::Key_N));
    item(file, C::SaveAs, "MnuSaveAs", "Save &As...", ctrl(Qt::Key_A), M::SaveAs);
    item(file, C::Backup, "MnuBackup", "&Backup...", ctrl(Qt::Key_B), M::Backup);
    item(file, C::Restore, "MnuRestore", "&Restore...", ctrl(Qt::Key_R), M::Restore);
    item(file, C::CloseFile, "MnuClose", "C&lose Employer File", ctrl(Qt::Key_F4), M::CloseFile);
    file->addSeparator();
    item(file, C::Company, "MnuCompany", "&Company", ctrl(Qt::Key_C), M::Company);
    item(file, C::Federal, "MnuFederal", "&Federal", ctrl(Qt::Key_F));
    item(file, C::State, "MnuState", "&State", ctrl(Qt::Key_S), M::State);
    item(file, C::City, "MnuCity", "C&ity", ctrl(Qt::Key_I), M::City);
    item(file, C::Employees, "MnuEmployees", "&Employees", ctrl(Qt::Key_E), M::Employees);
    item(file, C::Preparer, "MnuPreparer", "Preparer", ctrl(Qt::Key_P));
    file->addSeparator();
    item(file, C::PrintSetup, "MnuPrintSetup", "Print Set&up", {}, M::PrintSetup);
    QMenu* print = submenu(file, "MnuPrint", "&Print");
    m_itemActions[M::PrintMenu] = print->menuAction();
    addTable(print, PrintItems);
    file->addSeparator();
    m_recentMenu = submenu(file, "MnuRecentClients", "Recen&t Clients");
    for (int i = 0; i < int(m_mru.size()); ++i) {
        QAction* a = m_recentMenu->addAction(QString());
        a->setObjectName(QStringLiteral("MnuMRU%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { MnuMRUClick(i); });
        m_mru[i] = a;
    }
    item(file, C::Exit, "MnuExit", "E&xit", ctrl(Qt::Key_X));

    QMenu* processing = topMenu("MnuProcessing", "Pr&ocessing");
    m_itemActions[M::ProcessingMenu] = processing->menuAction();
    item(processing, C::Express, "MnuExpress", "&Express", alt(Qt::Key_E), M::Express);
    item(processing, C::PayPeriod, "MnuPayPeriod", "Pay Perio&d...", alt(Qt::Key_D), M::PayPeriod);
    item(processing, C::Automatic, "MnuAutomatic", "&Automatic...", alt(Qt::Key_A), M::Automatic);
    item(processing, C::Cancel, "MnuCancel", "&Cancel...", alt(Qt::Key_C), M::Cancel);
    item(processing, C::ManualEntry, "MnuManualEntry", "&Manual Entry", alt(Qt::Key_M),
         M::ManualEntry);
    processing->addSeparator();
    QMenu* reports = submenu(processing, "MnuReports", "&Reports");
    m_itemActions[M::ProcessingReports] = reports->menuAction();
    item(reports, C::ReportStandard, "MnuReportStandard", "Standard");
    item(reports, C::ReportJournal, "MnuReportJournal", "Journal");
    item(reports, C::ReportDepartmental, "MnuReportDepartmental", "Departmental");
    item(processing, C::Checks, "MnuChecks", "Chec&ks", alt(Qt::Key_K), M::Checks);
    processing->addSeparator();
    item(processing, C::Posting, "MnuPosting", "&Posting...", alt(Qt::Key_P), M::Posting);
    processing->addSeparator();
    item(processing, C::CloseMonth, "MnuCloseMonth", "C&lose Month...", {}, M::CloseMonth);
    item(processing, C::CloseQuarter, "MnuCloseQuarter", "Close &Quarter...", {}, M::CloseQuarter);
    processing->addSeparator();
    item(processing, C::TaxLiabilities, "MnuTaxLiabilities", "Federal and State Tax Liabilities",
         alt(Qt::Key_T), M::TaxLiabilities);
    processing->addSeparator();
    QMenu* payments = submenu(processing, "MnuTaxPayments", "Electronic &Tax Payments");
    item(payments, C::PaymentFederal, "MnuPaymentFederal", "&Federal");
    item(payments, C::PaymentState, "MnuPaymentState", "&State");
    item(payments, C::PaymentSetup, "MnuPaymentSetup", "S&etup");
    connect(payments, &QMenu::aboutToShow, this, [this] {
        Action(C::PaymentState)->setEnabled(!m_settings.StatePaymentURL.trimmed().isEmpty());
    });
    processing->addSeparator();
    item(processing, C::PriorPeriods, "MnuPriorPeriods", "P&rior Payroll Periods", alt(Qt::Key_R),
         M::PriorPeriods);

    QMenu* forms = topMenu("MnuTaxForms", "Ta&x Forms");
    m_itemActions[M::TaxFormsMenu] = forms->menuAction();
    addTable(forms, TaxFormItems);

    QMenu* tools = topMenu("MnuTools", "Too&ls");
    item(tools, C::CheckGenerator, "MnuCheckGenerator", "&Check Generator", {}, M::CheckGenerator);
    item(tools, C::Recurring, "MnuRecurring", "&Recurring", {}, M::Recurring);
    item(tools, C::EFW2Module, "MnuEFW2", "E&FW2 Module", {}, M::EFW2Module);
    item(tools, C::Transfer, "MnuTransfer", "&Transfer");
    tools->addSeparator();
    item(tools, C::WindowScaling, "MnuWindowScaling", "&Window Scaling");
    tools->addSeparator();
    m_stylesMenu = submenu(tools, "MnuStyles", "&Styles");
    tools->addSeparator();
    item(tools, C::Password, "MnuPassword", "&Password...", {}, M::Password);

    QMenu* help = topMenu("MnuHelp", "&Help");
    addTable(help, HelpItems);
}

void TFrmMain::FillStylesMenu() {
    m_stylesMenu->clear();
    auto* group = new QActionGroup(m_stylesMenu);
    for (const QString& name : StyleNames()) {
        QAction* a = m_stylesMenu->addAction(name);
        a->setCheckable(true);
        a->setChecked(name.compare(m_settings.StyleName, Qt::CaseInsensitive) == 0);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { MnuStylesClick(a); });
    }
}

void TFrmMain::BuildToolBar() {
    QToolBar* tools = addToolBar(QStringLiteral("Tool Bar"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setMovable(false);
    tools->setIconSize(QSize(24, 24));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const TButton& b : Buttons) {
        if (b.separatorBefore)
            tools->addSeparator();
        // Drawn from the largest picture the style has, so every button's icon
        // is the same size and the captions line up.
        const QIcon standard = style()->standardIcon(b.icon);
        const QSize largest = standard.availableSizes().isEmpty()
                                  ? QSize(32, 32)
                                  : standard.availableSizes().constLast();
        const QPixmap picture = standard.pixmap(largest).scaled(
            tools->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QAction* a = tools->addAction(QIcon(picture), QString::fromLatin1(b.text));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromLatin1(b.hint));
        a->setStatusTip(QString::fromLatin1(b.hint));
        const C command = b.command;
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
        m_buttons.emplace(command, a);
        if (b.item)
            m_itemActions[*b.item] = a;
    }
}

void TFrmMain::BuildPanels() {
    m_panels = new QStackedWidget(this);
    setCentralWidget(m_panels);

    m_messagePanel = new QWidget(m_panels);
    m_messagePanel->setObjectName(QStringLiteral("MessagePanel"));
    m_messagePanel->setAttribute(Qt::WA_StyledBackground);
    auto* message = new QVBoxLayout(m_messagePanel);
    message->addStretch(2);
    for (const char* line :
         {"There is no client file open", "To create a new client, select New from the File menu.",
          "To open an existing client, select Open from the File menu."}) {
        auto* label = new QLabel(QString::fromLatin1(line), m_messagePanel);
        label->setObjectName(QStringLiteral("MessageLine"));
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() * (message->count() == 1 ? 1.6 : 1.15));
        f.setBold(message->count() == 1);
        label->setFont(f);
        message->addWidget(label);
        if (message->count() == 2)
            message->addSpacing(12);
    }
    message->addStretch(3);
    m_panels->addWidget(m_messagePanel);

    m_taskPanel = new QWidget(m_panels);
    m_taskPanel->setObjectName(QStringLiteral("TaskPanel"));
    m_taskPanel->setAttribute(Qt::WA_StyledBackground);
    auto* task = new QVBoxLayout(m_taskPanel);
    task->setContentsMargins(36, 24, 36, 24);
    auto* heading = new QLabel(QStringLiteral("What would you like to do?"), m_taskPanel);
    heading->setObjectName(QStringLiteral("TaskHeading"));
    QFont hf = heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.6);
    hf.setBold(true);
    heading->setFont(hf);
    task->addWidget(heading);
    task->addSpacing(16);

    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(40);
    columns->setVerticalSpacing(0);
    int column = 0;
    for (const TLinkGroup& group : LinkGroups) {
        auto* title = new QLabel(QString::fromLatin1(group.heading), m_taskPanel);
        title->setObjectName(QStringLiteral("TaskGroup"));
        QFont tf = title->font();
        tf.setBold(true);
        tf.setPointSizeF(tf.pointSizeF() * 1.15);
        title->setFont(tf);
        columns->addWidget(title, 0, column);
        int row = 1;
        for (const TLinkDef& def : group.links) {
            auto* link = new TTaskLink(def.number, QString::fromLatin1(def.text), m_taskPanel);
            const C command = def.command;
            if (def.gated) {
                // The Reports link follows the processing Reports submenu.
                QAction* gate = command == C::ReportStandard
                                    ? m_itemActions.at(M::ProcessingReports)
                                    : m_actions.at(command);
                link->Gate = [gate] { return gate->isEnabled(); };
            }
            connect(link, &TTaskLink::Clicked, this, [this, command] { RunCommand(command); });
            columns->addWidget(link, row++, column);
            m_links[def.number] = link;
        }
        columns->setRowStretch(row, 1);
        ++column;
    }
    // Bold lit links grow; the columns keep their place.
    for (int c = 0; c < column; ++c)
        columns->setColumnStretch(c, 1);
    task->addLayout(columns);
    task->addStretch();
    m_panels->addWidget(m_taskPanel);

    m_curFilePanel = new QLabel(this);
    m_curFilePanel->setObjectName(QStringLiteral("CurFilePanel"));
    statusBar()->addWidget(m_curFilePanel, 1);
}
