#!/usr/bin/env bash
# The headless demo: makes the sample client file and prints what it holds.
set -euo pipefail
bin="$1"
p25=$(bash "$(dirname "$0")/sample.sh" "$bin")
"$bin/tallyra-cli" info "$p25"
echo
echo "The sample client file is $p25"
