#!/usr/bin/env bash
# The headless demo: creates a sample client file with tallyra-cli in the
# user's data folder (once) and prints what it holds.
set -euo pipefail
bin="$1"
name="Sample Company"
if ! out=$("$bin/tallyra-cli" new "$name" 2>&1); then
  case "$out" in
    *"File already exists!"*) ;;
    *) echo "$out" >&2; exit 1 ;;
  esac
else
  echo "$out"
fi
docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
p25="$docs/Tallyra/2025/Data/$name.P25"
[ -f "$p25" ] || p25=$(find "$HOME" -path "*Tallyra/2025/Data/$name.P25" -print -quit)
echo
"$bin/tallyra-cli" info "$p25"
echo
echo "The sample client file is $p25"
