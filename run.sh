#!/usr/bin/env bash
# Builds Lumidesk and starts the designer; any argument is a project file to open (the example project when
# none is named).
# Installs what is missing on a fresh Debian 12 machine.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/setup.sh"
build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
exe="$build_dir/bin/lumidesk"
# As an installer would, name the examples folder in the registry stand-in when it is not named yet.
registry="$build_dir/bin/Registry.ini"
if ! grep -qi '^\[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk\]' "$registry" 2>/dev/null; then
  printf '[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]\r\nProjects=%s\r\n' "$build_dir/bin/Projects" >> "$registry"
fi
# Without a project named, the example project shows what a project looks like.
if [ "$#" -eq 0 ] && [ -f "$build_dir/bin/Projects/Thermostat.lmdk" ]; then
  set -- "$build_dir/bin/Projects/Thermostat.lmdk"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
