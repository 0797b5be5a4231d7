#!/usr/bin/env bash
# Builds the whole tree in Debug (Qt's asserts on) with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own, then runs every test there. Not part of ./test.sh.
#   scripts/sanitize.sh [extra ctest arguments, e.g. -R MainWindow]
# LUMIDESK_SANITIZE_DIR overrides the build folder (default: build-asan, build-tsan for threads).
# LUMIDESK_SANITIZER=thread builds with ThreadSanitizer instead, for the work done on several threads (the
# reading of a project's diagrams): run it with -R over the tests that read projects.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitizers="address,undefined"
default_dir="$root/build-asan"
if [[ "${LUMIDESK_SANITIZER:-}" == thread ]]; then
  sanitizers="thread"
  default_dir="$root/build-tsan"
fi
build_dir="${LUMIDESK_SANITIZE_DIR:-$default_dir}"
flags="-fsanitize=$sanitizers -fno-omit-frame-pointer"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers"
cmake --build "$build_dir" --parallel "${LUMIDESK_JOBS:-6}"
export QT_QPA_PLATFORM=offscreen
# Every finding fails its test; leaks inside Qt's own plugins and system libraries are suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
cd "$build_dir"
ctest --output-on-failure --parallel "${LUMIDESK_JOBS:-6}" --timeout 900 "$@"
