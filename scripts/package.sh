#!/usr/bin/env bash
# Builds the Debian package from the build/ tree into build/package/ and prints its path.
#   scripts/package.sh            build the package (configures and builds build/ first when it is missing)
#   scripts/package.sh --check    build it, then check it as CI does: lintian without errors, the contents
#                                 list, installation on this machine, every verb of the installed programs
#                                 run from the installed paths, removal
# The check installs the package system-wide (as root, or through sudo) and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target varlo-host varlo-cgt varlo-cgt-print varloCGT packaging_docs
rm -f build/package/*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/package/varlo_*.deb)
echo "$deb"
[ "${1:-}" = "--check" ] || exit 0

fail() { echo "package check: $*" >&2; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600)

# No lintian errors (warnings and notes are printed for the reader).
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# What the package holds, exactly (the architecture's library folder written as MULTIARCH).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
dpkg-deb -c "$deb" | awk '{print $6}' | sed "s#^\./#/#; s#/\$##; s#/$multiarch/#/MULTIARCH/#; s#/$multiarch\$#/MULTIARCH#" |
  grep -v '^$' | sort >build/package/contents.txt
diff -u packaging/contents.txt build/package/contents.txt || fail "the contents differ from packaging/contents.txt"
# Dependencies come from the binaries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libssl3; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
# The replay driver and its test library stay in the build tree.
[[ "$depends" != *libqt6test* ]] || fail "Depends names Qt Test: $depends"

# Install it as a person does, from the file.
dpkg-query -W varlo >/dev/null 2>&1 && "${apt[@]}" purge varlo >/dev/null
"${apt[@]}" install "./$deb" >/dev/null || fail "apt install ./$deb failed"
work=$(mktemp -d)
installed=1
# A failed check does not leave the package behind.
trap 'rm -rf "$work"; ((installed)) && "${apt[@]}" purge varlo >/dev/null' EXIT
[ "$(command -v varlo)" = /usr/bin/varlo ] || fail "varlo is not on the PATH"
[ "$(command -v varlo-cgt)" = /usr/bin/varlo-cgt ] || fail "varlo-cgt is not on the PATH"
desktop=/usr/share/applications/org.varlo.Varlo.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --explain /usr/share/metainfo/org.varlo.Varlo.metainfo.xml ||
  fail "the AppStream metadata is not valid"

# From the installed paths, every verb of varlo-cgt and the host's screenshot. A verb fails the check on a
# non-zero exit or when it prints nothing (new and load print nothing: the file they write must not be empty).
export QT_QPA_PLATFORM=offscreen
key=123456782
sale=$PWD/tests/cli/print/share_sale.json
trades=$PWD/tests/cli/import/trades.csv
verb() { # verb NAME COMMAND...: runs in $work, its output in $work/NAME.out
  local name=$1
  shift
  (cd "$work" && "$@") >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name failed ($*): $(cat "$work/$name.err")"
  [ -s "$work/$name.out" ] || fail "$name printed nothing ($*)"
}
written() { # written NAME FILE: a verb that prints nothing wrote a file with something in it
  [ -s "$work/$2" ] || fail "$1 wrote nothing to $2"
}
(cd "$work" && varlo-cgt new RETURN.TAX --key $key) || fail "varlo-cgt new failed"
written new RETURN.TAX
(cd "$work" && varlo-cgt load SALE.TAX --key $key <"$sale") || fail "varlo-cgt load failed"
written load SALE.TAX
verb dump varlo-cgt dump SALE.TAX --key $key
verb dump-json varlo-cgt dump SALE.TAX --key $key --json
verb digest varlo-cgt digest $key
verb calc varlo-cgt calc SALE.TAX --key $key --worksheet 451:1 --json
# The program's choices first: a plain recalc keeps the choices stored, and the sale has none yet.
verb recalc-auto varlo-cgt recalc SALE.TAX --key $key --auto-choices
verb recalc varlo-cgt recalc SALE.TAX --key $key
verb recalc-lowest varlo-cgt recalc SALE.TAX --key $key --lowest
verb schedule varlo-cgt schedule SALE.TAX --key $key
verb import-dry varlo-cgt import RETURN.TAX --key $key --trades "$trades" --dry-run
verb import varlo-cgt import RETURN.TAX --key $key --trades "$trades"
(cd "$work" && varlo-cgt print SALE.TAX --key $key --form SCHEDCGT --pdf schedule.pdf) ||
  fail "varlo-cgt print to PDF failed"
[ "$(head -c 5 "$work/schedule.pdf")" = "%PDF-" ] || fail "varlo-cgt print wrote no PDF"
(cd "$work" && varlo-cgt print SALE.TAX --key $key --form CGTWSHT --worksheet 451:1 --png pages) ||
  fail "varlo-cgt print to PNG failed"
[ -s "$work/pages/page-1.png" ] || fail "varlo-cgt print wrote no PNG page"
verb help varlo --help
verb version varlo --version
# The module's first screen saved, then the module shut down, which writes the return.
verb host varlo --key $key --screenshot shot.png RETURN.TAX
[[ "$(cat "$work/host.out")" == *"shut-down: completed"* && -s "$work/shot.png" ]] ||
  fail "the installed host said: $(cat "$work/host.out")"
# Read whole before it is searched: grep -q leaving early would break the pipe under pipefail.
verb dump-after varlo-cgt dump RETURN.TAX --key $key --json
grep -q '"history": \[2004' "$work/dump-after.out" || fail "the module did not write the return"

# The menu entry starts the start window (its Exec line, with and without a return).
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "varlo --ask-key %f" ] || fail "unexpected Exec line: $exec_line"
read -r -a menu <<<"${exec_line// %f/}"
(cd "$work" && "${menu[@]}" --screenshot start.png) | grep "screenshot: start.png" >/dev/null ||
  fail "the menu entry did not start"
(cd "$work" && "${menu[@]}" --screenshot open.png RETURN.TAX) | grep "screenshot: open.png" >/dev/null ||
  fail "the menu entry did not open a return"
# A return file is of the program's type, and the desktop opens that type with the menu entry.
# (the database keeps a glob that ignores case in lower case).
cut -d: -f2,3 /usr/share/mime/globs2 | grep -ix 'application/x-varlo-return:\*\.tax' >/dev/null ||
  fail "the return file type is not in the MIME database"
[ "$(xdg-mime query default application/x-varlo-return)" = org.varlo.Varlo.desktop ] ||
  fail "xdg-mime does not open return files with the menu entry"

# Removal leaves nothing behind.
installed=0
"${apt[@]}" purge varlo >/dev/null || fail "removal failed"
for path in /usr/bin/varlo /usr/bin/varlo-cgt "/usr/lib/$multiarch/varlo" "$desktop" /usr/share/mime/packages/varlo-return.xml; do
  [ ! -e "$path" ] || fail "$path is still there after removal"
done
[ -z "$(xdg-mime query default application/x-varlo-return)" ] || fail "the file type still opens after removal"
echo "package check: $deb passed"
