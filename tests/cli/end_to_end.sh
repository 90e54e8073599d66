#!/usr/bin/env bash
# End-to-end runs of the real tallyra-cli in a private home folder: create a
# client file, read it back, check that refusals exit non-zero, and run the
# headless demo's payroll year.
set -uo pipefail
cli="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
passed=0 failed=0
check() { # description, then the command; the command's status decides
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}

check "new creates a client file" "$cli" new "Demo Co"
p25=$(find "$home" -name 'Demo Co.P25' | head -n 1)
check "the employee file exists" test -f "$p25"
check "info names the company" bash -c '"$0" info "$1" | grep -q "^Company: *Demo Co$"' "$cli" "$p25"
check "info --json counts the states" bash -c '"$0" info "$1" --json | grep -q "\"State\": 54"' "$cli" "$p25"
check "new refuses an existing name" bash -c '! "$0" new "Demo Co" 2>/dev/null' "$cli"
check "info refuses a missing file" bash -c '! "$0" info /nonexistent/X.P25 2>/dev/null' "$cli"

# Printing: a processed sample payroll, its checks as PDF read back by
# pdftotext, its statements as HTML and a snapshot.
samplegen="$(dirname "$cli")/samplegen"
check "samplegen writes a processed payroll" "$samplegen" "$home/HARBOR.P25" 3 --generated
check "print checks writes a PDF" "$cli" print checks "$home/HARBOR.P25" --pdf "$home/checks.pdf" \
  --ndr "$home/checks.ndr"
check "the PDF holds three checks" bash -c 'pdfinfo "$0" | grep -q "^Pages: *3$"' "$home/checks.pdf"
check "pdftotext reads the stub back" bash -c \
  'pdftotext "$0" - | grep -q "Net Pay This Period"' "$home/checks.pdf"
check "the snapshot is written" grep -q "^TALLYRA-SNAPSHOT 1$" "$home/checks.ndr"
check "print statements writes HTML" "$cli" print statements "$home/HARBOR.P25" --condensed \
  --html "$home/statements.html"
check "the HTML names the statement" grep -q "Employee Earnings Statement" "$home/statements.html"
check "print w4 writes the form" "$cli" print w4 "$home/HARBOR.P25" --employee 2 --pdf "$home/w4.pdf"
check "pdftotext reads the W-4 back" bash -c \
  't=$(pdftotext "$0" -) && grep -q "Employee.s Withholding Certificate" <<<"$t" &&
   grep -q "WHITFIELD" <<<"$t" && grep -q "123-45-6002" <<<"$t"' "$home/w4.pdf"
check "the W-4 is a Letter page" bash -c 'pdfinfo "$0" | grep -q "612 x 792 pts"' "$home/w4.pdf"
check "print refuses a missing file" bash -c '! "$0" print checks /nonexistent/X.P25 --pdf x.pdf 2>/dev/null' "$cli"

# The headless demo pays a quarter and more and ends with a processed payroll.
demo_out=$(bash "$(dirname "$0")/../../scripts/demo.sh" "$(dirname "$cli")" 2>&1)
check "the demo runs" test $? -eq 0
check "the demo keeps six prior periods" bash -c 'grep -q "^Prior periods: *6$" <<<"$0"' "$demo_out"
check "the demo ends processed" bash -c 'grep -q "^Payroll state: *payroll processed$" <<<"$0"' "$demo_out"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
