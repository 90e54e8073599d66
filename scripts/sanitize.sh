#!/usr/bin/env bash
# Builds the core library, its tests and the fuzz corpus replay with
# AddressSanitizer and UndefinedBehaviorSanitizer (-O1 -g) in a second build
# folder, build-asan/, and runs them; any sanitizer report fails the run.
# The windowed program and its tests are left out to keep CI short.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
build_dir="${SANITIZE_BUILD_DIR:-build-asan}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DTALLYRA_SANITIZE=ON -DTALLYRA_BUILD_BENCH=OFF
fi
cmake --build "$build_dir" -j "$(nproc)" --target core_tests fuzz_replay
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --test-dir "$build_dir" -L core --output-on-failure -j "$(nproc)"
