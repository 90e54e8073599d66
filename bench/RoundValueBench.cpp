#include "common/Rounding.h"

#include <benchmark/benchmark.h>

// The payroll calculation rounds every intermediate amount, thousands of times
// per pay run.
static void BM_RoundValueCents(benchmark::State& state) {
    double value = 1234.56789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundValue(value, 2));
        value += 0.01;
    }
}
BENCHMARK(BM_RoundValueCents);

BENCHMARK_MAIN();
