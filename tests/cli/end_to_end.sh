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

# The quarterly return: two posted payrolls of the demo employer, Form 941
# and Schedule B as JSON and PDF (read back by pdftotext), the liabilities;
# the client file stays byte for byte unless --save is given.
check "new --demo creates the employer" "$cli" new "Quarter Co" --demo
q25=$(find "$home" -name 'Quarter Co.P25' | head -n 1)
pay() { "$cli" period "$q25" --from "$1" --to "$2" --pay-date "$3" --frequency all >/dev/null &&
  "$cli" process "$q25" >/dev/null && "$cli" post "$q25" --yes >/dev/null 2>&1; }
check "two payrolls are posted" bash -c "$(declare -f pay); cli='$cli' q25='$q25';
  pay 12/29/2024 01/11/2025 01/17/2025 && pay 01/12/2025 01/25/2025 01/31/2025"
sum_before=$(cat "$q25" "${q25%.P25}.C25" | md5sum)
field() { sed -n "s/^ *\"$1\": \([-0-9.]*\),\{0,1\}$/\1/p" | head -n 1; }
line12=$(printf '%.2f' "$("$cli" form 941 "$q25" --json | field F941Amount19)")
check "form 941 --json has line 12" test "$line12" != "0.00"
check "Schedule B's total is line 12" test \
  "$(printf '%.2f' "$("$cli" form schedb "$q25" --json | field TaxLibQtr)")" = "$line12"
check "the liabilities owe line 12" test \
  "$(printf '%.2f' "$("$cli" liabilities "$q25" --json | field Form941Liability)")" = "$line12"
check "form 941 writes the return and its voucher" "$cli" form 941 "$q25" --pdf "$home/941.pdf"
check "the 941 PDF has three pages" bash -c 'pdfinfo "$0" | grep -q "^Pages: *3$"' "$home/941.pdf"
check "pdftotext reads line 12 back" bash -c \
  't=$(pdftotext "$0" -) && grep -q "QUARTERLY Federal Tax Return" <<<"$t" &&
   grep -q "^$1$" <<<"$t" && grep -q "Payment Voucher" <<<"$t"' "$home/941.pdf" "$line12"
check "form schedb writes Schedule B" "$cli" form schedb "$q25" --pdf "$home/schedb.pdf"
check "liabilities writes its page" "$cli" liabilities "$q25" --from 2 --to 2 --pdf "$home/liab.pdf"
check "the client file is unchanged" test "$(cat "$q25" "${q25%.P25}.C25" | md5sum)" = "$sum_before"
check "liabilities refuse From after To" bash -c \
  '! "$0" liabilities "$1" --from 2 --to 1 2>"$2" && grep -q "cannot be" "$2"' \
  "$cli" "$q25" "$home/err.txt"
check "form --save stores the return" bash -c '"$0" form 941 "$1" --save >/dev/null &&
  test "$(cat "$1" "${1%.P25}.C25" | md5sum)" != "$2"' "$cli" "$q25" "$sum_before"

# The payroll reports over the posted scenario of the report tests: the
# journal's CSV, read by Python's csv module, holds the numbers of its JSON
# (names with commas and quotes included); the state report's PDF reads back;
# refusals exit non-zero; the client file is only read.
mkdir -p "$home/reports"
cp "$(dirname "$0")/../data/reports/posted-quarter/client.P25" "$home/reports/SCENARIO.P25"
cp "$(dirname "$0")/../data/reports/posted-quarter/client.C25" "$home/reports/SCENARIO.C25"
r25="$home/reports/SCENARIO.P25"
sum_reports=$(cat "$r25" "${r25%.P25}.C25" | md5sum)
check "report journal writes CSV and JSON" bash -c '"$0" report journal "$1" --slot year \
  --date 03/31/2025 --csv "$2.csv" >/dev/null 2>&1 &&
  "$0" report journal "$1" --slot year --date 03/31/2025 --json >"$2.json" 2>/dev/null' \
  "$cli" "$r25" "$home/journal"
check "the CSV holds the JSON's rows and numbers" python3 - "$home/journal.csv" "$home/journal.json" <<'PY'
import csv, json, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
table = json.load(open(sys.argv[2], encoding="utf-8"))["tables"][0]
header, body = rows[0], rows[1:]
assert header == ["Kind"] + [c["key"] for c in table["columns"]], header
assert len(body) == len(table["rows"]) and any("," in r[1] and '"' in r[1] for r in body)
for line, row in zip(body, table["rows"]):
    for key, text in zip(header, line):
        value = row[key]
        if isinstance(value, (int, float)):
            assert abs(float(text) - value) < 0.001, (key, text, value)
        else:
            assert text == value, (key, text, value)
