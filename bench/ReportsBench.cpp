// The payroll reports of a 250-employee client whose totals hold 26 paid
// periods: building each report's rows and page list from the client file.
// Target: under 50 ms a report.
#include "SamplePayroll.h"
#include "common/StateTable.h"
#include "reports/PayrollReports.h"
#include "reports/TPageList.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCoreApplication>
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
        // A year of biweekly pay in every to-date slot, spread over five
        // departments.
        dm.RSEmployee.RootRec();
        for (int i = 0; i < kEmployees; ++i) {
            dm.RSEmployee.NextRec();
            TEmployeeRec& e = dm.Employee;
            for (int g = 0; g < AccumField::Groups; ++g)
                for (int slot : {Mtd, Qtd, Ytd})
                    e.set(AccumField{g}.slot(slot),
                          e.get(AccumField{g}.cur()) * (slot == Ytd ? kPeriods : 2));
            e.set(Emp::Department, QStringLiteral("Department %1").arg(i % 5));
            dm.RSEmployee.PostRec();
        }
        dm.RSEmployee.PopRec();
    }
};

void BM_Report(benchmark::State& state) {
    static Fixture f;
    TFrmDataModule& dm = DataModule();
    TReportRequest request;
    request.Kind = int(state.range(0));
    request.Date = QStringLiteral("12/31/2025");
    request.StateNumber = StateIndex(QStringLiteral("NJ")) + 1;
    for (auto _ : state) {
        TPageList pages;
        PrintReport(BuildReport(dm, request), dm.Company, request, pages);
        benchmark::DoNotOptimize(pages.Pages.size());
    }
    state.SetLabel(ReportKind(request.Kind).ReportName.toStdString());
}
BENCHMARK(BM_Report)->DenseRange(0, ReportKindCount - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DataModule().CloseClientFile();
    return 0;
}
