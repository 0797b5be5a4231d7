#!/usr/bin/env bash
# Times the code merge against the GNU and git tools on the same files, for files of 20,000 and 200,000 lines
# where about 1% of the lines were changed, inserted or deleted.
# - The line comparison (reading, hashing and TDiff) against GNU diff on two files: per size the two best-of-five
#   times and a line "ratio <lines>: <our time / GNU diff's time>".
# - The three-way merge of one file (reading the three files, comparing, merging and writing the user's copy and
#   the fresh file back) against `git merge-file` on the same three files (the fresh file edited apart from the
#   user's copy): per size the two best-of-five times, a line "merge ratio <lines>: <our time / git merge-file's
#   time>" and a line "merge peak <lines>: ..." with the peak resident memory of one run of ours, of
#   git merge-file and of diff3 -m.
# Our times are measured inside the program (file reading included); the tools' are their whole runs. Peaks are
# /usr/bin/time's "Maximum resident set size" of whole processes (ours includes the Qt libraries).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${LUMIDESK_BENCH_DIR:-$root/build-bench}"

for tool in diff diff3 git /usr/bin/time; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is needed (packages diffutils, git, time)" >&2
    exit 2
  fi
done

# The project's packages (Google Benchmark among them); only the timing programs are built, not the tree.
bash "$root/scripts/setup.sh" --packages-only >/dev/null
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIDESK_BUILD_BENCH=ON \
        -DLUMIDESK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target tool_difftime tool_mergetime >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Source-like lines, with the repeated lines real code has ("}", blank lines, "break;"): the base file (when
# named) and an edited copy whose new lines carry a prefix.
make_files() {
  local lines=$1 seed=$2 base=$3 edited=$4 prefix=$5
  awk -v n="$lines" -v seed="$seed" -v a="$base" -v b="$edited" -v p="$prefix" '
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
        if (a != "") print l > a
        r = rand()
        if (r < 0.004)      { print "    " p "changed_" i " = 0;" > b }         # changed line
        else if (r < 0.007) { print l > b; print "    " p "added_" i "();" > b } # inserted line
        else if (r < 0.010) { }                                                 # deleted line
        else                { print l > b }
      }
    }'
}

# The best of five whole runs of a command, in seconds; prepare (when not empty) runs untimed before each.
best_of_five() {
  local prepare=$1 best="" t0 t1 d
  shift
  for _ in 1 2 3 4 5; do
    if [ -n "$prepare" ]; then $prepare; fi
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    d=$((t1 - t0))
    if [ -z "$best" ] || [ "$d" -lt "$best" ]; then best=$d; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.6f", ns / 1e9 }'
}

# Peak resident memory of one run of a command, in MiB.
peak_mib() {
  /usr/bin/time -v "$@" 2>"$work/time.txt" >/dev/null || true
  awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt"
}

for lines in 20000 200000; do
  old="$work/a_$lines.c" modified="$work/b_$lines.c" fresh="$work/c_$lines.c"
  make_files "$lines" 17 "$old" "$modified" ""
  make_files "$lines" 18 "" "$fresh" "gen_"

  ours=$("$build_dir/bin/tool_difftime" "$old" "$modified" 5 | awk '{print $1}')
  gnu=$(best_of_five "" diff "$old" "$modified")
  echo "lines $lines: ours ${ours}s, GNU diff ${gnu}s"
  awk -v o="$ours" -v g="$gnu" -v n="$lines" 'BEGIN { printf "ratio %d: %.3f\n", n, o / g }'

  # git merge-file writes the merge into the user's copy: each run gets a fresh copy of it.
  copy_modified() { cp "$modified" "$work/current"; }
  ours=$("$build_dir/bin/tool_mergetime" "$old" "$modified" "$fresh" 5 | awk '{print $1}')
  git_time=$(best_of_five copy_modified git merge-file "$work/current" "$old" "$fresh")
  echo "merge lines $lines: ours ${ours}s, git merge-file ${git_time}s"
  awk -v o="$ours" -v g="$git_time" -v n="$lines" 'BEGIN { printf "merge ratio %d: %.3f\n", n, o / g }'
  ours_peak=$(peak_mib "$build_dir/bin/tool_mergetime" "$old" "$modified" "$fresh" 1)
  copy_modified
  git_peak=$(peak_mib git merge-file "$work/current" "$old" "$fresh")
  diff3_peak=$(peak_mib diff3 -m "$modified" "$old" "$fresh")
  echo "merge peak $lines: ours ${ours_peak} MiB, git merge-file ${git_peak} MiB, diff3 ${diff3_peak} MiB"
done
