#!/usr/bin/env bash
# Lays out the user's projects folder beside a build: usage: user-projects.sh BUILD_DIR
# The shipped examples in the program folder are the program's originals, laid anew by every build. The examples
# a user opens and saves live in the user's projects folder, copied there once (a file already there is never
# replaced), and the registry stand-in names that folder for the examples command. Prints the folder.
set -euo pipefail
build_dir="$1"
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
printf '%s\n' "$projects"
