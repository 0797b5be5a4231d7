#!/usr/bin/env bash
# Builds Lumidesk and starts the designer; any argument is a project file to open (the example project when
# none is named).
# Installs what is missing on a fresh Debian 12 machine.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/setup.sh"
build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
exe="$build_dir/bin/lumidesk"
projects="$(bash "$root/scripts/user-projects.sh" "$build_dir")"
# Without a project named, the example project shows what a project looks like.
if [ "$#" -eq 0 ] && [ -f "$projects/Thermostat.lmdk" ]; then
  set -- "$projects/Thermostat.lmdk"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
