#pragma once

#include "processing/PayrollState.h"

#include <QString>

#include <bitset>

class TAppSettings;
class TFrmDataModule;

// Everything the enabling of the main window's commands depends on.
struct TMenuInputs {
    bool FileOpen = false;
    QString PayDate;
    bool PayrollPosted = true;
    int PPPCount = 0;
    TPayrollCounts Counts;
    QString ClientFileName, TemplateFileName, BackupFolder, QuarterlyDataFolder;
};

TMenuInputs MenuInputsFrom(TFrmDataModule& dm, const TAppSettings& settings);

// Menu items and tool bar buttons whose enabling changes with the open file
// and its payroll state. Buttons are separate from their menu items because
// the folder rules treat some of them differently.
enum class TMenuItem {
    SaveAs,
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
    PrintIndividual,
    Count
};

class TMenuState {
public:
    bool operator[](TMenuItem item) const { return m_on[std::size_t(item)]; }
    void set(TMenuItem item, bool on) { m_on[std::size_t(item)] = on; }
    void set(std::initializer_list<TMenuItem> items, bool on) {
        for (TMenuItem i : items)
            set(i, on);
    }

private:
    std::bitset<std::size_t(TMenuItem::Count)> m_on;
};

// The client-file items only: every item on or off together.
TMenuState FileMenuState(bool open);
// The items of the open-file switch refined by the payroll state and the
// folder the file lies in; the same as FileMenuState(false) without a file.
TMenuState ProcessingMenuState(const TMenuInputs& in);

// Why a processing command is greyed out in this state, in words for the
// operator; empty when it is available.
QString UnavailableReason(const TMenuInputs& in, TMenuItem item);

// Why Express cannot run here: the reason of the first of its steps (pay
// period, automatic processing, manual entry, posting) that would be refused
// once the steps before it have done their part; empty when all can run.
QString ExpressUnavailableReason(const TMenuInputs& in);

// Whether two paths name the same folder or file, ignoring letter case as the
// folder rules do.
bool SamePath(const QString& a, const QString& b);
