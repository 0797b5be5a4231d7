#!/usr/bin/env bash
# Times our line comparison (reading, hashing and TDiff) against GNU diff on the same two files, for files of
# 20,000 and 200,000 lines with about 1% of the lines changed, inserted or deleted. Prints per size the two
# best-of-five times and a line "ratio <lines>: <our time / GNU diff's time>".
# Our time is measured inside the program (file reading included); GNU diff's is its whole run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${LUMIDESK_BENCH_DIR:-$root/build-bench}"

# The project's packages (Google Benchmark among them); only the timing program is built, not the tree.
bash "$root/scripts/setup.sh" --packages-only >/dev/null
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIDESK_BUILD_BENCH=ON \
        -DLUMIDESK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target tool_difftime >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Source-like lines, with the repeated lines real code has ("}", blank lines, "break;").
make_pair() {
  local lines=$1 seed=$2
  awk -v n="$lines" -v seed="$seed" -v a="$work/a_$lines.c" -v b="$work/b_$lines.c" '
    function line(i,   r) {
      r = i % 12
      if (r == 0) return "}"
      if (r == 5) return ""
      if (r == 9) return "        break;"
      return sprintf("    value_%d = compute(value_%d, %d) + table[%d];", i, i - 1, (i * 7919) % 1000, i % 97)
    }
    BEGIN {
      srand(seed)
      for (i = 1; i <= n; i++) {
        l = line(i)
        print l > a
        r = rand()
        if (r < 0.004)      { print "    changed_" i " = 0;" > b }         # changed line
        else if (r < 0.007) { print l > b; print "    added_" i "();" > b } # inserted line
        else if (r < 0.010) { }                                             # deleted line
        else                { print l > b }
      }
    }'
}

best_gnu() {
  local a=$1 b=$2 best="" t0 t1 d
  for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    diff "$a" "$b" >/dev/null || true
    t1=$(date +%s%N)
    d=$((t1 - t0))
    if [ -z "$best" ] || [ "$d" -lt "$best" ]; then best=$d; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.6f", ns / 1e9 }'
}

for lines in 20000 200000; do
  make_pair "$lines" 17
  ours=$("$build_dir/bin/tool_difftime" "$work/a_$lines.c" "$work/b_$lines.c" 5 | awk '{print $1}')
  gnu=$(best_gnu "$work/a_$lines.c" "$work/b_$lines.c")
  echo "lines $lines: ours ${ours}s, GNU diff ${gnu}s"
  awk -v o="$ours" -v g="$gnu" -v n="$lines" 'BEGIN { printf "ratio %d: %.3f\n", n, o / g }'
done
