#!/usr/bin/env bash
# The headless demo: a made-up employer pays its six employees every two
# weeks from January into April with tallyra-cli. Months and the first quarter
# are closed on the way; the April payroll is left processed, not posted, and
# its checks and earnings statements are written as PDF files beside the client
# file, whose summary is printed at the end.
set -euo pipefail
bin="$1"
cli="$bin/tallyra-cli"
name="Demo Payroll"
docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
# Each run starts the demo year afresh.
for folder in "$docs" "$HOME/Documents"; do
  rm -f "$folder/Tallyra/2025/Data/$name.P25" "$folder/Tallyra/2025/Data/$name.C25"
done
created=$("$cli" new "$name" --demo)
echo "$created"
p25=${created#Created }
data=$(dirname "$p25")

payroll() { # from to pay-date [post]
  "$cli" period "$p25" --from "$1" --to "$2" --pay-date "$3" --frequency all
  "$cli" process "$p25"
  if [ "${4:-post}" = post ]; then "$cli" post "$p25" --yes 2>/dev/null; fi
}
"$cli" period "$p25" --from 12/29/2024 --to 01/11/2025 --pay-date 01/17/2025 --first-check 1001 \
  --frequency all
"$cli" process "$p25"
"$cli" post "$p25" --yes 2>/dev/null
payroll 01/12/2025 01/25/2025 01/31/2025
"$cli" close-month "$p25" --yes 2>/dev/null
payroll 01/26/2025 02/08/2025 02/14/2025
payroll 02/09/2025 02/22/2025 02/28/2025
"$cli" close-month "$p25" --yes 2>/dev/null
payroll 02/23/2025 03/08/2025 03/14/2025
payroll 03/09/2025 03/22/2025 03/28/2025
"$cli" close-quarter "$p25" --yes 2>/dev/null
payroll 03/23/2025 04/05/2025 04/11/2025 keep
# Printing starts Qt's offscreen platform, which wants a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
checks="$data/$name - checks.pdf"
statements="$data/$name - earnings statements.pdf"
"$cli" print checks "$p25" --pdf "$checks"
"$cli" print statements "$p25" --pdf "$statements"
echo
"$cli" info "$p25"
echo
echo "The demo client file is $p25"
echo "The checks of its April payroll are in $checks"
echo "and the employees' earnings statements in $statements"
