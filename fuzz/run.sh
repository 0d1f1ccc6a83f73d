#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60) from a seed corpus made of
# the bundled examples and the end-to-end inputs: the value reader is seeded
# with their single lines, fuzz_api with their components (fuzz_api_seeds)
# and inputs at the edges, fuzz_model with the bundled and the tests'
# models and fuzz/model_seeds/ (inputs it found faults with, kept). Then
# each target's corpus, merged down to the inputs that add coverage, is
# replayed once under valgrind's memcheck (the *_memcheck builds, without
# the sanitizers), which finds reads of uninitialised memory; MEMCHECK=0 leaves that out. The targets run side by side, one
# process each (so SECONDS is also about the time the fuzzing takes), each
# into its own log, printed in the targets' order when all are done.
# Findings land in build-fuzz/findings/ and make the script fail.
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
#   fuzz/run.sh 60                 (the short run CI makes)
#   fuzz/run.sh 1800 -jobs=3       (a long run; extra flags go to libFuzzer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=$root/build-fuzz
targets=(fuzz_value_reader fuzz_line_reader fuzz_run fuzz_api fuzz_model)
mkdir -p "$build/findings"

memcheck=${MEMCHECK:-1}
if [ "$memcheck" != 0 ] && ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (Debian: valgrind): the memcheck replay is skipped" >&2
  memcheck=0
fi

seed() {  # seed TARGET: fill the target's corpus folder
  local corpus=$build/corpus/$1
  mkdir -p "$corpus"
  local inputs=("$root"/examples/*.inp "$root"/tests/e2e/*/input.inp)
  if [ "$1" = fuzz_api ]; then
    "$build/fuzz/fuzz_api_seeds" "$corpus" "${inputs[@]}"
    return
  fi
  if [ "$1" = fuzz_model ]; then  # the models of the examples and the tests, and the findings kept
    local m=0
    for f in "$root"/examples/*.toml "$root"/tests/models/*.toml "$root"/tests/model_e2e/*/*.toml \
             "$root"/fuzz/model_seeds/*; do
      [ -f "$f" ] || continue
      m=$((m + 1)); cp "$f" "$corpus/seed-model-$m"
    done
    return
  fi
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

limits_for() {  # sets `limits` for TARGET
  # The line reader reads ahead in 4096-byte blocks: its inputs must be
  # allowed to run past a few of them.
  limits=()
  if [ "$1" = fuzz_line_reader ]; then limits=(-max_len=12288); fi
}

fuzz_one() {  # fuzz_one TARGET [LIBFUZZER FLAGS...]: fuzz, then the memcheck replay
  local target=$1
  shift
  local status=0
  seed "$target"
  limits_for "$target"
  echo "== $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${limits[@]}" \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$@" \
    "$build/corpus/$target" 2>&1 | grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==|SUMMARY|.*ERROR)' || true
  if ls "$build/findings/$target-"* >/dev/null 2>&1; then
    echo "$target: finding(s) in $build/findings" >&2
    status=1
  fi
  if [ "$memcheck" != 0 ]; then
    local merged=$build/corpus-merged/$target
    rm -rf "$merged"
    mkdir -p "$merged"
    "$build/fuzz/$target" -merge=1 "${limits[@]}" "$merged" "$build/corpus/$target" >/dev/null 2>&1 || true
    echo "== $target: memcheck on $(ls "$merged" | wc -l) inputs"
    local log=$build/findings/$target-memcheck.log
    if ! valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --quiet \
        "$build/fuzz/${target}_memcheck" "$merged" >"$log" 2>&1; then
      echo "$target: memcheck found errors, see $log" >&2
      status=1
    else
      rm -f "$log"
    fi
  fi
  return $status
}

logs=$build/logs
mkdir -p "$logs"
pids=()
for target in "${targets[@]}"; do
  fuzz_one "$target" "$@" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$logs/${targets[$i]}.log"
done
exit $status
