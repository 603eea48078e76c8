#!/usr/bin/env bash
# The layers' arrows point down: no folder includes a header of a folder above it. Each rule names the folder,
# a folder above it, and the include prefix that would reach that folder (a prefix alone does not decide:
# core/ and ui/ both have interview/ and module/ folders, so an include breaks a rule only when the header
# it names is in the folder above).
#   include_arrows_test.sh SOURCE_ROOT
set -uo pipefail
root=$1
failed=0
while read -r from above prefix; do
  if [ ! -d "$root/$from" ] || [ ! -d "$root/$above" ]; then
    echo "FAIL: the rule $from -> $above names a folder that does not exist"
    failed=1
    continue
  fi
  while IFS=: read -r file line include; do
    header=${include#*\"$prefix}
    header=${header%%\"*}
    if [ -e "$root/$above/$header" ]; then
      echo "FAIL: ${file#"$root"/}:$line includes $above/$header"
      failed=1
    fi
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$prefix" "$root/$from")
done <<'RULES'
core/store core/controls controls/
core/store core/access access/
core/controls core/access access/
ui/interview ui/module module/
ui/screens ui/module module/
ui/controls ui/interview interview/
ui/controls ui/module module/
ui/platform ui/interview interview/
ui/platform ui/module module/
RULES
[ "$failed" -eq 0 ] && echo "every include points down"
exit "$failed"
