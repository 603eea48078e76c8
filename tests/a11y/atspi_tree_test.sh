#!/usr/bin/env bash
# Runs the AT-SPI tree test in a private D-Bus session. Skipped (status 77, with the reason) only when no
# D-Bus session can be started here; everything else it needs is installed by scripts/setup.sh.
set -u
host="$1"
cgt="$2"
fixture="$3"
table="$4"
mode="${5:-}"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v dbus-run-session >/dev/null; then
  echo "SKIP: dbus-run-session is not installed, so no D-Bus session can be started for the accessibility bus"
  exit 77
fi
if ! dbus-run-session -- true 2>/dev/null; then
  echo "SKIP: a private D-Bus session cannot be started here (dbus-run-session -- true failed)"
  exit 77
fi
# Nothing of another session's accessibility bus: the private D-Bus session starts its own, whose socket
# lives in a runtime folder of this run alone.
unset AT_SPI_BUS_ADDRESS
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- /usr/bin/python3 "$here/atspi_tree_test.py" "$host" "$cgt" "$fixture" "$table" ${mode:+"$mode"} 2> >(grep -v 'fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon' >&2)
