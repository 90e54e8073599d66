// The payroll register of a 250-employee client with 26 saved pay periods:
// building its rows and pages from the pay history and writing the PDF.
// Target: under 1 s.
#include "SamplePayroll.h"
#include "model/TCompanyRec.h"
#include "reports/HistoryReports.h"
#include "reports/TPageList.h"
#include "reports/render/PageRender.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEmployees = 250;
constexpr int kPeriods = 26;

struct Fixture {
    QTemporaryDir dir;

    Fixture() {
        Settings().InitFolders(dir.path());
        const QString p25 = dir.filePath(QStringLiteral("BENCH.P25"));
        TSampleOptions o;
        o.Employees = kEmployees;
        WriteSamplePayroll(DataModule(), p25, o);
        TFrmDataModule& dm = DataModule();
        dm.OpenClientFile(p25);
        // Every employee's current pay saved as each of 26 biweekly periods.
        TCompanyRec& co = dm.Company;
        for (int k = 1; k <= kPeriods; ++k) {
            co.set(Co::PPPDateFrom[k], QStringLiteral("01/01/2025"));
            co.set(Co::PPPDateTo[k], QStringLiteral("01/14/2025"));
            co.set(Co::PPPPayDate[k], QStringLiteral("01/17/2025"));
        }
        co.set(Co::PPPCount, kPeriods);
        dm.RSCompany.PostRec();
        dm.RSEmployee.RootRec();
        for (int i = 0; i < kEmployees; ++i) {
            dm.RSEmployee.NextRec();
            TEmployeeRec& e = dm.Employee;
            for (int k = 1; k <= kPeriods; ++k) {
                for (int g = 0; g < AccumField::HistoryGroups; ++g)
                    e.set(AccumField{g}.history(k), e.get(AccumField{g}.cur()));
                e.set(Emp::PPPCheckNumber[k], 1000 + k * kEmployees + i);
            }
            dm.RSEmployee.PostRec();
        }
        dm.RSEmployee.PopRec();
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_RegisterToPdf(benchmark::State& state) {
    Fixture& f = Shared();
    TFrmDataModule& dm = DataModule();
    THistoryRequest request;
    request.Report = THistoryReport::Register;
    request.From = 1;
    request.To = kPeriods;
    const QString pdf = f.dir.filePath(QStringLiteral("register.pdf"));
    std::size_t pages = 0;
    for (auto _ : state) {
        TPageList list;
        PrintHistoryReport(dm, BuildHistoryReport(dm, request), request, list);
        RenderPdf(list, pdf);
        pages = list.Pages.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_RegisterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows and pages alone, to tell the report's share from the PDF writer's.
void BM_RegisterPages(benchmark::State& state) {
    Shared();
    TFrmDataModule& dm = DataModule();
    THistoryRequest request;
    request.Report = THistoryReport::Register;
    request.From = 1;
    request.To = kPeriods;
    for (auto _ : state) {
        TPageList list;
        PrintHistoryReport(dm, BuildHistoryReport(dm, request), request, list);
        benchmark::DoNotOptimize(list.Pages.size());
    }
}
BENCHMARK(BM_RegisterPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DataModule().CloseClientFile();
    return 0;
}
