#!/usr/bin/env bash
# Makes sure the sample client file (a made-up employer with six employees)
# exists in the user's data folder
# (creating it with tallyra-cli once) and prints its path.
set -euo pipefail
bin="$1"
name="Sample Company"
if ! out=$("$bin/tallyra-cli" new "$name" --demo 2>&1); then
  case "$out" in
    *"File already exists!"*) ;;
    *) echo "$out" >&2; exit 1 ;;
  esac
fi
docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
p25="$docs/Tallyra/2025/Data/$name.P25"
[ -f "$p25" ] || p25=$(find "$HOME" -path "*Tallyra/2025/Data/$name.P25" -print -quit)
echo "$p25"
