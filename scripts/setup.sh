#!/usr/bin/env bash
# Installs what building, testing and running need on a Debian machine (only what is missing), then
# configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# openssl: the tests check the data file's cipher against its command line; libssl-dev: libcrypto, whose
# Triple DES is the data file's cipher (the core links it); poppler-utils: the print tests read PDF text. dbus,
# at-spi2-core, python3-gi and gir1.2-atspi-2.0: the test that reads the screens' accessibility tree as a
# screen reader does; orca and xdotool: the test that listens to a whole return through a real screen
# reader, its keys pressed through XTest. dpkg-dev, file and lintian: the Debian package is built (its dependencies found from
# the binaries) and checked; desktop-file-utils, appstream, shared-mime-info and xdg-utils: its desktop
# entry, metadata and return file type are validated and registered when it is installed.
packages=(cmake g++ make binutils qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core fonts-liberation xvfb xauth openssl libssl-dev poppler-utils
          dbus at-spi2-core python3-gi gir1.2-atspi-2.0 orca xdotool
          dpkg-dev file lintian desktop-file-utils appstream shared-mime-info xdg-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build build -j"$(nproc)"
