#!/usr/bin/env bash
# varlo-cgt import --match lowest end to end: the parcels chosen for the whole year, the record of them, and
# recalc --lowest giving exactly the figure the import promised.
#   import_lowest_test.sh PATH_TO_VARLO_CGT
set -uo pipefail
cgt=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
passed=0
failed=0
check() { # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2] got [$3]"; fi
}
# The figure a line of the import's record promises, in whole dollars.
promised() { sed -n 's/^lowest: the lowest net capital gain of the year: \$\([0-9,]*\);.*/\1/p' "$1" | tr -d ,; }
net_gain() { "$cgt" recalc "$1" --key 77 --lowest | awk '$1 == 1578 {print $NF}'; }

# 200 bought in May 2002 at $20, 200 in December 2004 at $24, 200 sold in April 2005 at $30, and $600 of
# prior-year net capital losses: first in, first out $700, last in, first out $600, 100 of each $500.
printf '{"section": 21, "subScreen": 3, "history": [], "fields": {"921": {"type": "dtCurrency", "value": "600"}}}\n' |
  "$cgt" load E.TAX --key 77; check "a return with prior-year losses" 0 $?
printf 'Date,Code,Type,Qty,Amount\n15/05/2002,EX,B,200,4000\n15/12/2004,EX,B,200,4800\n15/04/2005,EX,S,200,6000\n' >ex.csv
before=$(cksum <E.TAX)
"$cgt" import E.TAX --key 77 --trades ex.csv --match lowest --dry-run >dry.txt; check "dry run" 0 $?
check "a dry run writes nothing" "$before" "$(cksum <E.TAX)"
cat >expected.txt <<'TEXT'
worksheet 1: EX 100 units bought 15/05/2002, sold 15/04/2005: cost $2,000.00, proceeds $3,000
worksheet 2: EX 100 units bought 15/12/2004, sold 15/04/2005: cost $2,400.00, proceeds $3,000
held: EX 100 units bought 15/05/2002: cost $2,000.00
held: EX 100 units bought 15/12/2004: cost $2,400.00
lowest: line 4: EX 200 units sold 15/04/2005 took 100 units bought 15/05/2002 (line 2), 100 units bought 15/12/2004 (line 3)
lowest: the lowest net capital gain of the year: $500; first in, first out: $700; the best fixed order (lifo): $600
Nothing was written (dry run).
TEXT
check "the record of the dry run" "$(cat expected.txt)" "$(cat dry.txt)"
"$cgt" import E.TAX --key 77 --trades ex.csv --match lowest >import.txt; check "import" 0 $?
check "the import records what the dry run did" "$(grep -vx 'Nothing was written (dry run).' dry.txt)" "$(cat import.txt)"
check "recalc --lowest gives the promised figure" 500 "$(net_gain E.TAX)"

# Returns that already hold other assets, gains with a choice of method and losses of both years, with a file
# of indexed parcels, short holdings, a loss and the example's trades: what the import promises is what
# recalc --lowest then finds, and it is below every fixed order.
for fixture in lyn losses kathleen year; do
  "$cgt" load "$fixture.TAX" --key 77 <"$here/recalc/$fixture.json"
  "$cgt" import "$fixture.TAX" --key 77 --trades "$here/import/lowest.csv" --match lowest >"$fixture.txt"
  check "$fixture: imported" 0 $?
  check "$fixture: a line for each sale of the year" 4 "$(grep -c '^lowest: line [0-9]*: .* units sold ' "$fixture.txt")"
  promise=$(promised "$fixture.txt")
  check "$fixture: recalc --lowest gives the promised figure" "$promise" "$(net_gain "$fixture.TAX")"
  for order in fifo lifo hifo mincgt; do
    "$cgt" load "$order.TAX" --key 77 <"$here/recalc/$fixture.json"
    "$cgt" import "$order.TAX" --key 77 --trades "$here/import/lowest.csv" --match "$order" >/dev/null
    fixed=$(net_gain "$order.TAX")
    [ "$promise" -le "$fixed" ]; check "$fixture: no higher than $order ($fixed)" 0 $?
  done
done
# In Lyn's year the lowest is below the best fixed order.
check "lyn: below every fixed order" 1 "$(grep -c 'lowest net capital gain of the year: \$1,435; first in, first out: \$4,613; the best fixed order (lifo): \$1,462' lyn.txt)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
