#include "shell/TMenuState.h"

#include "common/DateText.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFileInfo>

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
