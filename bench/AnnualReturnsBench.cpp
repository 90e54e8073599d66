// Filling Forms 940 and 944 of a 250-employee client file with a year of
// biweekly pay history, as the screens and the form command do on opening:
// every employee record read through the data module. Target: under 5 ms
// each.
#include "common/DateText.h"
#include "common/StateTable.h"
#include "forms/Form940.h"
#include "forms/Form944.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEmployees = 250;
constexpr int kPeriods = 26;

struct Fixture {
    QTemporaryDir dir;
    TAppSettings settings;
    TFrmDataModule dm{settings};

    Fixture() {
        settings.InitFolders(dir.path());
        dm.Company.clear();
        dm.Employee.clear();
        dm.OpenClientFile(dir.filePath(QStringLiteral("ACME.P25")));
        dm.Company.set(Co::PPPCount, kPeriods);
        for (int k = 1; k <= kPeriods; ++k)
            dm.Company.set(Co::PPPPayDate[k], AddDays(QStringLiteral("01/10/2025"), 14 * (k - 1)));
        dm.RSCompany.PostRec();
        static const char* States[] = {"PA", "NJ", "NY", "CA", "IL", "OH", "GA", "MI", "TX"};
        for (int n = 1; n <= kEmployees; ++n) {
            if (n > 1)
                dm.RSEmployee.NewRec();
            TEmployeeRec& e = dm.Employee;
            const QString state = QString::fromLatin1(States[n % 9]);
            e.set(Emp::EmployeeNum, n);
            e.set(Emp::WorkState, state);
            e.set(Emp::WorkStateIndex, StateIndex(state) + 1);
            const double pay = 1200 + 10 * n;
            for (int k = 1; k <= kPeriods; ++k) {
                e.set(Emp::FederalTax.history(k), pay * 0.1);
                e.set(Emp::FICATax.history(k), pay * 0.062);
                e.set(Emp::FICALib.history(k), pay * 0.062);
                e.set(Emp::MedicareTax.history(k), pay * 0.0145);
                e.set(Emp::MedicareLib.history(k), pay * 0.0145);
            }
            const double year = pay * kPeriods;
            for (AccumField a :
                 {Emp::GrossWages, Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings})
                e.set(a.ytd(), year);
            e.set(Emp::FUTAEarnings.ytd(), 7000.0);
            e.set(Emp::FUTALib.ytd(), 42.0);
            e.set(Emp::Tips.ytd(), n % 5 == 0 ? 800.0 : 0.0);
            e.set(Emp::FederalTax.ytd(), year * 0.1);
            e.set(Emp::FICATax.ytd(), year * 0.062);
            e.set(Emp::FICALib.ytd(), year * 0.062);
            e.set(Emp::MedicareTax.ytd(), year * 0.0145);
            e.set(Emp::MedicareLib.ytd(), year * 0.0145);
            dm.RSEmployee.PostRec();
        }
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Fill940(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        TForm940 form = Form940FromCompany(f.dm.Company);
        FillForm940(form, f.dm);
        benchmark::DoNotOptimize(form.Amount[10]);
    }
}
BENCHMARK(BM_Fill940)->Unit(benchmark::kMillisecond);

void BM_Fill944(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        TForm944 form = Form944FromCompany(f.dm.Company);
        FillForm944(form, f.dm);
        benchmark::DoNotOptimize(form.TotalLib);
    }
}
BENCHMARK(BM_Fill944)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
