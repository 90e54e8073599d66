// The quarterly return of a 250-employee client: filling Form 941 from the
// client file (targets: under 5 ms), the tax liabilities over 26 saved pay
// periods (under 10 ms) and drawing all Form 941 pages to PDF (under 300 ms).
#include "SamplePayroll.h"
#include "common/DateText.h"
#include "forms/Form941.h"
#include "forms/TaxLiabilities.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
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
constexpr int kPeriods = 26;

// The sample payroll, posted for a year of biweekly periods: every employee
// has quarter-to-date totals and a pay history of 26 periods.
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
        TFrmDataModule& dm = DataModule();
        dm.OpenClientFile(p25);
        TCompanyRec& co = dm.Company;
        QString from = QStringLiteral("12/29/2024");
        for (int k = 1; k <= kPeriods; ++k) {
            co.set(Co::PPPDateFrom[k], from);
            co.set(Co::PPPDateTo[k], AddDays(from, 13));
            co.set(Co::PPPPayDate[k], AddDays(from, 19));
            from = AddDays(from, 14);
        }
        co.set(Co::PPPCount, kPeriods);
        co.set(Co::CurrentQuarter, 4);
        co.set(Co::PayrollPosted, true);
        dm.RSCompany.PostRec();
        dm.RSEmployee.RootRec();
        for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
            dm.RSEmployee.NextRec();
            TEmployeeRec& e = dm.Employee;
            for (int g = 0; g < AccumField::HistoryGroups; ++g) {
                const AccumField a{g};
                e.set(a.qtd(), e.get(a.ytd()) / 2);
                for (int k = 1; k <= kPeriods; ++k)
                    e.set(a.history(k), e.get(a.cur()));
            }
            dm.RSEmployee.PostRec();
        }
        dm.RSEmployee.PopRec();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Fill941_250(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Open941(DataModule()));
}
BENCHMARK(BM_Fill941_250)->Unit(benchmark::kMillisecond);

void BM_TaxLiabilities26Periods250(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTaxLiabilities(DataModule(), {1, kPeriods}));
}
BENCHMARK(BM_TaxLiabilities26Periods250)->Unit(benchmark::kMillisecond);

void BM_Form941PagesToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString pdf = f.dir.filePath(QStringLiteral("941.pdf"));
    const TForm941 form = Open941(DataModule()).Form;
    for (auto _ : state) {
        TPageList pages;
        PrintForm941(pages, form, DataModule().Company, Settings().Preparer, TFormPrint{}, 0);
        RenderPdf(pages, pdf);
    }
}
BENCHMARK(BM_Form941PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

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