total = body[-1]
assert total[0] == "total"
for i in range(3, len(header)):
    assert abs(sum(float(r[i]) for r in body[:-1]) - float(total[i])) < 0.001, header[i]
PY
check "report register writes CSV that adds up" bash -c '"$0" report register "$1" \
  --csv "$2.csv" >/dev/null 2>&1' "$cli" "$r25" "$home/register"
check "the register's CSV lines add up to its totals" python3 - "$home/register.csv" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
header, body = rows[0], rows[1:]
assert header[:4] == ["Kind", "FullName", "PayDate", "CheckNumber"], header
assert any(r[1] == 'Jo "JJ" Doe, Smith' for r in body)
total = body[-1]
assert total[0] == "total" and len(body) == 10
for i in range(4, len(header)):
    assert abs(sum(float(r[i]) for r in body[:-1]) - float(total[i])) < 0.001, header[i]
PY
check "report register and individual journal are landscape PDFs" bash -c \
  '"$0" report register "$1" --pdf "$2" >/dev/null 2>&1 && pdfinfo "$2" | grep -q "792 x 612 pts" &&
  "$0" report individual "$1" --employee 3 --layout journal --pdf "$2" >/dev/null 2>&1 &&
  pdftotext "$2" - | grep -q "Employee: Cal Cole"' "$cli" "$r25" "$home/register.pdf"
check "report register refuses a reversed range" bash -c \
  '! "$0" report register "$1" --from 2 --to 1 2>"$2" && grep -q "greater than the pay date to" "$2"' \
  "$cli" "$r25" "$home/register.err"
check "report state writes a PDF that reads back" bash -c '"$0" report state "$1" --state nj \
  --date 03/31/2025 --pdf "$2" >/dev/null 2>&1 && t=$(pdftotext "$2" -) &&
  grep -q "New Jersey State Unemployment and Disability Tax Report" <<<"$t" &&
  grep -q "Wage Report" <<<"$t"' "$cli" "$r25" "$home/state.pdf"
check "report journal is landscape" bash -c '"$0" report journal "$1" --pdf "$2" >/dev/null 2>&1 &&
  pdfinfo "$2" | grep -q "792 x 612 pts"' "$cli" "$r25" "$home/journal.pdf"
check "report refuses an invalid date" bash -c \
  '! "$0" report detail "$1" --date 02/30/2025 2>"$2" && grep -q "The report date is invalid" "$2"' \
  "$cli" "$r25" "$home/err.txt"
check "report state refuses without a state" bash -c '! "$0" report state "$1" 2>/dev/null' "$cli" "$r25"
check "report detail refuses the current period" bash -c \
  '! "$0" report detail "$1" --slot current 2>/dev/null' "$cli" "$r25"
check "report warns about the unposted payroll" bash -c \
  '"$0" report detail "$1" --date 03/31/2025 2>&1 >/dev/null | grep -q "un-posted payroll period"' \
  "$cli" "$r25"
check "the reports leave the client file unchanged" \
  test "$(cat "$r25" "${r25%.P25}.C25" | md5sum)" = "$sum_reports"

# The headless demo pays a quarter and more and ends with a processed payroll.
demo_out=$(bash "$(dirname "$0")/../../scripts/demo.sh" "$(dirname "$cli")" 2>&1)
check "the demo runs" test $? -eq 0
check "the demo keeps six prior periods" bash -c 'grep -q "^Prior periods: *6$" <<<"$0"' "$demo_out"
check "the demo ends processed" bash -c 'grep -q "^Payroll state: *payroll processed$" <<<"$0"' "$demo_out"

# The demo year's annual returns: Form 940 is refused as a PDF while line 1a
# is blank; Form 944 is drawn as a worksheet whose line 9 reads back.
demo_p25=$(find "$home" -name 'Demo Payroll.P25' -not -path '*Backup*' -not -path '*Quarterly*' |
  head -n 1)
check "form 940 refuses its PDF with the print check's message" bash -c \
  '! "$0" form 940 "$1" --pdf "$2" >/dev/null 2>"$2.err" && grep -q "Box 1a or 1b must be completed." "$2.err" &&
   [ ! -f "$2" ]' "$cli" "$demo_p25" "$home/940.pdf"
check "form 944 writes a worksheet PDF" bash -c '"$0" form 944 "$1" --pdf "$2" >/dev/null' \
  "$cli" "$demo_p25" "$home/944.pdf"
check "pdftotext reads line 9 and the worksheet mark back" bash -c \
  'line9=$("$0" form 944 "$1" --json | sed -n "s/.*\"F944Amount16\": *\([0-9.]*\).*/\1/p") &&
   t=$(pdftotext "$2" -) && grep -q "NOT APPROVED BY IRS" <<<"$t" &&
   grep -q "$(printf "%.2f" "$line9")" <<<"$t"' "$cli" "$demo_p25" "$home/944.pdf"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
