#!/usr/bin/env bash
# Makes docs/main_window.png: the designer with the example project open, on a virtual X screen of 1280x800.
# Usage: scripts/make-screenshot.sh [output.png]   (builds first, as run.sh does)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >/dev/null
build_dir="${LUMIDESK_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/main_window.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder and a runtime folder of its own, so a designer already running is left alone.
mkdir -p "$work/home" "$work/run" "$work/projects"
chmod 700 "$work/run"
( cd "$build_dir/bin" && for f in *; do
    case "$f" in lumidesk|test_*|Registry.ini|Settings.ini|docking.ini|Layouts) ;; *) cp -R "$f" "$work/home/" ;; esac
  done )
# The design surface in front: no tip of the day, no welcome page.
printf '[Settings]\r\nShowWelcomePageOnStartup=0\r\nShowTipsOnStartup=0\r\n' > "$work/home/Settings.ini"
cp -R "$build_dir/bin/Projects/." "$work/projects/"
mkdir -p "$(dirname "$out")"
LUMIDESK_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LUMIDESK_TEST_SCREENSHOT="$out.tmp.png" \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/bin/lumidesk" "$work/projects/Thermostat.lmdk"
mv "$out.tmp.png" "$out"
echo "$out"
