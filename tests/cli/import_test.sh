#!/usr/bin/env bash
# varlo-cgt import end to end: a broker's trade file into an empty return, the year recalculated with the
# automatic choices, and the refusals. The working of the figures is in import/WORKING.md.
#   import_test.sh PATH_TO_VARLO_CGT
set -uo pipefail
cgt=$1
trades=$(cd "$(dirname "$0")/import" && pwd)/trades.csv
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
passed=0
failed=0
check() { # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2] got [$3]"; fi
}

"$cgt" new R.TAX --key 77; check "new" 0 $?
before=$(cksum <R.TAX)
"$cgt" import R.TAX --key 77 --trades "$trades" --dry-run >dry.txt; check "dry run" 0 $?
check "a dry run writes nothing" "$before" "$(cksum <R.TAX)"
cat >expected.txt <<'TEXT'
worksheet 1: LNG 1000 units bought 15/08/2002, sold 15/09/2004: cost $5,000.00 + brokerage $20.00, brokerage on sale $25.00, proceeds $8,000
worksheet 2: LNG 200 units bought 01/03/2004, sold 15/09/2004: cost $1,220.00 + brokerage $6.00, brokerage on sale $5.00, proceeds $1,600
worksheet 3: SHT 300 units bought 20/10/2004, sold 20/01/2005: cost $1,020.00 + brokerage $10.00, brokerage on sale $10.00, proceeds $900
held: LNG 300 units bought 01/03/2004: cost $1,830.00 + brokerage $9.00
held: LNG 100 units bought 01/03/2005: cost $900.00 + brokerage $10.00
note: line 8: after 30/06/2005: left out
Nothing was written (dry run).
TEXT
check "the dry run's report" "$(cat expected.txt)" "$(cat dry.txt)"

"$cgt" import R.TAX --key 77 --trades "$trades" >import.txt; check "import" 0 $?
check "the import prints what the dry run did, less its closing line" "$(sed '$d' dry.txt)" "$(cat import.txt)"
test -f R.BAK; check "the old file is the backup" 0 $?
"$cgt" dump R.TAX --key 77 >dump.txt
grep -q '^ *worksheet 2 field 710 dtString "LNG 200 units bought 01/03/2004"$' dump.txt
check "the worksheets are in the return" 0 $?
"$cgt" recalc R.TAX --key 77 --auto-choices | awk '{printf "%s=%s ", $1, $NF}' >totals.txt
check "the net capital gain worked by hand" "1578=1708 1579=3324 175=0 174=1708 169=3324 170=Yes " "$(cat totals.txt)"

# The same trades again: refused, naming the worksheets, and nothing written.
before=$(cksum <R.TAX)
"$cgt" import R.TAX --key 77 --trades "$trades" 2>err; check "a second import is refused" 2 $?
grep -q 'line 4: imported already: share worksheet 1 "LNG 1000 units bought 15/08/2002"' err
check "the refusal names the worksheet" 0 $?
check "a refusal writes nothing" "$before" "$(cksum <R.TAX)"

# Faults: every one reported with its line, nothing written.
"$cgt" new F.TAX --key 77
before=$(cksum <F.TAX)
printf 'Date,Code,Type,Qty,Price\n01/08/2004,A,Hold,1,1\n31/09/2004,A,B,1,1\n01/10/2004,A,S,5,1\n' >bad.csv
"$cgt" import F.TAX --key 77 --trades bad.csv 2>err; check "faults refuse the import" 2 $?
cat >expected.txt <<'TEXT'
varlo-cgt: bad.csv: line 2: unknown side "Hold" (Buy, B, Sell or S)
varlo-cgt: bad.csv: line 3: bad date "31/09/2004" (dd/mm/yyyy or yyyy-mm-dd)
varlo-cgt: bad.csv: line 4: sale of 5 units of A on 01/10/2004 when 0 are held: short by 5 units
varlo-cgt: bad.csv: refused; nothing written
TEXT
check "every fault with its line" "$(cat expected.txt)" "$(cat err)"
check "faults write nothing" "$before" "$(cksum <F.TAX)"

"$cgt" import F.TAX --key 77 --trades missing.csv 2>err; check "a missing trade file" 2 $?
check "a missing trade file is named once" "varlo-cgt: missing.csv: no such file
varlo-cgt: missing.csv: refused; nothing written" "$(cat err)"
"$cgt" import F.TAX --key 78 --trades "$trades" 2>/dev/null; check "a wrong key" 2 $?
"$cgt" import F.TAX --key 77 2>/dev/null; check "no trade file" 1 $?
"$cgt" import F.TAX --key 77 --trades "$trades" --match newest 2>/dev/null; check "an unknown order" 1 $?
"$cgt" import F.TAX --key 77 --trades "$trades" --match lifo --dry-run | head -1 >lifo.txt
check "last in first out takes the later parcel first" \
  "worksheet 1: LNG 500 units bought 01/03/2004, sold 15/09/2004: cost \$3,050.00 + brokerage \$15.00, brokerage on sale \$12.50, proceeds \$4,000" \
  "$(cat lifo.txt)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
