// Automatic processing and posting of a 250-employee client file on the
// shipped tax tables, beside the time to copy the client file once, which is
// the yardstick for posting (its backup copy is part of it).
#include "common/FileCopy.h"
#include "common/StateTable.h"
#include "model/TFederalTable.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayPeriod.h"
#include "processing/Posting.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEmployees = 250;

// The client file before processing (ACME) and after it (PROCESSED), kept
// aside so that each iteration starts from the same bytes.
struct Fixture {
    QTemporaryDir dir;
    TAppSettings settings;

    QString file(const QString& name) const { return dir.filePath(name); }

    Fixture() {
        settings.InitFolders(dir.path());
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        LoadFederalTable(bin + QStringLiteral("TALLYRA.FTT"), FederalTable());
        for (const char* table : {"TALLYRA.ST", "TALLYRA.CIT"})
            QFile::copy(bin + QLatin1String(table), file(QLatin1String(table)));

        TFrmDataModule dm(settings);
        dm.Company.clear();
        dm.Employee.clear();
        dm.OpenClientFile(file(QStringLiteral("ACME.P25")));
        static const char* States[] = {"PA", "NJ", "NY", "CA", "IL", "OH", "GA", "MI", "TX"};
        for (int n = 1; n <= kEmployees; ++n) {
            if (n > 1)
                dm.RSEmployee.NewRec();
            TEmployeeRec& e = dm.Employee;
            const QString state = QString::fromLatin1(States[n % 9]);
            e.set(Emp::EmployeeNum, n);
            e.set(Emp::FullName, QStringLiteral("Employee %1").arg(n));
            e.set(Emp::DateHired, QStringLiteral("01/01/2020"));
            e.set(Emp::Frequency, std::uint8_t(1 + n % 4));
            e.set(Emp::Married, n % 3 == 0);
            e.set(Emp::WorkState, state);
            e.set(Emp::WorkStateIndex, StateIndex(state) + 1);
            e.set(Emp::RegularRate, 15.0 + n / 10.0);
            e.set(Emp::StdRegTime, 40.0);
            e.set(Emp::OverTimeRate, 22.5 + n / 10.0);
            e.set(Emp::StdOverTime, double(n % 5));
            e.set(Emp::Plan401kPct, double(n % 8));
            e.set(Emp::FW4Process, n % 2 == 0);
            e.set(Emp::RHealthIns, 25.0);
            dm.RSEmployee.PostRec();
        }
        ApplyPayPeriod(dm.Company, {QStringLiteral("01/06/2025"), QStringLiteral("01/12/2025"),
                                    QStringLiteral("01/17/2025"), QStringLiteral("1001"), 0});
        dm.RSCompany.PostRec();
        dm.CloseClientFile();
        save(QStringLiteral("ACME"), QStringLiteral("UNPROCESSED"));

        dm.OpenClientFile(file(QStringLiteral("ACME.P25")));
        ProcessAutomatic(dm);
        dm.CloseClientFile();
        save(QStringLiteral("ACME"), QStringLiteral("PROCESSED"));
    }

    void save(const QString& from, const QString& to) const {
        for (const char* ext : {".P25", ".C25"})
            CopyFileChecked(file(from + QLatin1String(ext)), file(to + QLatin1String(ext)), false);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_AutomaticProcessing(benchmark::State& state) {
    Fixture& f = fixture();
    TFrmDataModule dm(f.settings);
    for (auto _ : state) {
        state.PauseTiming();
        f.save(QStringLiteral("UNPROCESSED"), QStringLiteral("ACME"));
        dm.OpenClientFile(f.file(QStringLiteral("ACME.P25")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(ProcessAutomatic(dm));
        state.PauseTiming();
        dm.CloseClientFile();
        state.ResumeTiming();
    }
    state.counters["per_employee"] = benchmark::Counter(
        kEmployees, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutomaticProcessing)->Unit(benchmark::kMillisecond);

// Posting includes its backup copy of the client file and the closing
// flush of the changed employee file.
void BM_PostPayroll(benchmark::State& state) {
    Fixture& f = fixture();
    TFrmDataModule dm(f.settings);
    for (auto _ : state) {
        state.PauseTiming();
        f.save(QStringLiteral("PROCESSED"), QStringLiteral("ACME"));
        dm.OpenClientFile(f.file(QStringLiteral("ACME.P25")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(PostPayroll(dm, f.settings));
        dm.CloseClientFile();
    }
}
BENCHMARK(BM_PostPayroll)->Unit(benchmark::kMillisecond);

void BM_CopyClientFileOnce(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        f.save(QStringLiteral("PROCESSED"), QStringLiteral("COPY"));
}
BENCHMARK(BM_CopyClientFileOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
