#include "shell/TAppSettings.h"
#include "shell/TMenuState.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using enum TMenuItem;

const QString Data = QStringLiteral("/home/op/Documents/Tallyra/2025/Data/");

TMenuInputs OpenFile(const QString& payDate, bool posted, TPayrollCounts counts,
                     const QString& file = Data + QStringLiteral("ACME.P25")) {
    TMenuInputs in;
    in.FileOpen = true;
    in.PayDate = payDate;
    in.PayrollPosted = posted;
    in.Counts = counts;
    in.ClientFileName = file;
    in.TemplateFileName = Data + QStringLiteral("DAD UVEZAZI.P25");
    in.BackupFolder = Data + QStringLiteral("Backup/");
    in.QuarterlyDataFolder = Data + QStringLiteral("Quarterly_Data/");
    return in;
}

TPayrollCounts Counts(int withRate, int processed, int mtd = 0, int qtd = 0, int ytd = 0) {
    TPayrollCounts c;
    c.WithRate = withRate;
    c.Processed = processed;
    c.WithTotals[2] = mtd;
    c.WithTotals[3] = qtd;
    c.WithTotals[4] = ytd;
    return c;
}

struct ProcessingRow {
    const char* name;
    TMenuInputs in;
    std::vector<TMenuItem> on;
};

// The items the payroll state decides, menu and button each.
const std::initializer_list<TMenuItem> ProcessingItems = {
    Express,    PayPeriod,    Automatic,    ManualEntry,  Cancel,         ProcessingReports,
    Checks,     Posting,      CloseMonth,   CloseQuarter, TaxLiabilities, PriorPeriods,
    BtnExpress, BtnPayPeriod, BtnAutomatic, BtnManual,    BtnReports,     BtnChecks,
    BtnPost,    Restore,      BtnRestore,   Recurring,    EFW2Module};

class ProcessingMenuTest : public ::testing::TestWithParam<ProcessingRow> {};

TEST_P(ProcessingMenuTest, EnablesExactlyTheStatesCommands) {
    const TMenuState s = ProcessingMenuState(GetParam().in);
    for (TMenuItem item : ProcessingItems) {
        const bool expected =
            std::find(GetParam().on.begin(), GetParam().on.end(), item) != GetParam().on.end();
        EXPECT_EQ(s[item], expected) << "item " << int(item);
    }
}

const QString Valid = QStringLiteral("01/10/2025");

