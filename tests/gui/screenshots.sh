#!/usr/bin/env bash
# Runs "tallyra --screenshots" in a private home and checks that it exits 0
# and wrote a non-empty picture of each of the shell's screens.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$program" --screenshots "$work/shots"
for png in MainWindow MainWindowFile Preparer Scaling Splash NewFile Style-Cyan-Dusk \
  Company Company-85 State City Federal \
  CheckPrinting CheckSetup PrinterSetup CheckPreview SavedReports StatementType CopyChoice \
  ReportSetup ReportStatus FormW4 PayrollRegister CustomPeriod PriorStatements IndividualReports \
  PayPeriod PostPayroll PriorPeriods PriorPeriodsSummary OtherPeriods \
  ManualEntry Recurring UserSetup CheckGenerator Clock \
  Form941 ScheduleB TaxLiabilities FormW2 FormW3 Form1095C Form1094C EFW2 NJEFW2 \
  Backup Restore Password; do
  file="$work/shots/$png.png"
  if [ ! -s "$file" ] || [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" != "89504e470d0a1a0a" ]; then
    echo "missing or not a PNG: $png.png" >&2
    exit 1
  fi
done
echo "screenshots written"
