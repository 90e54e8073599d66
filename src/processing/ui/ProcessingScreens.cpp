// The payroll processing commands of the main window and the pictures of
// their screens in the screenshot mode.
#include "common/DateText.h"
#include "common/Rounding.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/ProcessingCommands.h"
#include "processing/ui/TFrmOtherPeriods.h"
#include "processing/ui/TFrmPayPeriod.h"
#include "processing/ui/TFrmPostPayrollDlg.h"
#include "processing/ui/TFrmPriorPeriods.h"
#include "processing/ui/TFrmPriorSummary.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

namespace {

const QString SampleCompany = QStringLiteral("Harbor Lane Bakery, LLC");

// The screenshot mode's sample client gets three posted biweekly payrolls,
// so that the history windows show figures. An operator's file is never
// changed.
void FillSampleHistory(TFrmDataModule& dm) {
    TCompanyRec& co = dm.Company;
    if (co.get(Co::PPPCount) != 0 || co.get(Co::Name) != SampleCompany)
        return;
    const int periods = 3;
    QString from = QStringLiteral("12/22/2024");
    for (int k = 1; k <= periods; ++k) {
        const QString to = AddDays(from, 13);
        co.set(Co::PPPDateFrom[k], from);
        co.set(Co::PPPDateTo[k], to);
        co.set(Co::PPPPayDate[k], AddDays(to, 5));
        from = AddDays(to, 1);
    }
    co.set(Co::PPPCount, periods);
    co.set(Co::PayDateFrom, from);
    co.set(Co::PayDateTo, AddDays(from, 13));
    co.set(Co::StartChkNum, 1031);
    co.set(Co::ProcessFrequency, std::uint8_t(2));
    dm.RSCompany.PostRec();

    TRecordSet& rs = dm.RSEmployee;
    rs.PostRec();
    rs.RootRec();
    int check = 1001;
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        TEmployeeRec& e = dm.Employee;
        const double rate = e.get(Emp::RegularRate);
        for (int k = 1; k <= periods; ++k) {
            const double wages = RoundValue(80 * rate, 2);
            const double overtime = k == 2 ? RoundValue(3 * 1.5 * rate, 2) : 0.0;
            const double gross = wages + overtime;
            const double fica = RoundValue(gross * 0.062, 2);
            const double medicare = RoundValue(gross * 0.0145, 2);
            const double federal = RoundValue(gross * 0.1, 0);
            const double state = RoundValue(gross * 0.035, 2);
            const double deductions = fica + medicare + federal + state;
            const double futa = RoundValue(gross * 0.006, 2);
            e.set(Emp::PPPCheckNumber[k], check + (k - 1) * 10);
            e.set(Emp::Wages.history(k), wages);
            e.set(Emp::OverTimePay.history(k), overtime);
            e.set(Emp::FICATax.history(k), fica);
            e.set(Emp::MedicareTax.history(k), medicare);
            e.set(Emp::FederalTax.history(k), federal);
            e.set(Emp::StateTax.history(k), state);
            e.set(Emp::FICALib.history(k), fica);
            e.set(Emp::MedicareLib.history(k), medicare);
            e.set(Emp::FUTALib.history(k), futa);
            e.set(Emp::HoursPaid.history(k), 80.0);
            e.set(Emp::OverTimePaid.history(k), k == 2 ? 3.0 : 0.0);
            for (AccumField earnings : {Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings,
                                        Emp::FUTAEarnings, Emp::StateEarning})
                e.set(earnings.history(k), gross);
            e.set(Emp::GrossWages.history(k), gross);
            e.set(Emp::TotalDeduct.history(k), deductions);
            e.set(Emp::NetPay.history(k), gross - deductions);
            e.set(Emp::TotalLib.history(k), fica + medicare + futa);
        }
        ++check;
        rs.PostRec();
    }
    rs.PopRec();
}

template <typename Window> std::unique_ptr<QWidget> HistoryShot(QWidget* main) {
    FillSampleHistory(DataModule());
    DataModule().RSEmployee.FirstRec();
    PriorPeriodChoice().PPPIndex = DataModule().Company.get(Co::PPPCount);
    auto window = std::make_unique<Window>(DataModule(), Settings(), main);
    window->setMinimumSize(window->sizeHint());
    return window;
}

} // namespace

void RegisterProcessingScreens(TScreens& screens) {
    const auto bind = [&screens](TCommand command,
                                 void (*run)(TFrmDataModule&, TAppSettings&, QWidget*)) {
        screens.Register(command, [run](QWidget* main) { run(DataModule(), Settings(), main); });
    };
    bind(TCommand::PayPeriod, &RunPayPeriodCommand);
    bind(TCommand::Automatic, &RunAutomaticCommand);
    bind(TCommand::Express, &RunExpressCommand);
    bind(TCommand::Cancel, &RunCancelCommand);
    bind(TCommand::Posting, &RunPostingCommand);
    bind(TCommand::CloseMonth, &RunCloseMonthCommand);
    bind(TCommand::CloseQuarter, &RunCloseQuarterCommand);
    bind(TCommand::PriorPeriods, &ShowPriorPayrollPeriods);

    screens.RegisterScreenshot({QStringLiteral("PayPeriod.png"), true, [](QWidget* main) {
                                    FillSampleHistory(DataModule());
                                    return std::unique_ptr<QWidget>(
                                        new TFrmPayPeriod(DataModule(), Settings(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("PostPayroll.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmPostPayrollDlg(Settings(), main));
                                }});
    screens.RegisterScreenshot(
        {QStringLiteral("PriorPeriods.png"), true, &HistoryShot<TFrmPriorPeriods>});
    screens.RegisterScreenshot(
        {QStringLiteral("PriorPeriodsSummary.png"), true, &HistoryShot<TFrmPriorSummary>});
    screens.RegisterScreenshot(
        {QStringLiteral("OtherPeriods.png"), true, &HistoryShot<TFrmOtherPeriods>});
}
