// Printing the checks of a 250-employee processed payroll on generated
// stock with stubs: building the page list from the client file, and
// building plus rendering it to a PDF file.
#include "SamplePayroll.h"
#include "checks/RptPrintChecks.h"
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
        o.Generated = true;
        WriteSamplePayroll(DataModule(), p25, o);
        DataModule().OpenClientFile(p25);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BuildChecks250(benchmark::State& state) {
    TFrmDataModule& dm = DataModule();
    fixture();
    for (auto _ : state) {
        TPageList pages;
        benchmark::DoNotOptimize(PrintChecks(dm, pages, false));
    }
}
BENCHMARK(BM_BuildChecks250)->Unit(benchmark::kMillisecond);

void BM_BuildAndRenderChecksToPdf250(benchmark::State& state) {
    Fixture& f = fixture();
    const QString pdf = f.dir.filePath(QStringLiteral("checks.pdf"));
    for (auto _ : state) {
        TPageList pages;
        PrintChecks(DataModule(), pages, false);
        RenderPdf(pages, pdf);
    }
}
BENCHMARK(BM_BuildAndRenderChecksToPdf250)->Unit(benchmark::kMillisecond)->Iterations(3);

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
