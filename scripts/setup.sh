#!/usr/bin/env bash
# Installs what Lumidesk needs on Debian 12 (only what is missing) and configures and builds it.
# Used by run.sh and test.sh. With --packages-only it installs and builds nothing (the benchmark scripts build
# their own targets).
set -euo pipefail

PACKAGES=(qt6-base-dev libqscintilla2-qt6-dev libpcre2-dev libjpeg-dev zlib1g-dev libfreetype-dev
          libfontconfig-dev libgtest-dev libgl-dev cmake ninja-build pkg-config g++ xvfb xauth fonts-dejavu-core
          ccache fonts-roboto fonts-wine libbenchmark-dev gcc-multilib libc6-dev-i386 qemu-user)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  local root build_dir
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIDESK_BUILD_BENCH=ON "$@"
  elif ! grep -q '^LUMIDESK_BUILD_BENCH:BOOL=ON$' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    # A build folder configured before the benchmarks were built (and smoke-tested) with the program.
    cmake -S "$root" -B "$build_dir" -DLUMIDESK_BUILD_BENCH=ON "$@"
  fi
  cmake --build "$build_dir" --parallel "${LUMIDESK_JOBS:-$(nproc)}"
}

install_missing
if [ "${1:-}" = "--packages-only" ]; then
  exit 0
fi
build "$@"
