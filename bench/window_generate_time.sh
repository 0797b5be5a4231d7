#!/usr/bin/env bash
# Times Generate Code in the real designer window (X11 under Xvfb) after one change, on a project of 100 screens
# with 50 components each: the classic example "Thermostat" and the EVE example "EveDemo" grown by
# tool_bench_project, for each program folder given, side by side.
#
# Usage: bench/window_generate_time.sh [RUNS] BIN_DIR [BIN_DIR ...]
#   BIN_DIR: a program folder holding `lumidesk`, its program files and `tool_bench_project` (a Release build's
#   bin folder, configured with -DLUMIDESK_BUILD_BENCH=ON). RUNS: the timed runs of each (9 unless given).
#
# Each program folder is copied to a home of its own (settings: no tips of the day, no welcome page, no update
# check, no message after code generation) and started on its grown project under an X server of its own. Once
# the window answers, a click on the drawing gives the display the keys and an untimed Generate Code makes the
# code folders; then each run is Ctrl+A in the display, an arrow key (Right and Left by turns) and Ctrl+F9, timed
# from the F9 key press until the window has finished and answers again (window_generate_time.py says how that is
# known, and what each run checks). The programs of one kind are up together and their runs interleaved (A B,
# B A, ...), so that the load of the machine falls on all alike. Prints per program and kind the median and the
# least time in ms and the median's ratio to the first program's; nothing is asserted.
# Each program grows its own projects; an older tool_bench_project that takes no example name leaves the EVE
# project to one that does (another BIN_DIR's), which is said.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=9
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  runs=$1
  shift
fi
if [[ $# -eq 0 || $runs -lt 1 ]]; then
  echo "usage: $0 [RUNS] BIN_DIR [BIN_DIR ...]" >&2
  exit 2
fi
screens=100
components=50
bins=()
for dir in "$@"; do
  dir="$(cd "$dir" && pwd)"
  for file in lumidesk tool_bench_project; do
    if [[ ! -x $dir/$file ]]; then
      echo "$dir has no $file" >&2
      exit 2
    fi
  done
  bins+=("$dir")
done
for tool in Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The helper's pictures of the screen are kept when something went wrong.
shots="$work/shots"

# Homes, and the projects each program grows with its own tool (the EVE one where that tool can).
eve_source=""
for i in "${!bins[@]}"; do
  home="$work/home$i"
  cp -r "${bins[$i]}" "$home"
  {
    printf '[Settings]\r\n'
    printf '%s=0\r\n' ShowTipsOnStartup ShowWelcomePageOnStartup EnableAutoUpdate ShowMsgOnCodeGen
  } > "$home/Settings.ini"
  mkdir -p "$work/classic$i" "$work/eve$i"
  "$home/tool_bench_project" "$home" "$work/classic$i/Big.lmdk" $screens $components >/dev/null 2>&1 \
    || { echo "${bins[$i]}/tool_bench_project could not grow the classic example" >&2; exit 1; }
  if "$home/tool_bench_project" "$home" "$work/eve$i/Big.lmdk" $screens $components EveDemo >/dev/null 2>&1; then
    eve_source=${eve_source:-$work/eve$i/Big.lmdk}
  else
    rm -f "$work/eve$i/Big.lmdk"
  fi
done
if [[ -z $eve_source ]]; then
  echo "no tool_bench_project of the BIN_DIRs takes an example name (EveDemo)" >&2
  exit 1
fi
cases=()
for i in "${!bins[@]}"; do
  cases+=(classic "${bins[$i]}" "$work/home$i" "$work/classic$i/Big.lmdk")
done
for i in "${!bins[@]}"; do
  if [[ ! -f $work/eve$i/Big.lmdk ]]; then
    echo "(${bins[$i]}/tool_bench_project takes no example name: its EVE project is the one grown by another)"
    cp "$eve_source" "$work/eve$i/Big.lmdk"
  fi
  cases+=(eve "${bins[$i]}" "$work/home$i" "$work/eve$i/Big.lmdk")
done

echo "load: $(uptime | sed 's/.*load average/load average/')"
status=0
TMPDIR="$work" python3 "$here/window_generate_time.py" "$runs" "$components" "$shots" "${cases[@]}" || status=$?
echo "load: $(uptime | sed 's/.*load average/load average/')"
if [[ $status -ne 0 && -d $shots ]]; then
  kept="$(mktemp -d "${TMPDIR:-/tmp}/window_generate_time-shots.XXXXXX")"
  cp "$shots"/* "$kept/" 2>/dev/null || true
  echo "pictures of the screen kept in $kept" >&2
fi
exit $status
