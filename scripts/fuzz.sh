#!/usr/bin/env bash
# Fuzzes the readers of outside bytes for a bounded time (not part of CI):
# builds every target of tests/fuzz/ as a libFuzzer program with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs
# each for SECONDS (default 180) on a working copy of its committed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Inputs that reach new code are kept in build-fuzz/corpus/TARGET/; an input
# that crashes is written to build-fuzz/crashes/TARGET/ and the script stops
# with an error. Once the fault is fixed, add the input to
# tests/fuzz/corpus/TARGET/ so that the corpus replay of ./test.sh keeps it
# fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(client_file tax_tables form_project snapshot settings transfer update_info)
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
build_dir="${FUZZ_BUILD_DIR:-build-fuzz}"
if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="-O1 -g" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DTALLYRA_FUZZ=ON \
    -DTALLYRA_BUILD_BENCH=OFF
fi
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
for t in "${targets[@]}"; do
  work="$build_dir/corpus/$t"
  crashes="$build_dir/crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== fuzzing $t for $seconds s"
  "$build_dir/bin/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$t"
done
