// All Forms W-2 employee copies of a 250-employee client file: filling the
// W-2s from the employee records, building the pages (one employee, four
// copies, to a page) and rendering them to a PDF file. Target: under 3 s.
#include "SamplePayroll.h"
#include "forms/FormW2.h"
#include "forms/FormW2Print.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "reports/render/PageRender.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEmployees = 250;

struct Fixture {
    QTemporaryDir dir;
    QString p25;

    Fixture() {
        Settings().InitFolders(dir.path());
        SetFormProjectFile(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/TAXFORMS.RAV"));
        p25 = dir.filePath(QStringLiteral("BENCH.P25"));
        TSampleOptions o;
        o.Employees = kEmployees;
        WriteSamplePayroll(DataModule(), p25, o);
        DataModule().OpenClientFile(p25);
        // The sample pays one period: its current amounts stand in for the
        // year, so that every employee gets a W-2.
        TFrmDataModule& dm = DataModule();
        TRecordSet& rs = dm.RSEmployee;
        rs.RootRec();
        for (int n = rs.RecordCount(); n > 0; --n) {
            rs.NextRec();
            for (int g = 0; g < AccumField::Groups; ++g)
                dm.Employee.set(AccumField{g}.ytd(), 26 * dm.Employee.get(AccumField{g}.cur()));
            rs.PostRec();
        }
        rs.PopRec();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_EmployeeW2CopiesToPdf250(benchmark::State& state) {
    Fixture& f = fixture();
    const QString pdf = f.dir.filePath(QStringLiteral("w2.pdf"));
    TFrmDataModule& dm = DataModule();
    for (auto _ : state) {
        const std::vector<TFormW2> printed = W2Employees(CollectW2(dm));
        TPageList pages;
        PrintW2Copies(pages, printed, dm.Company, TW2Copy::Employee, true);
        RenderPdf(pages, pdf);
        state.counters["pages"] = double(pages.Pages.size());
    }
}
BENCHMARK(BM_EmployeeW2CopiesToPdf250)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DataModule().CloseClientFile();
    return 0;
}
