#include "shell/TMenuState.h"

#include "common/DateText.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using enum TMenuItem;

constexpr std::initializer_list<TMenuItem> FileItems = {SaveAs,
                                                        Backup,
                                                        Restore,
                                                        CloseFile,
                                                        Company,
                                                        State,
                                                        City,
                                                        Employees,
                                                        PrintSetup,
                                                        PrintMenu,
                                                        ProcessingMenu,
                                                        TaxFormsMenu,
                                                        CheckGenerator,
                                                        Recurring,
                                                        EFW2Module,
                                                        Password,
                                                        Express,
                                                        PayPeriod,
                                                        Automatic,
                                                        ManualEntry,
                                                        Cancel,
                                                        ProcessingReports,
                                                        Checks,
                                                        Posting,
                                                        CloseMonth,
                                                        CloseQuarter,
                                                        TaxLiabilities,
                                                        PriorPeriods,
                                                        BtnSaveAs,
                                                        BtnBackup,
                                                        BtnRestore,
                                                        BtnExpress,
                                                        BtnPayPeriod,
                                                        BtnAutomatic,
                                                        BtnManual,
                                                        BtnReports,
                                                        BtnChecks,
                                                        BtnPost,
                                                        PrintRoster,
                                                        PrintMtdDetailed,
                                                        PrintMtdJournal,
                                                        PrintMtdDepartment,
                                                        PrintQtdDetailed,
                                                        PrintQtdJournal,
                                                        PrintQtdDepartment,
                                                        PrintStateUnemployment,
                                                        PrintYtdDetailed,
                                                        PrintYtdJournal,
                                                        PrintYtdDepartment,
                                                        PrintCustomPeriod,
                                                        PrintPriorEarnings,
                                                        PrintRegister,
                                                        PrintIndividual};

QString FolderOf(const QString& file) {
    return QFileInfo(file).absolutePath();
}

} // namespace

TMenuInputs MenuInputsFrom(TFrmDataModule& dm, const TAppSettings& settings) {
    TMenuInputs in;
    in.FileOpen = settings.ClientFileOpen && dm.RSEmployee.Active();
    in.ClientFileName = settings.ClientFileName;
    in.TemplateFileName = settings.TemplateFileName;
    in.BackupFolder = settings.BackupFolder;
    in.QuarterlyDataFolder = settings.QuarterlyDataFolder;
    if (!in.FileOpen)
        return in;
    in.PayDate = dm.Company.get(Co::PayDate);
    in.PayrollPosted = dm.Company.get(Co::PayrollPosted);
    in.PPPCount = dm.Company.get(Co::PPPCount);
    in.Counts = CountEmployees(dm);
    return in;
}

bool SamePath(const QString& a, const QString& b) {
    return QDir::cleanPath(QDir::fromNativeSeparators(a))
               .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), Qt::CaseInsensitive) == 0;
}

TMenuState FileMenuState(bool open) {
    TMenuState s;
    s.set(FileItems, open);
    return s;
}

TMenuState ProcessingMenuState(const TMenuInputs& in) {
    TMenuState s = FileMenuState(in.FileOpen);
    if (!in.FileOpen)
        return s;
    const TPayrollCounts& c = in.Counts;

    const bool canStart = in.PayrollPosted && c.WithRate > 0;
    s.set({Express, PayPeriod, BtnExpress, BtnPayPeriod}, canStart);
    const bool periodActive = IsValidDate(in.PayDate);
    s.set({Automatic, ManualEntry, BtnAutomatic, BtnManual}, periodActive);
    const bool processed = c.Processed > 0;
    s.set({Cancel, ProcessingReports, Checks, Posting, BtnReports, BtnChecks, BtnPost}, processed);
    s.set(CloseMonth, in.PayrollPosted && c.WithTotals[Mtd] > 0);
    s.set(CloseQuarter, in.PayrollPosted && c.WithTotals[Qtd] > 0);
    s.set({TaxLiabilities, PriorPeriods}, in.PPPCount > 0);

    if (SamePath(in.ClientFileName, in.TemplateFileName))
        s.set({CloseQuarter, Automatic, BtnAutomatic, Cancel, Posting, BtnPost, EFW2Module}, false);
    // A backup copy can be looked at and printed, not processed.
    const QString folder = FolderOf(in.ClientFileName);
    if (SamePath(folder, in.BackupFolder))
        s.set({Restore, CloseMonth, CloseQuarter, Automatic, ManualEntry, Cancel, Posting,
               Recurring, EFW2Module, BtnRestore, BtnManual, BtnAutomatic, BtnPost},
              false);
    if (SamePath(folder, in.QuarterlyDataFolder))
        s.set({Restore, CloseMonth, CloseQuarter, Express, PayPeriod, Recurring, EFW2Module,
               BtnRestore, BtnAutomatic, BtnExpress, BtnPayPeriod},
              false);

    s.set(PrintRoster, c.WithRate > 0);
    s.set({PrintMtdDetailed, PrintMtdJournal, PrintMtdDepartment}, c.WithTotals[Mtd] > 0);
    s.set({PrintQtdDetailed, PrintQtdJournal, PrintQtdDepartment, PrintStateUnemployment},
          c.WithTotals[Qtd] > 0);
    s.set({PrintYtdDetailed, PrintYtdJournal, PrintYtdDepartment}, c.WithTotals[Ytd] > 0);
    s.set({PrintCustomPeriod, PrintPriorEarnings, PrintRegister, PrintIndividual}, in.PPPCount > 0);
    return s;
}

QString UnavailableReason(const TMenuInputs& in, TMenuItem item) {
    if (ProcessingMenuState(in)[item])
        return {};
    const TPayrollCounts& counts = in.Counts;
    switch (item) {
    case PayPeriod:
    case Express:
        if (!in.PayrollPosted)
            return QStringLiteral("A processed payroll is waiting to be posted: post or cancel "
                                  "it first.");
        if (counts.WithRate == 0)
            return QStringLiteral("No employee has a regular rate of pay.");
        break;
    case Automatic:
    case ManualEntry:
        if (!IsValidDate(in.PayDate))
            return QStringLiteral("No pay period is active: set one up with the period command.");
        break;
    case Cancel:
    case Posting:
        if (counts.Processed == 0)
            return QStringLiteral("No payroll has been processed.");
        break;
    case CloseMonth:
    case CloseQuarter:
        if (!in.PayrollPosted)
            return QStringLiteral("A processed payroll is waiting to be posted: post or cancel "
                                  "it first.");
        if (counts.WithTotals[item == CloseMonth ? Mtd : Qtd] == 0)
            return item == CloseMonth
                       ? QStringLiteral("There are no month-to-date totals to close.")
                       : QStringLiteral("There are no quarter-to-date totals to close.");
        break;
    default:
        break;
    }
    return QStringLiteral("Payrolls are not processed in the sample client file or in the copies "
                          "kept in the backup and quarterly data folders.");
}

QString ExpressUnavailableReason(const TMenuInputs& in) {
    if (QString why = UnavailableReason(in, Express); !why.isEmpty())
        return why;
    // Once the pay period is set up and the payroll processed, the folder
    // and sample-file rules alone decide.
    TMenuInputs later = in;
    later.PayDate = QStringLiteral("01/01/2025");
    later.PayrollPosted = false;
    later.Counts.Processed = std::max(1, later.Counts.Processed);
    for (TMenuItem step : {Automatic, ManualEntry, Posting})
        if (QString why = UnavailableReason(later, step); !why.isEmpty())
            return why;
    return {};
}
