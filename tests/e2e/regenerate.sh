#!/bin/sh
# Rewrites expected/ of the named end-to-end cases (all when none are named)
# from the built binary, the same way the test runs them. Review the diff
# before committing: these files are the acceptance record.
#   tests/e2e/regenerate.sh [case ...]      (RIGIDSUM_BIN overrides build/rigidsum)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$here/../.." && pwd)/build/rigidsum
bin=${RIGIDSUM_BIN:-$bin}
[ $# -gt 0 ] || set -- $(cd "$here" && ls -d */ | tr -d /)
for name in "$@"; do
  dir=$here/$name
  work=$(mktemp -d)
  for f in "$dir"/* "$dir"/.[!.]*; do
    [ -e "$f" ] || continue
    case $(basename "$f") in expected|stdin|setup|args) continue ;; esac
    cp -R "$f" "$work/"
  done
  args=
  [ ! -f "$dir/args" ] || args=$(cat "$dir/args")
  if [ -f "$dir/stdin" ]; then cp "$dir/stdin" "$work.stdin"
  elif [ -f "$dir/args" ]; then : > "$work.stdin"
  else printf 'input.inp\n' > "$work.stdin"; fi
  status=0
  # $args is split at blanks on purpose: it is the command line's words.
  (cd "$work" && { [ ! -f "$dir/setup" ] || sh "$dir/setup"; } && timeout 60 "$bin" $args < "$work.stdin" > "$work.stdout" 2> "$work.stderr") || status=$?
  mkdir -p "$dir/expected"
  echo "$status" > "$dir/expected/status"
  cp "$work.stdout" "$dir/expected/stdout"
  cp "$work.stderr" "$dir/expected/stderr"
  # The two files, wherever the run wrote them (-o DIR) or found them.
  for f in $(cd "$dir/expected" && find . -name rigidsum.out -o -name rigidsum.dbg); do rm -f "$dir/expected/$f"; done
  for f in $(cd "$work" && find . -type f \( -name rigidsum.out -o -name rigidsum.dbg \)); do
    mkdir -p "$(dirname "$dir/expected/$f")"
    cp "$work/$f" "$dir/expected/$f"
  done
  find "$dir/expected" -mindepth 1 -type d -empty -delete
  rm -rf "$work" "$work.stdin" "$work.stdout" "$work.stderr"
  echo "regenerated $name (status $status)"
done
