#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60) from a seed corpus made of
# the bundled examples and the end-to-end inputs; the value reader is seeded
# with their single lines. Findings land in build-fuzz/findings/ and make the
# script fail. Build first: cmake --preset fuzz && cmake --build --preset fuzz
#   fuzz/run.sh 60                 (the short run CI makes)
#   fuzz/run.sh 1800 -jobs=3       (a long run; extra flags go to libFuzzer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=$root/build-fuzz
mkdir -p "$build/findings"

seed() {  # seed TARGET: fill the target's corpus folder once
  local corpus=$build/corpus/$1
  mkdir -p "$corpus"
  local inputs=("$root"/examples/*.inp "$root"/tests/e2e/*/input.inp)
  local i=0
  for f in "${inputs[@]}"; do
    [ -f "$f" ] || continue
    if [ "$1" = fuzz_value_reader ]; then
      while IFS= read -r line; do
        i=$((i + 1)); printf '%s' "$line" > "$corpus/seed-line-$i"
      done < "$f"
    else
      i=$((i + 1)); cp "$f" "$corpus/seed-$i"
    fi
  done
}

status=0
for target in fuzz_value_reader fuzz_line_reader fuzz_run; do
  seed "$target"
  # The line reader reads ahead in 4096-byte blocks: its inputs must be
  # allowed to run past a few of them.
  limits=()
  [ "$target" = fuzz_line_reader ] && limits=(-max_len=12288)
  echo "== $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${limits[@]}" \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$@" \
    "$build/corpus/$target" 2>&1 | grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==|SUMMARY|.*ERROR)' || true
  if ls "$build/findings/$target-"* >/dev/null 2>&1; then
    echo "$target: finding(s) in $build/findings" >&2
    status=1
  fi
done
exit $status
