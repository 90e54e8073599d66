#include "processing/ui/ProcessingCommands.h"

#include "calc/Calculate.h"
#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/ui/TApplication.h"
#include "processing/AutomaticProcessing.h"
#include "processing/NoNetPay.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/ui/TFrmPayPeriod.h"
#include "processing/ui/TFrmPostPayrollDlg.h"
#include "shell/TAppSettings.h"
#include "shell/TMenuState.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <QDialog>
#include <QSettings>

namespace {

TModalRunner& ModalRunner() {
    static TModalRunner runner;
    return runner;
}

std::function<QDate()>& Clock() {
    static std::function<QDate()> clock;
    return clock;
}

bool Confirmed(const char* question) {
    return ShowMessageBox(QString::fromLatin1(question), QString(), MsgStyle::confirm()) ==
           MsgResult::Ok;
}

TMenuState MenuNow(TFrmDataModule& dm, const TAppSettings& settings) {
    return ProcessingMenuState(MenuInputsFrom(dm, settings));
}

const QString UpdateKey = QStringLiteral("Update/LastChecked");

} // namespace

int RunModal(QDialog& dialog) {
    if (ModalRunner())
        return ModalRunner()(dialog);
    return dialog.exec();
}

void SetModalRunner(TModalRunner runner) {
    ModalRunner() = std::move(runner);
}

void SetProcessingClock(std::function<QDate()> clock) {
    Clock() = std::move(clock);
}

QDate ProcessingToday() {
    return Clock() ? Clock()() : QDate::currentDate();
}

void RefreshMainWindow(QWidget* mainWindow) {
    if (auto* main = qobject_cast<TFrmMain*>(mainWindow))
        main->SetupProcessingMenu();
}

bool CloseMonthAvailable(TFrmDataModule& dm, const TAppSettings& settings) {
    return MenuNow(dm, settings)[TMenuItem::CloseMonth];
}

bool CloseQuarterAvailable(TFrmDataModule& dm, const TAppSettings& settings) {
    return MenuNow(dm, settings)[TMenuItem::CloseQuarter];
}

void PeriodicUpdateCheck(const TAppSettings& settings, QWidget* mainWindow) {
    const QDate now = ProcessingToday();
    const QString today = JoinDate(now.month(), now.day(), now.year());
    auto registry = settings.OpenRegistry();
    const QString last = registry->value(UpdateKey).toString();
    // A missing or unreadable date starts the count from today, so that the
    // checks come round again instead of stopping for good.
    if (!registry->contains(UpdateKey) || !IsValidDate(last)) {
        registry->setValue(UpdateKey, today);
        return;
    }
    if (!UpdateCheckDue(today, last))
        return;
    registry->setValue(UpdateKey, today);
    registry->sync();
    Screens().RunIfPresent(TCommand::UpdateCheck, mainWindow);
}

void RunPayPeriodCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    PeriodicUpdateCheck(settings, mainWindow);
    {
        TFrmPayPeriod screen(dm, settings, mainWindow);
        RunModal(screen);
    }
    RefreshMainWindow(mainWindow);
}

void RunAutomaticCommand(TFrmDataModule& dm, TAppSettings&, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    const MsgStyle question{MsgButtons::OkCancel, MsgIcon::Question, MsgResult::Ok};
    if (ShowMessageBox(QString::fromLatin1(AutomaticQuestion), QString(), question) !=
        MsgResult::Ok)
        return;
    // Processing shows the busy cursor itself.
    int eligible = 0;
    try {
        eligible = ProcessAutomatic(dm);
    } catch (...) {
        RefreshMainWindow(mainWindow);
        throw;
    }
    RefreshMainWindow(mainWindow);
    if (eligible == 0)
        ShowMessageBox(QString::fromLatin1(NoValidEmployees), QString(), MsgStyle::error());
    else if (const QString warning = NoNetPayWarning(NoNetPayEmployees(dm)); !warning.isEmpty())
        ShowMessageBox(warning, QString(), MsgStyle::warning());
}

void RunExpressCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    RefuseWithoutFederalTable();
    // Express is offered where some of its steps are not (a backup copy, the
    // sample file): it refuses at once rather than run those steps there.
    if (const QString why = ExpressUnavailableReason(MenuInputsFrom(dm, settings)); !why.isEmpty())
        throw EProcessException(why);
    RunPayPeriodCommand(dm, settings, mainWindow);
    if (!IsValidDate(dm.Company.get(Co::PayDate)))
        return;
    RunAutomaticCommand(dm, settings, mainWindow);
    Screens().RunIfPresent(TCommand::ManualEntry, mainWindow);
    RefreshMainWindow(mainWindow);
    if (CountProcessed(dm) == 0) {
        ShowMessageBox(QStringLiteral("No employees have been processed.~Express Processing "
                                      "terminated."),
                       QString(), MsgStyle::error());
        return;
    }
    for (TCommand step : {TCommand::ReportStandard, TCommand::ReportJournal,
                          TCommand::ReportDepartmental, TCommand::Checks})
        Screens().RunIfPresent(step, mainWindow);
    RunPostingCommand(dm, settings, mainWindow);
}

void RunCancelCommand(TFrmDataModule& dm, TAppSettings&, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    if (!Confirmed(CancelQuestion))
        return;
    CancelPayroll(dm);
    RefreshMainWindow(mainWindow);
}

void RunPostingCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    {
        TFrmPostPayrollDlg dialog(settings, mainWindow);
        if (RunModal(dialog) != QDialog::Accepted)
            return;
    }
    try {
        PostPayroll(dm, settings);
    } catch (const std::exception& e) {
        RefreshMainWindow(mainWindow);
        ShowException(e);
        return;
    }
    RefreshMainWindow(mainWindow);
}

void RunCloseMonthCommand(TFrmDataModule& dm, TAppSettings&, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    if (!Confirmed(CloseMonthQuestion))
        return;
    CloseMonth(dm);
    ShowMessageBox(QString::fromLatin1(MonthClosedMessage), QString(), MsgStyle::plain());
    RefreshMainWindow(mainWindow);
}

void RunCloseQuarterCommand(TFrmDataModule& dm, TAppSettings& settings, QWidget* mainWindow) {
    RefusePayrollChange(dm);
    if (!Confirmed(CloseQuarterQuestion))
        return;
    try {
        CloseQuarter(dm, settings);
    } catch (const std::exception& e) {
        RefreshMainWindow(mainWindow);
        ShowException(e);
        return;
    }
    ShowMessageBox(QString::fromLatin1(QuarterClosedMessage), QString(), MsgStyle::plain());
    RefreshMainWindow(mainWindow);
}
