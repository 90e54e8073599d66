// The walk over every employee (RootRec, NextRec for each record, PopRec)
// runs under every long command, so it must stay close to the cost of simply
// reading the file. Target: a 250-employee file in under 5 ms, within three
// times a single read of the whole file.
#include "storage/TRecordSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecSize = 44920;
constexpr int kRecords = 250;
constexpr int64_t kFileSize = int64_t(kRecSize) * kRecords;

// One full employee file for every run, in a folder removed at exit.
const QString& employeeFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("BENCH.P25"));
        QByteArray bytes(kFileSize, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + i / kRecSize) & 0xFF);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }();
    return path;
}

void BM_WalkEveryEmployee(benchmark::State& state) {
    std::vector<uint8_t> working(kRecSize);
    TRecordSet rs;
    rs.setRecSize(kRecSize);
    rs.setFileName(employeeFile());
    rs.setFileShareMode(smShareDenyWrite);
    rs.OnAfterRead = [&working](TRecordSet& s) {
        std::memcpy(working.data(), s.RecordBuffer(), kRecSize);
    };
    int visited = 0;
    for (auto _ : state) {
        rs.OpenRecSet();
        if (!rs.Active()) {
            state.SkipWithError("the employee file did not open");
            break;
        }
        rs.RootRec();
        const int count = rs.RecordCount();
        for (int i = 0; i < count; ++i)
            rs.NextRec();
        rs.PopRec();
        rs.CloseRecSet();
        visited = count;
        benchmark::DoNotOptimize(working.data());
        benchmark::ClobberMemory();
    }
    state.counters["records"] = visited;
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}
BENCHMARK(BM_WalkEveryEmployee)->Unit(benchmark::kMillisecond);

// The floor: the same bytes in one read call into a buffer that is already
// mapped, so only the copy out of the page cache is measured.
void BM_ReadWholeFileOnce(benchmark::State& state) {
    std::vector<char> all(size_t(kFileSize) + 1, 1);
    const QByteArray path = QFile::encodeName(employeeFile());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = fd < 0 ? -1 : ::read(fd, all.data(), all.size());
        if (fd >= 0)
            ::close(fd);
        if (got != kFileSize) {
            state.SkipWithError("the employee file could not be read");
            break;
        }
        benchmark::DoNotOptimize(all.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}
BENCHMARK(BM_ReadWholeFileOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
