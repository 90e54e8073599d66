// The full calculation (six passes of the tax chain, with the state and city
// record moves) of every employee of a 250-employee client file, as automatic
// processing runs it: once over the working records alone, once walking the
// employee file as processing does. Counters give the time per employee.
#include "calc/Calculate.h"
#include "common/StateTable.h"
#include "model/TFederalTable.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

constexpr int kEmployees = 250;
constexpr int kCities = 6;

// A client whose employees spread over all states and a few cities, with
// retirement plans, both kinds of Form W-4, user items with calculation codes
// and recurring amounts.
struct Fixture {
    QTemporaryDir dir;
    TAppSettings settings;
    QString p25;
    std::vector<TEmployeeRec> employees;

    Fixture() {
        settings.InitFolders(dir.path());
        LoadFederalTable(QCoreApplication::applicationDirPath() + QStringLiteral("/TALLYRA.FTT"),
                         FederalTable());
        p25 = dir.filePath(QStringLiteral("BENCH.P25"));
        TFrmDataModule dm(settings);
        dm.Company.clear();
        dm.Employee.clear();
        dm.OpenClientFile(p25);
        dm.Company.set(Co::UserDeduct1, QStringLiteral("Union dues"));
        dm.Company.set(Co::UserLib1, QStringLiteral("Match"));
        for (int k = 1; k <= StateCount; ++k) {
            dm.Company.set(Co::UnempTaxRate[k], 2.7);
            dm.Company.set(Co::UnempMaxWage[k], 9000.0 + 100 * k);
            dm.RSState.setCurrentRecord(k);
            dm.RSState.GetRec();
            for (int row = 1; row <= 4; ++row) {
                dm.State.set(St::S_Over[row], 10000.0 * (row - 1));
                dm.State.set(St::S_ButNotOver[row], row < 4 ? 10000.0 * row : 999999999.0);
                dm.State.set(St::S_TaxAmount[row], 200.0 * (row - 1));
                dm.State.set(St::S_TaxRate[row], 2.0 + row);
                dm.State.set(St::M_Over[row], 20000.0 * (row - 1));
                dm.State.set(St::M_ButNotOver[row], row < 4 ? 20000.0 * row : 999999999.0);
                dm.State.set(St::M_TaxAmount[row], 400.0 * (row - 1));
                dm.State.set(St::M_TaxRate[row], 2.0 + row);
            }
            dm.State.set(St::WithValue, 1000.0);
            dm.State.set(St::UnempTaxRate, 0.1);
            dm.State.set(St::UnempMaxWage, 40000.0);
            dm.State.set(St::DisbTaxRate, 0.5);
            dm.State.set(St::DisbMaxWage, 160000.0);
            dm.RSState.PostRec();
        }
        for (int c = 2; c <= kCities; ++c) {
            dm.RSCity.NewRec();
            dm.City.set(Cty::CityName, QStringLiteral("CITY%1").arg(c));
            dm.City.set(Cty::S_ButNotOver[1], 999999999.0);
            dm.City.set(Cty::S_TaxRate[1], 1.0 + c / 4.0);
            dm.City.set(Cty::M_ButNotOver[1], 999999999.0);
            dm.City.set(Cty::M_TaxRate[1], 1.0 + c / 4.0);
            dm.RSCity.PostRec();
        }
        for (int n = 1; n <= kEmployees; ++n) {
            if (n > 1)
                dm.RSEmployee.NewRec();
            TEmployeeRec& e = dm.Employee;
            const int state = (n * 7) % StateCount;
            e.set(Emp::EmployeeNum, n);
            e.set(Emp::LastName, QStringLiteral("Employee %1").arg(n));
            e.set(Emp::DateOfBirth, QStringLiteral("03/15/%1").arg(1950 + n % 50));
            e.set(Emp::Frequency, std::uint8_t(1 + n % 4));
            e.set(Emp::Married, n % 3 == 0);
            e.set(Emp::HOH, n % 5 == 0);
            e.set(Emp::WorkState, StateCode(state));
            e.set(Emp::WorkStateIndex, state + 1);
            e.set(Emp::CityIndex, 1 + n % kCities);
            e.set(Emp::RegularRate, 15.0 + n / 10.0);
            e.set(Emp::RegularTime, 40.0);
            e.set(Emp::OverTimeRate, 22.5 + n / 10.0);
            e.set(Emp::OverTime, double(n % 6));
            e.set(Emp::Plan401kPct, double(n % 8));
            e.set(Emp::FW4Process, n % 2 == 0);
            e.set(Emp::FW4Box2c, n % 4 == 0);
            e.set(Emp::FedWithAllow, n % 3);
            e.set(Emp::StWithAllow, n % 3);
            e.set(Emp::GTLIAutoCalc, n % 10 == 0);
            e.set(Emp::GTLIFaceAmt, 100000.0);
            e.set(Emp::RHealthIns, 25.0);
            e.set(Emp::RUserDeduct1, 12.0);
            e.set(Emp::UserAction[6], std::uint8_t(3));
            e.set(Emp::UserAmount[6], 0.25);
            e.set(Emp::UserAction[11], std::uint8_t(5));
            e.set(Emp::UserAmount[11], 3.0);
            e.set(Emp::FICAEarnings.ytd(), 700.0 * n);
            e.set(Emp::MedEarnings.ytd(), 900.0 * n);
            e.set(Emp::FUTAEarnings.ytd(), std::min(7000.0, 100.0 * n));
            dm.RSEmployee.PostRec();
            employees.push_back(e);
        }
        dm.CloseClientFile();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void PerEmployee(benchmark::State& state) {
    state.counters["per_employee"] = benchmark::Counter(
        kEmployees, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CalculateAllEmployees(benchmark::State& state) {
    Fixture& f = fixture();
    TFrmDataModule dm(f.settings);
    dm.OpenClientFile(f.p25);
    double total = 0;
    for (auto _ : state) {
        // Each record takes its turn as the working employee without a copy.
        for (TEmployeeRec& e : f.employees) {
            std::swap(dm.Employee, e);
            CalculateAutomatic(dm);
            total += dm.Employee.get(Emp::NetPay.cur());
            std::swap(dm.Employee, e);
        }
    }
    benchmark::DoNotOptimize(total);
    PerEmployee(state);
    dm.CloseClientFile();
}
BENCHMARK(BM_CalculateAllEmployees)->Unit(benchmark::kMillisecond);

void BM_WalkAndCalculateClientFile(benchmark::State& state) {
    Fixture& f = fixture();
    TFrmDataModule dm(f.settings);
    dm.OpenClientFile(f.p25);
    double total = 0;
    for (auto _ : state) {
        dm.RSEmployee.RootRec();
        for (int i = 0, n = dm.RSEmployee.RecordCount(); i < n; ++i) {
            dm.RSEmployee.NextRec();
            CalculateAutomatic(dm);
            total += dm.Employee.get(Emp::NetPay.cur());
        }
        dm.RSEmployee.PopRec();
    }
    benchmark::DoNotOptimize(total);
    PerEmployee(state);
    dm.CloseClientFile();
}
BENCHMARK(BM_WalkAndCalculateClientFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