INSTANTIATE_TEST_SUITE_P(
    States, ProcessingMenuTest,
    ::testing::Values(
        ProcessingRow{"NoActivePayPeriod",
                      OpenFile(QString(), true, Counts(2, 0)),
                      {Express, PayPeriod, BtnExpress, BtnPayPeriod, Restore, BtnRestore, Recurring,
                       EFW2Module}},
        ProcessingRow{"PostedButNobodyHasARate",
                      OpenFile(QString(), true, Counts(0, 0)),
                      {Restore, BtnRestore, Recurring, EFW2Module}},
        ProcessingRow{"PayPeriodActiveNothingProcessed",
                      OpenFile(Valid, true, Counts(2, 0)),
                      {Express, PayPeriod, BtnExpress, BtnPayPeriod, Automatic, ManualEntry,
                       BtnAutomatic, BtnManual, Restore, BtnRestore, Recurring, EFW2Module}},
        ProcessingRow{"PayrollProcessedClosesNothing",
                      OpenFile(Valid, false, Counts(2, 1, 2, 2, 2)),
                      {Automatic, ManualEntry, BtnAutomatic, BtnManual, Cancel, ProcessingReports,
                       Checks, Posting, BtnReports, BtnChecks, BtnPost, Restore, BtnRestore,
                       Recurring, EFW2Module}},
        ProcessingRow{"PostedWithTotalsClosesMonthAndQuarter",
                      [] {
                          TMenuInputs in = OpenFile(QString(), true, Counts(2, 0, 1, 1, 1));
                          in.PPPCount = 3;
                          return in;
                      }(),
                      {Express, PayPeriod, BtnExpress, BtnPayPeriod, CloseMonth, CloseQuarter,
                       TaxLiabilities, PriorPeriods, Restore, BtnRestore, Recurring, EFW2Module}},
        ProcessingRow{
            "BackupCopyIsViewedNotProcessed",
            OpenFile(Valid, false, Counts(2, 1, 1, 1, 1), Data + QStringLiteral("Backup/ACME.P25")),
            {ProcessingReports, Checks, BtnReports, BtnChecks}},
        ProcessingRow{"QuarterlyCopyStartsNoPayroll",
                      OpenFile(Valid, true, Counts(2, 0, 1, 1, 1),
                               Data + QStringLiteral("quarterly_data/ACME.P25")),
                      {Automatic, ManualEntry, BtnManual}},
        ProcessingRow{
            "TemplateIsNeverPosted",
            OpenFile(Valid, false, Counts(2, 1), Data + QStringLiteral("dad uvezazi.p25")),
            {ManualEntry, BtnManual, ProcessingReports, Checks, BtnReports, BtnChecks, Restore,
             BtnRestore, Recurring}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStateTest, WithoutAFileEverythingIsOffAndWithOneEverythingOn) {
    TMenuInputs closed;
    closed.PayDate = Valid;
    closed.Counts = Counts(5, 5, 5, 5, 5);
    const TMenuState off = ProcessingMenuState(closed);
    const TMenuState on = FileMenuState(true);
    for (int i = 0; i < int(TMenuItem::Count); ++i) {
        EXPECT_FALSE(off[TMenuItem(i)]) << i;
        EXPECT_TRUE(on[TMenuItem(i)]) << i;
    }
}

TEST(MenuStateTest, PrintItemsFollowTheTotalsPresent) {
    const struct {
        const char* name;
        TPayrollCounts counts;
        int ppp;
        std::vector<TMenuItem> on;
    } rows[] = {
        {"nothing", Counts(0, 0), 0, {}},
        {"rates only", Counts(1, 0), 0, {PrintRoster}},
        {"month", Counts(0, 0, 1), 0, {PrintMtdDetailed, PrintMtdJournal, PrintMtdDepartment}},
        {"quarter",
         Counts(0, 0, 0, 1),
         0,
         {PrintQtdDetailed, PrintQtdJournal, PrintQtdDepartment, PrintStateUnemployment}},
        {"year", Counts(0, 0, 0, 0, 1), 0, {PrintYtdDetailed, PrintYtdJournal, PrintYtdDepartment}},
        {"history",
         Counts(0, 0),
         1,
         {PrintCustomPeriod, PrintPriorEarnings, PrintRegister, PrintIndividual}},
    };
    for (const auto& row : rows) {
        TMenuInputs in = OpenFile(QString(), true, row.counts);
        in.PPPCount = row.ppp;
        const TMenuState s = ProcessingMenuState(in);
        for (int i = int(PrintRoster); i < int(TMenuItem::Count); ++i) {
            const bool expected =
                std::find(row.on.begin(), row.on.end(), TMenuItem(i)) != row.on.end();
            EXPECT_EQ(s[TMenuItem(i)], expected) << row.name << " item " << i;
        }
    }
}

TEST(MenuStateTest, CountsVisitEveryEmployeeAndKeepTheCurrentOne) {
    TempFolder program;
    TAppSettings settings;
    settings.InitFolders(program.path());
    ScriptedInterface ui;
    TFrmDataModule dm(settings);
    dm.Company.clear();
    dm.Employee.clear();
    ASSERT_TRUE(dm.OpenClientFile(program.file(QStringLiteral("COUNT.P25"))));
    // Employee 1: rate and year-to-date; 2: processed by net pay only and
    // month-to-date; 3: processed by third-party sick pay only.
    dm.Employee.set(Emp::RegularRate, 12.5);
    dm.Employee.set(Emp::GrossWages.ytd(), 100.0);
    dm.RSEmployee.PostRec();
    dm.RSEmployee.NewRec();
    dm.Employee.set(Emp::NetPay.cur(), 80.0);
    dm.Employee.set(Emp::GrossWages.mtd(), 90.0);
    dm.Employee.set(Emp::GrossWages.qtd(), 90.0);
    dm.RSEmployee.PostRec();
    dm.RSEmployee.NewRec();
    dm.Employee.set(Emp::TPSPGross.cur(), 15.0);
    dm.RSEmployee.PostRec();
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();

    const TPayrollCounts c = CountEmployees(dm);
    EXPECT_EQ(c.WithRate, 1);
    EXPECT_EQ(c.Processed, 2);
    EXPECT_EQ(c.WithTotals[2], 1);
    EXPECT_EQ(c.WithTotals[3], 1);
    EXPECT_EQ(c.WithTotals[4], 1);
    EXPECT_EQ(CountWithTotals(dm, 4), 1);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::NetPay.cur()), 80.0);

    dm.CloseClientFile();
    EXPECT_EQ(CountProcessed(dm), 0);
}

} // namespace
