#!/bin/sh
# Rewrites expected/ of end-to-end case folders from the built binaries, the
# way tests/case_runner.h runs them: rigidsum for the folders of tests/e2e/
# (and tests/model_e2e/), rigidsum-view for those of apps/rigidsum-view/e2e/
# (and tests/model_view_e2e/); all of tests/e2e/ and apps/rigidsum-view/e2e/
# when no folder is named. Into expected/ go the status, stdout and stderr, every file the run
# created, and rigidsum.out and rigidsum.dbg where they stand as files (so
# that a case can check they were left untouched); expected/absent is written
# by hand and kept. Review the diff before committing: these files are the
# acceptance record.
#   tests/regenerate.sh [case-folder ...]
#   (RIGIDSUM_BIN, RIGIDSUM_VIEW_BIN override build/rigidsum, build/rigidsum-view)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
console=${RIGIDSUM_BIN:-$root/build/rigidsum}
view=${RIGIDSUM_VIEW_BIN:-$root/build/rigidsum-view}
[ $# -gt 0 ] || set -- "$root"/tests/e2e/*/ "$root"/apps/rigidsum-view/e2e/*/
for arg in "$@"; do
  dir=$(cd "$arg" && pwd)
  case $dir in */apps/rigidsum-view/e2e/*|*/tests/model_view_e2e/*) bin=$view ;; *) bin=$console ;; esac
  work=$(mktemp -d)
  mkdir "$work/run"
  for f in "$dir"/* "$dir"/.[!.]*; do
    [ -e "$f" ] || continue
    case $(basename "$f") in expected|stdin|setup|args) continue ;; esac
    cp -R "$f" "$work/run/"
  done
  args=
  [ ! -f "$dir/args" ] || args=$(cat "$dir/args")
  if [ -f "$dir/stdin" ]; then cp "$dir/stdin" "$work/stdin"
  elif [ -f "$dir/args" ]; then : > "$work/stdin"
  else printf 'input.inp\n' > "$work/stdin"; fi
  [ ! -f "$dir/setup" ] || (cd "$work/run" && sh "$dir/setup")
  (cd "$work/run" && find . -mindepth 1 | sort) > "$work/before"
  status=0
  # $args is split at blanks on purpose: it is the command line's words.
  (cd "$work/run" && timeout 60 "$bin" $args < "$work/stdin" > "$work/stdout" 2> "$work/stderr") || status=$?
  mkdir -p "$dir/expected"
  find "$dir/expected" -mindepth 1 ! -name absent -type f -delete
  find "$dir/expected" -mindepth 1 -type d -empty -delete
  echo "$status" > "$dir/expected/status"
  cp "$work/stdout" "$dir/expected/stdout"
  cp "$work/stderr" "$dir/expected/stderr"
  (cd "$work/run" && find . -mindepth 1 | sort) > "$work/after"
  for f in $(comm -13 "$work/before" "$work/after"; cd "$work/run" && find . -name rigidsum.out -o -name rigidsum.dbg); do
    [ -f "$work/run/$f" ] && [ ! -L "$work/run/$f" ] || continue
    mkdir -p "$(dirname "$dir/expected/$f")"
    cp "$work/run/$f" "$dir/expected/$f"
  done
  rm -rf "$work"
  echo "regenerated $(basename "$dir") (status $status)"
done
