#!/usr/bin/env bash
# varlo-cgt's verbs and exit statuses, end to end on real files.
#   cli_test.sh PATH_TO_VARLO_CGT
set -uo pipefail
cgt=$1
fixtures=$(cd "$(dirname "$0")/recalc" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
passed=0
failed=0
check() { # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: expected [$2] got [$3]"; fi
}

check "digest of abc" 2AA17BAA76A4C4CD4B73A5F934B4CC1A "$("$cgt" digest abc)"
check "digest of nothing" 0BD132AA831C56AC1F92E61084A342D2 "$("$cgt" digest "")"

"$cgt" new R.TAX --key "TFN 123 456" --position 2105; check "new" 0 $?
"$cgt" new R.TAX --key 1 2>err; check "new over a return" 1 $?
check "one line on stderr" 1 "$(wc -l <err)"
"$cgt" dump R.TAX --key 123456 >out; check "dump" 0 $?
check "dump names the position" "position 21 5 (screen 2105)" "$(head -1 out)"
grep -q '^1300 dtSmallStr "EI"$' out; check "dump shows 1300" 0 $?

# A richer return through JSON: dump --json | load reproduces the same bytes.
cat >in.json <<'JSON'
{"section": 20, "subScreen": 9, "history": [2004, 2009],
 "fields": {"1": {"type": "dtSmallStr", "value": "K 77"},
            "6": {"type": "dtCurrency", "value": "1234.5"},
            "8": {"type": "dtString", "value": "Café société – “quoted” text"},
            "9": {"type": "dtCheckbox", "checked": true},
            "2031": {"type": "dtList", "lines": ["abc", ""]},
            "1202": {"type": "dtWorksheet", "records": [
               {"number": 1, "field": 710, "type": "dtSmallStr", "value": "Shares"},
               {"number": 1, "field": 1101, "type": "dtList", "lines": ["01/07/2004", "Cost"]},
               {"number": 2, "field": 710, "type": "dtString", "value": "Müller Café – shares"}]}}}
JSON
"$cgt" load J.TAX --key 77 <in.json; check "load" 0 $?
"$cgt" dump J.TAX --key 77 --json >j1.json; check "dump --json" 0 $?
grep -q '"value": "Café société – “quoted” text"' j1.json; check "text comes out as UTF-8" 0 $?
"$cgt" dump J.TAX --key 77 >j1.txt
grep -q '^8 dtString "Café société – “quoted” text"$' j1.txt; check "dump text is UTF-8 once" 0 $?
grep -q '^    worksheet 2 field 710 dtString "Müller Café – shares"$' j1.txt; check "a description in the dump text" 0 $?
grep -q '"field": 710, "type": "dtString", "value": "Müller Café – shares"' j1.json; check "a description in the dump JSON" 0 $?
"$cgt" load J2.TAX --key 77 <j1.json; check "load the dump" 0 $?
cmp -s J.TAX J2.TAX; check "dump | load gives the same file" 0 $?
"$cgt" load J.TAX --key 77 <j1.json; check "load over a return" 0 $?
test -f J.BAK; check "load keeps a backup" 0 $?

# A character the return file cannot hold would be stored as "?": load refuses it by name and writes nothing.
before=$(cksum <J.TAX)
cat >greek.json <<'JSON'
{"section": 0, "subScreen": 0, "history": [],
 "fields": {"1202": {"type": "dtWorksheet", "records": [
   {"number": 1, "field": 710, "type": "dtString", "value": "Café shares"},
   {"number": 2, "field": 710, "type": "dtString", "value": "Αθήνα shares"}]}}}
JSON
"$cgt" load J.TAX --key 77 <greek.json 2>err; check "a character the file cannot hold" 2 $?
check "load names the field, the worksheet and the character" \
  'varlo-cgt: standard input: field 1202: record 2: the character "Α" (U+0391) in field 710 of worksheet 451:2 cannot be held in a return file' \
  "$(cat err)"
check "the refused load leaves the return" "$before" "$(cksum <J.TAX)"
"$cgt" load G.TAX --key 77 <greek.json 2>/dev/null
test ! -e G.TAX; check "the refused load writes no file" 0 $?
# Input that cannot be read (a folder) is said to be so, not parsed as if it were empty.
"$cgt" load G.TAX --key 77 <"$dir" 2>err; check "load from unreadable input" 2 $?
check "unreadable input named" "varlo-cgt: standard input: could not be read" "$(cat err)"
test ! -e G.TAX; check "unreadable input writes no file" 0 $?
# Output that cannot be written (a full disk) fails the verb and says so.
"$cgt" dump R.TAX --key 123456 >/dev/full 2>err; check "dump to a full disk" 2 $?
check "full disk named" "varlo-cgt: standard output could not be written: No space left on device" "$(cat err)"

"$cgt" dump R.TAX --key 999 2>err; check "wrong key" 2 $?
check "wrong key says why" "varlo-cgt: R.TAX: the key does not decipher it, or it is not a return file" "$(cat err)"
"$cgt" dump missing.TAX --key 1 2>/dev/null; check "missing file" 2 $?
echo '{"section": 0' | "$cgt" load B.TAX --key 1 2>/dev/null; check "broken JSON" 2 $?
test ! -e B.TAX; check "broken JSON writes nothing" 0 $?
"$cgt" new 2>/dev/null; check "new without a file" 1 $?
"$cgt" dump R.TAX 2>/dev/null; check "dump without a key" 1 $?
"$cgt" dump R.TAX --key 1 --position 5 2>/dev/null; check "dump takes no position" 1 $?
"$cgt" frobnicate 2>/dev/null; check "unknown verb" 1 $?

# calc: worked examples published by the tax office, recalculated from a stored return.
#  Sonya: Personal investors guide to capital gains tax 2004-05, chapter B2, example 1 (other method $800).
#  Andrew: the same guide, example 2 (factor 1.009, indexed gain $309, discount-method gain $320).
#  Val: Guide to capital gains tax 2001-02, "Choosing the indexation or discount method" (indexed cost base
#  $187,396 and gain $27,604; cost base $162,500 and discount-method gain $52,500).
cat >calc.json <<'JSON'
{"section": 20, "subScreen": 16, "history": [],
 "fields": {"1": {"type": "dtSmallStr", "value": "K 77"},
  "1202": {"type": "dtWorksheet", "records": [
   {"number": 1, "field": 710, "type": "dtSmallStr", "value": "Tulip Ltd"},
   {"number": 1, "field": 714, "type": "dtSmallStr", "value": "SN"},
   {"number": 1, "field": 726, "type": "dtString", "value": "15/08/2003"},
   {"number": 1, "field": 739, "type": "dtString", "value": "15/07/2004"},
   {"number": 1, "field": 742, "type": "dtCurrency", "value": "2350"},
   {"number": 1, "field": 737, "type": "dtList", "lines": [
     "1 - Purchase/Acquisition cost", "15/08/2003", "", "1,000 shares", "1500.00", "", "", "",
     "2B - Incidentals re specific CGT event", "15/07/2004", "", "brokerage", "50.00", "", "", ""]}]},
  "1203": {"type": "dtWorksheet", "records": [
   {"number": 1, "field": 710, "type": "dtString", "value": "Share Trust"},
   {"number": 1, "field": 714, "type": "dtSmallStr", "value": "UN"},
   {"number": 1, "field": 726, "type": "dtString", "value": "15/05/1999"},
   {"number": 1, "field": 739, "type": "dtString", "value": "15/08/2004"},
   {"number": 1, "field": 742, "type": "dtCurrency", "value": "1595"},
   {"number": 1, "field": 737, "type": "dtList", "lines": [
     "1 - Purchase/Acquisition cost", "15/05/1999", "", "1,200 units", "1275.00", "", "", ""]}]},
  "1205": {"type": "dtWorksheet", "records": [
   {"number": 1, "field": 710, "type": "dtString", "value": "Investment property"},
   {"number": 1, "field": 714, "type": "dtSmallStr", "value": "RN"},
   {"number": 1, "field": 726, "type": "dtString", "value": "24/06/1991"},
   {"number": 1, "field": 739, "type": "dtString", "value": "15/10/2001"},
   {"number": 1, "field": 742, "type": "dtCurrency", "value": "215000"},
   {"number": 1, "field": 737, "type": "dtList", "lines": [
     "1 - Purchase/Acquisition cost", "24/06/1991", "", "deposit", "15000.00", "", "", "",
     "1 - Purchase/Acquisition cost", "05/08/1991", "", "balance", "135000.00", "", "", "",
     "2A - Incidentals re holding and acquisition", "20/07/1991", "", "stamp duty", "5000.00", "", "", "",
     "2A - Incidentals re holding and acquisition", "05/08/1991", "", "solicitor", "2000.00", "", "", "",
     "2B - Incidentals re specific CGT event", "15/10/2001", "", "solicitor", "1500.00", "", "", "",
     "2B - Incidentals re specific CGT event", "15/10/2001", "", "commission", "4000.00", "", "", ""]}]}}}
JSON
"$cgt" load C.TAX --key 77 <calc.json; check "load the assets" 0 $?
before=$(cksum <C.TAX)
"$cgt" calc C.TAX --key 77 --worksheet 451:1 --json >sonya.json; check "calc Sonya" 0 $?
grep -q '"1138": "800"' sonya.json; check "Sonya: other method gain 800" 0 $?
grep -q '"unavailable": \["indexed", "discount"\]' sonya.json; check "Sonya: held under a year" 0 $?
"$cgt" calc C.TAX --key 77 --worksheet 452:1 --json >andrew.json; check "calc Andrew" 0 $?
grep -q '"1132": "309"' andrew.json; check "Andrew: indexed gain 309" 0 $?
grep -q '"1135": "320"' andrew.json; check "Andrew: discount-method gain 320" 0 $?
grep -q '"1131": "1286"' andrew.json; check "Andrew: indexed cost base 1286" 0 $?
"$cgt" calc C.TAX --key 77 --worksheet 454:1 --json >val.json; check "calc Val" 0 $?
grep -q '"1113": "187396"' val.json; check "Val: indexed cost base 187396" 0 $?
grep -q '"1132": "27604"' val.json; check "Val: indexed gain 27604" 0 $?
grep -q '"1112": "162500"' val.json; check "Val: cost base 162500" 0 $?
grep -q '"1135": "52500"' val.json; check "Val: discount-method gain 52500" 0 $?
"$cgt" calc C.TAX --key 77 --worksheet 454:1 >val.txt; check "calc as text" 0 $?
grep -q '^1132  indexation method: capital gain  *27604$' val.txt; check "text names the field" 0 $?
check "calc without --store writes nothing" "$before" "$(cksum <C.TAX)"
"$cgt" calc C.TAX --key 77 --worksheet 454:1 --store >/dev/null; check "calc --store" 0 $?
"$cgt" dump C.TAX --key 77 --json >stored.json; check "dump after --store" 0 $?
grep -q '"field": 1132, "type": "dtCurrency", "value": "27604"' stored.json; check "the gain is stored" 0 $?
"$cgt" calc C.TAX --key 77 --worksheet 451:2 2>err; check "no such worksheet" 1 $?
check "no such worksheet says so" "varlo-cgt: C.TAX: no worksheet 2 of kind 451" "$(cat err)"
"$cgt" calc C.TAX --key 77 --worksheet 459:1 2>/dev/null; check "a kind without a calculation" 1 $?
"$cgt" calc C.TAX --key 77 --worksheet 451 2>/dev/null; check "worksheet needs KIND:NUMBER" 1 $?
"$cgt" calc C.TAX --key 78 --worksheet 451:1 2>/dev/null; check "calc with a wrong key" 2 $?

# recalc: whole years from stored returns, with the automatic choices; the working is in recalc/WORKING.md.
recalc() { # recalc NAME: load the fixture, recalculate it and print field=value pairs of the return
  "$cgt" load "$1.TAX" --key 77 <"$fixtures/$1.json" && "$cgt" recalc "$1.TAX" --key 77 --auto-choices |
    awk '{printf "%s=%s ", $1, $NF}'
}
check "loss-only year" "1578=0 1579=0 175=1200 174=0 169=0 170=Yes " "$(recalc loss_only)"
check "current and prior-year losses before the discount" "1578=600 1579=2000 175=0 174=600 169=2000 170=Yes " \
  "$(recalc losses)"
check "indexation, a short-held asset and collectables" "1578=3840 1579=3940 175=0 174=3840 169=3940 170=Yes " \
  "$(recalc year)"
# Guide to capital gains tax 2002-03, part B step 9, "Example: Net capital gain" (Kathleen): a $520 gain held
# under a year, a $3,000 discount gain, a $600 current-year loss and $400 of prior-year losses give $1,260.
check "the guide's net capital gain example" "1578=1260 1579=3520 175=0 174=1260 169=3520 170=Yes " "$(recalc kathleen)"
# Losses that cancel the gains leave 1578 and 174 as the explicit zero: every figure prints as 0, never the marker.
check "losses that cancel the gains" "1578=0 1579=500 175=0 174=0 169=500 170=Yes " "$(recalc cancel)"
"$cgt" dump cancel.TAX --key 77 --json | grep -q '"1578": {"type": "dtCurrency", "value": "0.0011"'
check "cancelled gains: 1578 holds the explicit zero" 0 $?
"$cgt" dump cancel.TAX --key 77 | grep -q '^1578 dtCurrency 0 (explicit zero)$'; check "dump shows the explicit zero as 0" 0 $?
"$cgt" schedule cancel.TAX --key 77 >cancel.txt
grep -q '^  1578  Net capital gain (this module)  *0$' cancel.txt; check "schedule shows the explicit zero as 0" 0 $?
grep -q '0\.0011' cancel.txt; check "schedule never shows the marker" 1 $?
"$cgt" schedule cancel.TAX --key 77 --json | grep -q '0\.0011'; check "schedule --json never shows the marker" 1 $?
"$cgt" calc cancel.TAX --key 77 --worksheet 451:2 | grep -q '0\.0011'; check "calc never shows the marker" 1 $?
"$cgt" calc cancel.TAX --key 77 --worksheet 451:2 --json | grep -q '0\.0011'; check "calc --json never shows the marker" 1 $?
"$cgt" schedule kathleen.TAX --key 77 --json >k.json
grep -q '"740": "480", "741": "120", "742": "600", "745": "400", "746": "400"' k.json
check "the guide's example: current and prior-year losses applied" 0 $?
check "15-year exemption, active asset reduction and a scrip-for-scrip roll-over" \
  "1578=1000 1579=4000 175=0 174=1000 169=4000 170=Yes " "$(recalc small_business)"
"$cgt" schedule small_business.TAX --key 77 --json >sb.json
grep -q '"1115": "2000", "1117": "1000", "1126": "3000", "1129": "1000", "1131": "1000", "1134": "10000"' sb.json
check "concessions kept from the stored schedule" 0 $?
"$cgt" dump small_business.TAX --key 77 | grep -q 'worksheet 3 field 1148 dtSmallStr "Yes"'; check "the deferral is stored" 0 $?
"$cgt" schedule losses.TAX --key 77 --json >sched.json; check "schedule --json" 0 $?
for pair in 712:2000 733:2000 735:500 740:500 744:300 1102:800 1106:1200 1114:600 1129:600 1131:600; do
  grep -q "\"${pair%%:*}\": \"${pair#*:}\"" sched.json; check "losses: schedule $pair" 0 $?
done
"$cgt" schedule year.TAX --key 77 >sched.txt; check "schedule as text" 0 $?
grep -q '^  722   Collectables: other method  *300$' sched.txt; check "collectables after collectable losses" 0 $?
grep -q '^  745   Prior year net capital losses applied: other method  *100$' sched.txt; check "prior-year loss applied" 0 $?
grep -q '^  1578  Net capital gain (this module)  *3840$' sched.txt; check "schedule shows the return" 0 $?
# The lowest choices: Lyn's year (recalc/WORKING.md) against the fixed order, and the choices stored.
lowest() { "$cgt" load "$1.TAX" --key 77 <"$fixtures/$1.json" && "$cgt" recalc "$1.TAX" --key 77 --lowest; }
lowest lyn >lyn.txt; check "--lowest succeeds" 0 $?
check "Lyn's year, lowest" "1578=387 1579=973 175=0 174=387 " "$(head -4 lyn.txt | awk '{printf "%s=%s ", $1, $NF}')"
check "the report compares the fixed order" \
  "Lowest net capital gain on the schedule: \$387, \$86 lower than the fixed-order choices (\$473)." "$(tail -1 lyn.txt)"
check "Lyn's year, fixed order" "1578=473 1579=973 175=0 174=473 169=973 170=Yes " "$(recalc lyn)"
"$cgt" load lyn.TAX --key 77 <"$fixtures/lyn.json" && "$cgt" recalc lyn.TAX --key 77 --lowest >/dev/null
check "the lowest choices are stored" "387" "$("$cgt" recalc lyn.TAX --key 77 | awk '$1 == 1578 {print $NF}')"
check "the lowest choices on a year already lowest" \
  "Lowest net capital gain on the schedule: \$1,260; the fixed-order choices were already lowest." "$(lowest kathleen | tail -1)"
"$cgt" recalc lyn.TAX --key 77 --lowest --auto-choices 2>/dev/null; check "one kind of choices at a time" 1 $?
"$cgt" load R2.TAX --key 77 <"$fixtures/year.json"
before=$(cksum <R2.TAX)
"$cgt" recalc R2.TAX --key 77 2>err; check "a choice left open is refused" 4 $?
check "the refusal says why" "varlo-cgt: You must choose the method you wish to use." "$(cat err)"
check "a refusal writes nothing" "$before" "$(cksum <R2.TAX)"
check "dump: a choice left open leaves the figures out of date" \
  "figures out of date: the choice table refuses: You must choose the method you wish to use." \
  "$("$cgt" dump R2.TAX --key 77 | tail -1)"
# The verdict the module gives on Close: a recalculated year is up to date until an answer changes.
check "dump: figures of a recalculated year" "figures up to date" "$("$cgt" dump kathleen.TAX --key 77 | tail -1)"
"$cgt" dump kathleen.TAX --key 77 --json >kd.json
grep -q '^  "figures": {"upToDate": true, "differences": \[\]}$' kd.json; check "dump --json: the verdict" 0 $?
sed 's/"value": "400", "image": "00000000000000C80740"}/"value": "500"}/' kd.json >kd2.json
grep -q '"921": {"type": "dtCurrency", "value": "500"}' kd2.json; check "prior-year losses raised" 0 $?
"$cgt" load K2.TAX --key 77 <kd2.json; check "a dump with its verdict loads" 0 $?
grep -q '"figures": {"upToDate": false, "refusal": "Losses must be applied until available gains are exhausted."' \
  <("$cgt" dump K2.TAX --key 77 --json); check "dump --json: out of date after a change" 0 $?
# A manual row without an asset type has no line on the schedule: every verdict refuses it, none drops its
# $500 gain from the year without a word.
cat >untyped.json <<'JSON'
{"section": 21, "subScreen": 2, "history": [], "fields": {"1": {"type": "dtSmallStr", "value": "K 77"},
 "1201": {"type": "dtList", "lines": ["Manual", "Painting", "", "", "", "", "", "500", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                      "Manual", "Shares", "SN", "", "", "", "", "300", "", "", "", "", "", "", "", "", "", "", "", "", ""]}}}
JSON
"$cgt" load U.TAX --key 77 <untyped.json
before=$(cksum <U.TAX)
for choices in "" --auto-choices --lowest; do
  "$cgt" recalc U.TAX --key 77 $choices >out 2>err; check "an untyped row refused ($choices)" 4 $?
  check "the refusal names the asset type ($choices)" \
    "varlo-cgt: You must select the asset type for each CGT Asset/Event." "$(cat err)"
  check "nothing printed ($choices)" "" "$(cat out)"
  check "the untyped row's return unchanged ($choices)" "$before" "$(cksum <U.TAX)"
done
check "dump: an untyped row leaves the figures out of date" \
  "figures out of date: the choice table refuses: You must select the asset type for each CGT Asset/Event." \
  "$("$cgt" dump U.TAX --key 77 | tail -1)"
"$cgt" recalc R2.TAX 2>/dev/null; check "recalc needs a key" 1 $?
"$cgt" schedule R2.TAX --key 76 2>/dev/null; check "schedule with a wrong key" 2 $?

# A libcrypto that cannot give the cipher (only its null provider loaded): every verb that reads or writes a
# return fails with one line naming the cipher, and no file is created or changed.
cat >nocipher.cnf <<'CNF'
openssl_conf = openssl_init
[openssl_init]
providers = provider_sect
[provider_sect]
null = null_sect
[null_sect]
activate = 1
CNF
before=$(cksum <kathleen.TAX)
while IFS='|' read -r name args; do
  # shellcheck disable=SC2086
  OPENSSL_CONF=$PWD/nocipher.cnf "$cgt" $args <kd.json >out 2>err
  check "no cipher: $name exits 2" 2 $?
  check "no cipher: $name says why on one line" "1 1" "$(wc -l <err) $(grep -c 'the cipher could not run' err)"
done <<'CASES'
dump|dump kathleen.TAX --key 77
schedule|schedule kathleen.TAX --key 77
recalc|recalc kathleen.TAX --key 77
load over a return|load kathleen.TAX --key 77
new|new NOCIPHER.TAX --key 77
load a new file|load NOCIPHER.TAX --key 77
CASES
check "no cipher: the return is unchanged" "$before" "$(cksum <kathleen.TAX)"
test -e NOCIPHER.TAX; check "no cipher: no file is created" 1 $?
ls kathleen.unreadable.* >/dev/null 2>&1; check "no cipher: nothing is kept aside" 2 $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
