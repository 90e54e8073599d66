#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program: the windowed program
# with a sample client when a display exists, otherwise a headless demo.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
build_dir="${BUILD_DIR:-build}"
bin="$build_dir/bin"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -eq 0 ]; then
    set -- "$(bash scripts/sample.sh "$bin")"
  fi
  exec "$bin/tallyra" "$@"
fi

exec bash scripts/demo.sh "$bin"
