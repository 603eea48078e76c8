#!/usr/bin/env bash
# varlo-cgt print: every print form to PDF (its text read back with pdftotext) and to PNG pages.
#   print_test.sh PATH_TO_VARLO_CGT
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
has() { # has NAME FILE TEXT
  if grep -qF -- "$3" "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: no \"$3\" in $2"; fi
}
command -v pdftotext >/dev/null || { echo "pdftotext is missing (poppler-utils)"; exit 1; }

# A share sale with cost elements and a non-assessable payment; the gains are what calc works out.
"$cgt" load S.TAX --key 123456782 <"$here/print/share_sale.json"; check "load the share sale" 0 $?
"$cgt" calc S.TAX --key 123456782 --worksheet 451:1 --json >calc.json
gain=$(grep -o '"1135": "[0-9]*"' calc.json | grep -o '[0-9]*"$' | tr -d '"')
check "the sale has a discount gain" 1 "$([ -n "$gain" ] && [ "$gain" -gt 0 ] && echo 1)"
for form in CGTWSHT CGTASSET CGTNASS; do
  "$cgt" print S.TAX --key 123456782 --form $form --worksheet 451:1 --pdf $form.pdf 2>err; check "$form pdf" 0 $?
  pdftotext -layout $form.pdf $form.txt; check "$form is a PDF" 0 $?
  has "$form names the asset" $form.txt "Westfarmers Ltd ordinary shares"
  check "$form one page" 1 "$(pdfinfo $form.pdf | awk '/^Pages:/ {print $2}')"
  "$cgt" print S.TAX --key 123456782 --form $form --worksheet 451:1 --png $form 2>err; check "$form png" 0 $?
  check "$form one picture" "page-1.png" "$(ls $form)"
  # A blank A4 page at 96 dpi compresses to a few kilobytes; a drawn one is far larger.
  check "$form picture is drawn" 1 "$([ "$(stat -c %s $form/page-1.png)" -gt 20000 ] && echo 1)"
done
has "the worksheet shows the discount gain" CGTWSHT.txt "$gain"
has "the worksheet's title" CGTWSHT.txt "Capital gains tax worksheet"
has "the register's note" CGTASSET.txt "Do NOT lodge this print out with your tax return"
has "the payments worksheet's capital receipt" CGTNASS.txt "600.00"

# A form with nothing in it says so and writes nothing: the share sale has no trust distributions.
"$cgt" print S.TAX --key 123456782 --form CGTDISEV --pdf empty.pdf 2>err; check "nothing to print" 2 $?
check "nothing to print says so" "varlo-cgt: There are no trust distributions to print." "$(cat err)"
test ! -e empty.pdf; check "nothing to print writes no PDF" 0 $?
"$cgt" print S.TAX --key 123456782 --form CGTDISEV --png empty 2>err; check "nothing to print as pictures" 2 $?
test ! -e empty; check "nothing to print makes no folder" 0 $?

# The year's forms over a recalculated year.
"$cgt" load Y.TAX --key 77 <"$here/recalc/year.json"
"$cgt" recalc Y.TAX --key 77 --auto-choices >/dev/null; check "recalc the year" 0 $?
for form in CGTCHOICE CGTCHOICEOLD CGTDISEV SCHEDCGT; do
  "$cgt" print Y.TAX --key 77 --form $form --pdf $form.pdf 2>err; check "$form pdf" 0 $?
  pdftotext -layout $form.pdf $form.txt; check "$form is a PDF" 0 $?
  "$cgt" print Y.TAX --key 77 --form $form --png $form 2>err; check "$form png" 0 $?
done
has "the choice table lists an asset" CGTCHOICE.txt "Tulip Ltd"
has "the one-page choice table lists an asset" CGTCHOICEOLD.txt "Stamp collection"
has "the short form events" CGTDISEV.txt "Short form CGT events"
has "the schedule's net capital gain" SCHEDCGT.txt "Net capital gain"
check "the schedule has four pages" 4 "$(pdfinfo SCHEDCGT.pdf | awk '/^Pages:/ {print $2}')"
check "four schedule pictures" 4 "$(ls SCHEDCGT | wc -l)"

# Usage and file errors.
"$cgt" print S.TAX --key 123456782 --form NOSUCH --pdf x.pdf 2>err; check "unknown form" 1 $?
"$cgt" print S.TAX --key 123456782 --form CGTWSHT --worksheet 451:9 --pdf x.pdf 2>err; check "missing worksheet" 1 $?
"$cgt" print S.TAX --key 123456782 --form CGTWSHT --pdf x.pdf 2>err; check "asset form without a worksheet" 1 $?
"$cgt" print S.TAX --key 123456782 --form CGTWSHT --worksheet 451:1 2>err; check "no output" 1 $?
"$cgt" print NOFILE.TAX --key 1 --form SCHEDCGT --pdf x.pdf 2>err; check "unreadable return" 2 $?
"$cgt" print S.TAX --key 123456782 --form SCHEDCGT --pdf nodir/x.pdf 2>err; check "unwritable pdf" 2 $?
check "one line on stderr" 1 "$(grep -c . err)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
