// The quarterly return's screens in the main window (Tax Forms menu and task
// list: Form 941 and Schedule B; Processing menu: the tax liabilities) and
// their pictures in the screenshot mode.
#include "common/DateText.h"
#include "common/Rounding.h"
#include "forms/ui/TFrm941.h"
#include "forms/ui/TFrmScheduleB.h"
#include "forms/ui/TFrmTaxLiability.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <algorithm>

namespace {

const QString SampleCompany = QStringLiteral("Harbor Lane Bakery, LLC");

// The screenshot mode's sample client gets a posted first quarter: six
// biweekly payrolls in the pay history, the quarter's totals and the
// liabilities by pay date, so that the returns show figures. An operator's
// file, or a sample that has them already, is left alone.
void FillSampleQuarter(TFrmDataModule& dm) {
    TCompanyRec& co = dm.Company;
    if (co.get(Co::Name) != SampleCompany || co.get(Co::CurrentQuarter) != 0)
        return;
    const bool history = co.get(Co::PPPCount) == 0;
    const int periods = 6;
    QString from = QStringLiteral("12/29/2024");
    for (int k = 1; k <= periods && history; ++k) {
        const QString to = AddDays(from, 13);
        co.set(Co::PPPDateFrom[k], from);
        co.set(Co::PPPDateTo[k], to);
        co.set(Co::PPPPayDate[k], AddDays(to, 6));
        from = AddDays(to, 1);
    }
    if (history)
        co.set(Co::PPPCount, periods);

    TRecordSet& rs = dm.RSEmployee;
    rs.PostRec();
    rs.RootRec();
    double perPeriod = 0;
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        TEmployeeRec& e = dm.Employee;
        const double gross = RoundValue(80 * std::max(e.get(Emp::RegularRate), 15.0), 2);
        const double fica = RoundValue(gross * 0.062, 2);
        const double medicare = RoundValue(gross * 0.0145, 2);
        const double federal = RoundValue(gross * 0.1, 0);
        const double state = RoundValue(gross * 0.0307, 2);
        const double futa = RoundValue(gross * 0.006, 2);
        for (int k = 1; k <= periods && history; ++k) {
            e.set(Emp::GrossWages.history(k), gross);
            e.set(Emp::FICATax.history(k), fica);
            e.set(Emp::FICALib.history(k), fica);
            e.set(Emp::MedicareTax.history(k), medicare);
            e.set(Emp::MedicareLib.history(k), medicare);
            e.set(Emp::FederalTax.history(k), federal);
            e.set(Emp::StateTax.history(k), state);
            e.set(Emp::FUTALib.history(k), futa);
        }
        for (AccumField a :
             {Emp::GrossWages, Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings})
            e.set(a.qtd(), periods * gross);
        e.set(Emp::FICATax.qtd(), periods * fica);
        e.set(Emp::FICALib.qtd(), periods * fica);
        e.set(Emp::MedicareTax.qtd(), periods * medicare);
        e.set(Emp::MedicareLib.qtd(), periods * medicare);
        e.set(Emp::FederalTax.qtd(), periods * federal);
        perPeriod += 2 * fica + 2 * medicare + federal;
        rs.PostRec();
    }
    rs.PopRec();
    // The pay dates of the six periods, by month of the quarter.
    const int days[][2] = {{1, 17}, {1, 31}, {2, 14}, {2, 28}, {3, 14}, {3, 28}};
    for (const auto& [month, day] : days)
        co.set(Co::TaxLibDay(month, day), perPeriod);
    double quarter = 0;
    for (int m = 1; m <= 3; ++m) {
        double total = 0;
        for (int d = 1; d <= 31; ++d)
            total += co.get(Co::TaxLibDay(m, d));
        co.set(Co::TaxLibMonth(m), total);
        quarter += total;
    }
    co.set(Co::TaxLibQtr, quarter);
    co.set(Co::CurrentQuarter, 1);
    co.set(Co::QuarterEndDate, QStringLiteral("03/31/2025"));
    co.set(Co::F941Amount[20], RoundValue(quarter - 250, 2));
    dm.RSCompany.PostRec();
}

template <typename Screen> std::unique_ptr<QWidget> Shot(QWidget* main) {
    FillSampleQuarter(DataModule());
    return std::make_unique<Screen>(DataModule(), main);
}

} // namespace

void RegisterForm941Screens(TScreens& screens) {
    screens.Register(TCommand::Form941, [](QWidget* main) {
        TFrm941 screen(DataModule(), Settings(), main);
        screen.exec();
    });
    screens.Register(TCommand::ScheduleB, [](QWidget* main) {
        TFrmScheduleB screen(DataModule(), main);
        screen.exec();
    });
    screens.Register(TCommand::TaxLiabilities, [](QWidget* main) {
        TFrmTaxLiability screen(DataModule(), main);
        screen.exec();
    });

    screens.RegisterScreenshot({QStringLiteral("Form941.png"), true, [](QWidget* main) {
                                    FillSampleQuarter(DataModule());
                                    return std::unique_ptr<QWidget>(
                                        new TFrm941(DataModule(), Settings(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("ScheduleB.png"), true, &Shot<TFrmScheduleB>});
    screens.RegisterScreenshot(
        {QStringLiteral("TaxLiabilities.png"), true, &Shot<TFrmTaxLiability>});
}
