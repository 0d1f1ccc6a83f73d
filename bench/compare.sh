#!/bin/sh
# Whole-process cost of rigidsum against the floor program, and its peak
# memory on a large input.
#
#   bench/compare.sh [BUILD_DIR]       (default: build-bench beside bench/)
#   RIGIDSUM=path/to/rigidsum bench/compare.sh   (another build of the program,
#                                                 e.g. one linked differently)
#
# Needs the bench preset built (cmake --preset bench && cmake --build --preset
# bench). Runs, in a temporary directory:
#   1. rigidsum and rigidsum_floor once each on the prepared 200-component
#      input, checking that both write the same bytes;
#   2. wall time: ROUNDS rounds of hyperfine, RUNS runs of each program per
#      round, the order swapped every round; prints the medians and their ratio;
#   3. peak memory (rigidsum_peak_rss: the resident set counted page by
#      page as the program exits), the programs alternating MEMRUNS times;
#      prints the medians and their ratio;
#   4. rigidsum's peak memory on a file of a million lines, which it refuses
#      after the scan (more components than the table holds), against a file
#      of one component, and what the refused runs did to the files of the
#      run before them.
# Exit status 0 when every target holds, 1 when one is missed, 2 on a fault.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
ROUNDS=${ROUNDS:-10}
RUNS=${RUNS:-30}
MEMRUNS=${MEMRUNS:-21}

