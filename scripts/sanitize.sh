#!/usr/bin/env bash
# Builds the whole tree in Debug (Qt's asserts on) with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own, then runs every test there. Not part of ./test.sh.
#   scripts/sanitize.sh [extra ctest arguments, e.g. -R MainWindow]
# LUMIDESK_SANITIZE_DIR overrides the build folder (default: build-asan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${LUMIDESK_SANITIZE_DIR:-$root/build-asan}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build_dir" --parallel "${LUMIDESK_JOBS:-6}"
export QT_QPA_PLATFORM=offscreen
# Every finding fails its test; leaks inside Qt's own plugins and system libraries are suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
cd "$build_dir"
ctest --output-on-failure --parallel "${LUMIDESK_JOBS:-6}" --timeout 900 "$@"
