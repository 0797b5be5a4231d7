#!/usr/bin/env bash
# Times the start of the real program under Xvfb up to its main window showing a project of 100 screens with 50
# components each (the example "Thermostat.lmdk" grown), against the same start with the example itself.
# Each run starts "lumidesk PROJECT" with LUMIDESK_TEST_SCREENSHOT set: the program takes its picture 0.5 s after
# the window first shows with the project open, and ends. Prints the median wall time of RUNS runs (default 9) of
# each, and their difference: what the large project adds to the start (reading, checking and showing it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${LUMIDESK_BENCH_DIR:-$root/build-bench}"
runs="${1:-9}"

bash "$root/scripts/setup.sh" --packages-only >/dev/null
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIDESK_BUILD_BENCH=ON \
        -DLUMIDESK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --parallel "${LUMIDESK_JOBS:-$(nproc)}" --target lumidesk tool_bench_project >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of its own (settings without the tips of the day), laid from the build's program files.
home="$work/home"
cp -r "$build_dir/bin" "$home"
printf '[Settings]\r\nShowTipsOnStartup=0\r\n' > "$home/Settings.ini"
"$build_dir/bin/tool_bench_project" "$home" "$work/Big.lmdk" 100 50
cp "$home/Projects/Thermostat.lmdk" "$work/Small.lmdk"

# Median wall time in seconds of starting the program on a project until it ends.
median_start() {
  local project=$1 times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s.%N)
    LUMIDESK_HOME="$home" XDG_RUNTIME_DIR="$work" LUMIDESK_TEST_SCREENSHOT="$work/shot.png" \
      xvfb-run -a -s "-screen 0 1600x1000x24" "$home/lumidesk" "$project" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

big=$(median_start "$work/Big.lmdk")
small=$(median_start "$work/Small.lmdk")
echo "start with 100 screens x 50 components: $big s (median of $runs)"
echo "start with the example project:         $small s (median of $runs)"
echo "what the large project adds:            $(echo "$big - $small" | bc) s"