rigidsum=${RIGIDSUM:-$build/rigidsum}
case $rigidsum in /*) ;; *) rigidsum=$(pwd)/$rigidsum ;; esac  # the runs are made elsewhere
floor=$build/bench/rigidsum_floor
make_input=$build/bench/rigidsum_make_input
peak_rss=$build/bench/rigidsum_peak_rss
data=$build/bench/floor-data
for f in "$rigidsum" "$floor" "$make_input" "$peak_rss" "$data/input.inp"; do
  if [ ! -e "$f" ]; then
    echo "compare.sh: $f is missing: build the bench preset first" >&2
    exit 2
  fi
done

# hyperfine and jq come from Debian's packages.
need=""
command -v hyperfine >/dev/null || need="$need hyperfine"
command -v jq >/dev/null || need="$need jq"
if [ -n "$need" ]; then
  echo "installing$need" >&2
  # $need is a list of package names, split on purpose.
  # shellcheck disable=SC2086
  apt-get install -y $need >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && apt-get install -y $need >/dev/null 2>&1; } ||
    { echo "compare.sh: cannot install$need" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$data/input.inp" "$data/answer" .

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit) ? "met" : "MISSED" }'; }
missed=0

# 1. The same bytes.
"$rigidsum" <answer >stdout.rigidsum 2>stderr.rigidsum || true
mv rigidsum.out out.rigidsum
mv rigidsum.dbg dbg.rigidsum
"$floor" <answer >stdout.floor 2>stderr.floor
for f in stdout stderr; do cmp -s "$f.rigidsum" "$f.floor" || { echo "compare.sh: $f differs" >&2; exit 2; }; done
cmp -s out.rigidsum rigidsum.out || { echo "compare.sh: rigidsum.out differs" >&2; exit 2; }
cmp -s dbg.rigidsum rigidsum.dbg || { echo "compare.sh: rigidsum.dbg differs" >&2; exit 2; }
echo "same bytes: stdout $(wc -c <stdout.floor), rigidsum.out $(wc -c <rigidsum.out), rigidsum.dbg $(wc -c <rigidsum.dbg)"

# 2. Wall time, in alternating rounds.
: >times.rigidsum
: >times.floor
round=1
while [ "$round" -le "$ROUNDS" ]; do
  if [ $((round % 2)) -eq 1 ]; then first=rigidsum; else first=floor; fi
  if [ "$first" = rigidsum ]; then
    set -- -n rigidsum "'$rigidsum' <answer" -n floor "'$floor' <answer"
  else
    set -- -n floor "'$floor' <answer" -n rigidsum "'$rigidsum' <answer"
  fi
  # hyperfine warns that a command under 5 ms is hard to separate from the
  # shell's start: both programs pay the same shell, and the medians of many
  # runs are compared, so the warning is kept out of the way in a log.
  hyperfine --shell=sh --style=none --warmup 3 --runs "$RUNS" --export-json round.json "$@" \
    >hyperfine.log 2>&1 || { cat hyperfine.log >&2; exit 2; }
  for name in rigidsum floor; do
    jq -r ".results[] | select(.command == \"$name\") | .times[]" round.json >>"times.$name"
  done
  round=$((round + 1))
done
t_rigidsum=$(median <times.rigidsum)
t_floor=$(median <times.floor)
t_ratio=$(ratio "$t_rigidsum" "$t_floor")
t_verdict=$(verdict "$t_ratio" 1.4)
[ "$t_verdict" = met ] || missed=1

# 3. Peak memory, alternating. Not GNU time's %M (the kernel's ru_maxrss):
# it reads the kernel's per-CPU page counts without what each CPU has not
# folded in yet, fewer than 32 pages (128 KiB) a CPU, so that equal runs
# differ by 128 KiB (bench/peak_rss.cpp). The program's own exit status is
# not looked at here (the refused runs of step 4 end with 2); a missing
# figure is a fault.
peak_of() {
  rm -f m
  "$peak_rss" m "$@" >/dev/null 2>&1 || true
  [ -s m ] || { echo "compare.sh: no peak memory figure for $*" >&2; exit 2; }
  cat m
}
: >mem.rigidsum
: >mem.floor
i=1
while [ "$i" -le "$MEMRUNS" ]; do
  peak_of "$rigidsum" <answer >>mem.rigidsum
  peak_of "$floor" <answer >>mem.floor
  i=$((i + 1))
done
m_rigidsum=$(median <mem.rigidsum)
m_floor=$(median <mem.floor)
m_ratio=$(ratio "$m_rigidsum" "$m_floor")
m_verdict=$(awk -v m="$m_rigidsum" 'BEGIN { print (m <= 4096) ? "met" : "MISSED" }')
[ "$m_verdict" = met ] || missed=1

# 4. A million lines (333333 components and a name line: more than the table
# holds, so the run is refused with status 2 once the scan pass has copied
# the whole file into the report's temporary, which it then removes) against
# one component. What the refused runs did to the files step 1 left (the
# floor program's) is shown: this program keeps them, builds before it
# rewrote the report; a temporary left behind is a fault.
"$make_input" lines 1000000 big.inp
"$make_input" components 1 one.inp
peak() {
  echo "$1" >answer.peak
  : >mem.peak
  for _ in 1 2 3 4 5; do peak_of "$rigidsum" <answer.peak >>mem.peak; done
  median <mem.peak
}
cp rigidsum.out out.before
cp rigidsum.dbg dbg.before
m_big=$(peak big.inp)
big_status=0
"$rigidsum" <answer.peak >/dev/null 2>&1 || big_status=$?
[ "$big_status" -ne 0 ] || { echo "compare.sh: the million-line run was not refused" >&2; exit 2; }
if cmp -s out.before rigidsum.out && cmp -s dbg.before rigidsum.dbg; then
  big_files="the earlier files kept"
else
  big_files="rigidsum.out now $(wc -c <rigidsum.out) bytes, rigidsum.dbg $(wc -c <rigidsum.dbg)"
fi
left=$(find . -maxdepth 1 -name '.rigidsum*' | wc -l)
[ "$left" -eq 0 ] || { echo "compare.sh: the refused run left $left temporary file(s)" >&2; exit 2; }
m_one=$(peak one.inp)
# The report's 64 KiB write buffer is filled by the large run and not by the
# small one: that much is the buffer, not growth with the input.
s_verdict=$(awk -v a="$m_big" -v b="$m_one" 'BEGIN {
  if (a > 4096 || a > b + 64) print "MISSED"; else if (a <= b) print "met"; else print "met within the 64 KiB report buffer" }')
[ "$s_verdict" != MISSED ] || missed=1

ms() { awk -v s="$1" 'BEGIN { printf "%.3f ms", s * 1000 }'; }
echo "wall time, median of $((ROUNDS * RUNS)) runs each:"
echo "  rigidsum $(ms "$t_rigidsum")   floor $(ms "$t_floor")   ratio $t_ratio   (target <= 1.4: $t_verdict)"
echo "peak memory, median of $MEMRUNS runs each:"
echo "  rigidsum $m_rigidsum KiB   floor $m_floor KiB   ratio $m_ratio   (target rigidsum <= 4096 KiB: $m_verdict)"
echo "rigidsum peak memory by input size:"
echo "  1000000 lines ($(wc -c <big.inp) bytes in, refused with status $big_status, $big_files) $m_big KiB   one component $m_one KiB   (target no larger: $s_verdict)"
exit "$missed"
