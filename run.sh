#!/usr/bin/env bash
# Builds Lumidesk and starts the designer; any argument is a project file to open (the example project when
# none is named).
# Installs what is missing on a fresh Debian 12 machine.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/setup.sh"
build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
exe="$build_dir/bin/lumidesk"
# The shipped examples in the program folder are the program's originals, laid anew by every build. The examples
# a user opens and saves live in the user's projects folder, copied there once (a file already there is never
# replaced), and the registry stand-in names that folder for the examples command.
projects="${LUMIDESK_PROJECTS:-${XDG_DATA_HOME:-$HOME/.local/share}/Lumidesk/Projects}"
mkdir -p "$projects"
if [ -d "$build_dir/bin/Projects" ]; then
  cp -R -n "$build_dir/bin/Projects/." "$projects/"
fi
registry="$build_dir/bin/Registry.ini"
key='[HKEY_CURRENT_USER\Software\Korvanta\Lumidesk]'
if grep -qi '^\[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk\]' "$registry" 2>/dev/null; then
  # Point an older entry that named the originals at the user's copies.
  sed -i "s|^Projects=$build_dir/bin/Projects\r\?$|Projects=$projects\r|" "$registry"
else
  printf '%s\r\nProjects=%s\r\n' "$key" "$projects" >> "$registry"
fi
# Without a project named, the example project shows what a project looks like.
if [ "$#" -eq 0 ] && [ -f "$projects/Thermostat.lmdk" ]; then
  set -- "$projects/Thermostat.lmdk"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
