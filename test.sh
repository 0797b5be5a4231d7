#!/usr/bin/env bash
# Builds Lumidesk and runs every test (CTest). Installs what is missing on a fresh Debian 12 machine.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/setup.sh"
build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
