#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info), using ccache
# from a folder outside the clone so repeated clean builds stay quick.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the clone, so another clone or worktree of the same code
# reuses the cache instead of compiling everything again.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
build_dir="${BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
# A header added to a ui/ folder after the first configure is not always seen
# by moc in an existing build folder; start moc afresh when that list changes.
headers=$(ls src/*/ui/*.h 2>/dev/null | sort | md5sum)
if [ "$(cat "$build_dir/.ui-headers" 2>/dev/null)" != "$headers" ]; then
  rm -rf "$build_dir/src/tallyra_ui_autogen"
  echo "$headers" > "$build_dir/.ui-headers"
fi
cmake --build "$build_dir" -j "$(nproc)"
