// The print pipeline's screens: the earnings statements of the Standard
// report command, Saved Reports, and their pictures in the screenshot mode.
#include "checks/RptPrintChecks.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "processing/PayrollState.h"
#include "processing/ui/ProcessingCommands.h"
#include "reports/HistoryReports.h"
#include "reports/RptEarnStmt.h"
#include "reports/TPageList.h"
#include "reports/ui/PayDateLists.h"
#include "reports/ui/TFrmCopyChoice.h"
#include "reports/ui/TFrmCustomPayRpt.h"
#include "reports/ui/TFrmIndEmpPayRpt.h"
#include "reports/ui/TFrmPreview.h"
#include "reports/ui/TFrmPriorPayDatesRpt.h"
#include "reports/ui/TFrmReconcileRpt.h"
#include "reports/ui/TFrmReportSetup.h"
#include "reports/ui/TFrmReportStatus.h"
#include "reports/ui/TFrmReports.h"
#include "reports/ui/TFrmStatementType.h"
#include "reports/ui/TReportSystem.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

namespace {

void RunEarningsStatements(QWidget* main) {
    TFrmDataModule& dm = DataModule();
    TFrmStatementType type(dm.Company.get(Co::GenerateChk), main);
    if (type.exec() != QDialog::Accepted)
        return;
    const TStatementLayout layout = type.Layout();
    bool middle = false;
    if (layout == TStatementLayout::Standard && CountProcessed(dm) == 1)
        middle = ShowMessageBox(QStringLiteral("Would you like to start printing the report in "
                                               "the middle of the page?"),
                                QString(),
                                MsgStyle{MsgButtons::YesNo, MsgIcon::Question, MsgResult::No}) ==
                 MsgResult::Yes;
    TReportSystem(EarningsStatementTitle, EarningsStatementTitle)
        .Execute(main, [&](TPageList& pages) {
            PrintEarningsStatements(dm, pages, layout, middle);
            return true;
        });
}

// Saved Reports: a preview whose page tells the operator to open a snapshot.
void RunSavedReports(QWidget* main) {
    TReportSystem saved(QStringLiteral("Saved Reports"), QStringLiteral("Saved Reports"));
    saved.ShowSetup = false;
    saved.Execute(main, SavedReportsPage());
}

template <class Window> void RunHistoryWindow(QWidget* main) {
    Window window(DataModule(), main);
    RunModal(window);
}

} // namespace

void RegisterReportScreens(TScreens& screens) {
    screens.Register(TCommand::PrintRegister, RunHistoryWindow<TFrmReconcileRpt>);
    screens.Register(TCommand::PrintCustomPeriod, RunHistoryWindow<TFrmCustomPayRpt>);
    screens.Register(TCommand::PrintPriorEarnings, RunHistoryWindow<TFrmPriorPayDatesRpt>);
    screens.Register(TCommand::PrintIndividual, RunHistoryWindow<TFrmIndEmpPayRpt>);
    // The labels print at once, without a window of their own.
    screens.Register(TCommand::PrintLabels, [](QWidget* main) {
        THistoryRequest labels;
        labels.Report = THistoryReport::Labels;
        RunHistoryReport(main, labels);
    });
    screens.Register(TCommand::ReportStandard, RunEarningsStatements);
    screens.Register(TCommand::PrintSavedReports, RunSavedReports);
    // The thirteen reports of the report date/period window, by kind.
    const std::pair<TCommand, int> payrollReports[] = {{TCommand::PrintRoster, 0},
                                                       {TCommand::ReportJournal, 1},
                                                       {TCommand::PrintMtdDetailed, 2},
                                                       {TCommand::PrintMtdJournal, 3},
                                                       {TCommand::PrintQtdDetailed, 4},
                                                       {TCommand::PrintQtdJournal, 5},
                                                       {TCommand::PrintYtdDetailed, 6},
                                                       {TCommand::PrintYtdJournal, 7},
                                                       {TCommand::PrintStateUnemployment, 8},
                                                       {TCommand::ReportDepartmental, 9},
                                                       {TCommand::PrintMtdDepartment, 10},
                                                       {TCommand::PrintQtdDepartment, 11},
                                                       {TCommand::PrintYtdDepartment, 12}};
    for (const auto& [command, kind] : payrollReports)
        screens.Register(command, [kind = kind](QWidget* main) { RunPayrollReport(kind, main); });
    screens.RegisterScreenshot({QStringLiteral("Reports.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmReports(DataModule(), 4, main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("PayrollRegister.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmReconcileRpt(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("CustomPeriod.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmCustomPayRpt(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("PriorStatements.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmPriorPayDatesRpt(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("IndividualReports.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmIndEmpPayRpt(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("SavedReports.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmPreview(
                                        SavedReportsPage(), TFrmPreview::Options(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("StatementType.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmStatementType(false, main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("ReportSetup.png"), false, [](QWidget* main) {
                                    TReportSystem report(CheckReportTitle,
                                                         QStringLiteral("Payroll Check"));
                                    return std::unique_ptr<QWidget>(
                                        new TFrmReportSetup(report, report.InitialSetup(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("ReportStatus.png"), false, [](QWidget* main) {
                                    auto status = std::make_unique<TFrmReportStatus>(
                                        QStringLiteral("Payroll Check Status"), main);
                                    status->SetStatus(QStringLiteral("Printing page 3 of 12"));
                                    return std::unique_ptr<QWidget>(std::move(status));
                                }});
    screens.RegisterScreenshot({QStringLiteral("CopyChoice.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmCopyChoice(QStringLiteral("Form 941"), true, main));
                                }});
}
