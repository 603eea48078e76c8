#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite without a display; then builds the suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs it there, where any report
# (a memory error, a leak, undefined behaviour) fails the test that caused it. In between, the Debian package
# is built from build/ and checked (scripts/package.sh --check).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# Debug at -O1 keeps the sanitizer build and run quick, and -g1 (line tables, enough for the reports' stacks)
# keeps its compiles short; the benchmarks are not built there. The tests of the
# first pass mostly wait on windows and a screen reader, so the sanitizer build runs beside them on the
# processor time they leave, at the lowest priority (its output in build-asan/build.log).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DVARLO_SANITIZE=ON \
  -DVARLO_BUILD_BENCH=OFF >/dev/null
setsid nice -n 19 cmake --build build-asan -j"$(nproc)" >build-asan/build.log 2>&1 &
asan_build=$!
# Its own process group: a failed first pass stops it, compilers and all.
trap 'kill -- -"$asan_build" 2>/dev/null || true' EXIT

# The tests are independent (each display test starts its own Xvfb on a free display, in its own D-Bus
# session), so they run side by side.
ctest --test-dir build -j"$(nproc)" --output-on-failure
# The Debian package from the same build: lintian, its contents, installed on this machine, the installed
# programs run, and removed again.
scripts/package.sh --check

if ! wait "$asan_build"; then
  tail -n 60 build-asan/build.log
  echo "test.sh: the sanitizer build failed (build-asan/build.log)" >&2
  exit 1
fi
trap - EXIT
# Leaks inside the system's own libraries (fonts, graphics) are suppressed by name in lsan.supp; the
# project's code is never suppressed.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The screen reader's walk has read every screen above; under the sanitizers it reads the screens whose
# windows do the most (the help window, a typed table cell, the preview, the choice table, the notes).
export VARLO_ATSPI_SCREENS="2004 2011 2016 2103 2107"
# One test at a time: under the sanitizers a host's first window can take most of a minute to show, and
# beside another window test it did not show within the walk's wait. Side by side saved 6 s here.
ctest --test-dir build-asan --output-on-failure
