#!/usr/bin/env bash
# Sets up, builds and starts the host with the demo return. Without a display it runs under a virtual
# display (xvfb-run) and saves a screenshot of the module's window instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mkdir -p build/demo
demo=build/demo/DEMO.TAX
args=(--key 123456789 --position 2004 "$@" "$demo")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/varlo-host "${args[@]}"
fi
echo "No display found: running under a virtual display (xvfb-run). Nobody can click there, so the demo"
echo "saves the first screen to build/demo/screenshot.png, replays scripts/demo.replay and closes the module."
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/varlo-replay --screenshot build/demo/screenshot.png \
  --replay scripts/demo.replay "${args[@]}"
