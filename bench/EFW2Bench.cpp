// Writing and self-checking the EFW2 file of a 250-employee client (target:
// under 50 ms).
#include "common/Rounding.h"
#include "efile/EFW2Check.h"
#include "efile/EFW2Process.h"
#include "model/TCompanyRec.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::vector<TEFW2Employee> Employees(int count) {
    std::vector<TEFW2Employee> list;
    for (int n = 1; n <= count; ++n) {
        TEFW2Employee e;
        TFormW2& w = e.W2;
        w.EmployeeNum = n;
        w.SSN = QStringLiteral("123-45-%1").arg(1000 + n);
        w.FirstName = QStringLiteral("Employee");
        w.LastName = QStringLiteral("Number%1").arg(n);
        w.Address = QStringLiteral("%1 Main St").arg(n);
        const double wages = 30000 + 100 * n;
        w.Box = {0,
                 wages,
                 wages * 0.1,
                 wages,
                 RoundValue(wages * 0.062, 2),
                 wages,
                 RoundValue(wages * 0.0145, 2)};
        w.Box12[0] = {QStringLiteral("D"), 1000};
        w.Box[8] = n % 10 == 0 ? 500 : 0;
        e.City = QStringLiteral("Erie");
        e.State = QStringLiteral("PA");
        e.ZipCode = QStringLiteral("16501");
        list.push_back(e);
    }
    return list;
}

void WriteAndCheck250(benchmark::State& state) {
    TCompanyRec co;
    co.clear();
    co.set(Co::Name, QStringLiteral("Bench Co"));
    co.set(Co::Address, QStringLiteral("1 Main St"));
    co.set(Co::City, QStringLiteral("Erie"));
    co.set(Co::State, QStringLiteral("PA"));
    co.set(Co::ZipCode, QStringLiteral("16501"));
    co.set(Co::FederalID, QStringLiteral("12-3456789"));
    TSubmitter s;
    s.EIN = QStringLiteral("98-7654321");
    s.UserID = QStringLiteral("ABCD1234");
    const std::vector<TEFW2Employee> employees = Employees(250);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH.txt"));
    for (auto _ : state) {
        const TEFW2Written w = WriteAndCheckEFW2(path, s, co, employees, TEFW2Run{});
        if (!w.Problems.empty())
            state.SkipWithError(w.Problems.front().Text().toStdString().c_str());
        benchmark::DoNotOptimize(w.Bytes.size());
    }
}
BENCHMARK(WriteAndCheck250)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
