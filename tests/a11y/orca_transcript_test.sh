#!/usr/bin/env bash
# Runs the screen reader test in a private D-Bus session, with a home, settings and runtime folder of its
# own: Orca, its accessibility bus and the program write nothing outside them, also when run as root with
# no desktop. Skipped (status 77, with the reason) only when no D-Bus session can be started here;
# everything else it needs is installed by scripts/setup.sh.
set -u
host="$1"
cgt="$2"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v dbus-run-session >/dev/null || ! dbus-run-session -- true 2>/dev/null; then
  echo "SKIP: a private D-Bus session cannot be started here (dbus-run-session)"
  exit 77
fi
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/config" "$home/data" "$home/cache"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" GSETTINGS_BACKEND=memory
dbus-run-session -- /usr/bin/python3 "$here/orca_transcript_test.py" "$host" "$cgt" 2> >(grep -v 'fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon' >&2)
