// Opening a 250-employee client file through the data module (with its
// damaged-file check, the company, state and city files), walking every
// employee with RootRec/NextRec/PopRec and closing it again (which saves the
// working records). Compared with one read of the employee file's bytes.
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEmployees = 250;

struct Fixture {
    QTemporaryDir dir;
    TAppSettings settings;
    QString p25;

    Fixture() {
        settings.InitFolders(dir.path());
        p25 = dir.filePath(QStringLiteral("BENCH.P25"));
        TFrmDataModule dm(settings);
        dm.Company.clear();
        dm.Employee.clear();
        dm.OpenClientFile(p25);
        for (int n = 1; n <= kEmployees; ++n) {
            if (n > 1)
                dm.RSEmployee.NewRec();
            dm.Employee.set(Emp::EmployeeNum, n);
            dm.Employee.set(Emp::LastName, QStringLiteral("Employee %1").arg(n));
            dm.Employee.set(Emp::RegularRate, 20.0 + n / 100.0);
            dm.Employee.set(Emp::Wages.ytd(), 1000.0 * n);
            dm.RSEmployee.PostRec();
        }
        dm.CloseClientFile();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OpenWalkCloseClientFile(benchmark::State& state) {
    Fixture& f = fixture();
    TFrmDataModule dm(f.settings);
    double total = 0;
    for (auto _ : state) {
        dm.OpenClientFile(f.p25);
        dm.RSEmployee.RootRec();
        for (int i = 0, n = dm.RSEmployee.RecordCount(); i < n; ++i) {
            dm.RSEmployee.NextRec();
            total += dm.Employee.get(Emp::Wages.ytd());
        }
        dm.RSEmployee.PopRec();
        dm.CloseClientFile();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_OpenWalkCloseClientFile)->Unit(benchmark::kMillisecond);

void BM_ReadEmployeeFileOnce(benchmark::State& state) {
    Fixture& f = fixture();
    const QByteArray path = QFile::encodeName(f.p25);
    std::vector<char> buffer(std::size_t(kEmployees) * TEmployeeRec::Size);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_ReadEmployeeFileOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
