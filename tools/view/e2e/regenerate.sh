#!/bin/sh
# Rewrites expected/ of the named rigidsum-view cases (all when none are
# named) from the built binary, the way view_e2e_test.cpp runs them: in a
# fresh directory holding the case's files, with the words of `args` as the
# command line. Every file the run creates goes into expected/, and
# rigidsum.out and rigidsum.dbg are listed in expected/absent. Review the
# diff before committing: these files are the acceptance record.
#   tools/view/e2e/regenerate.sh [case ...]   (RIGIDSUM_VIEW_BIN overrides build/tools/rigidsum-view)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$here/../../.." && pwd)/build/tools/rigidsum-view
bin=${RIGIDSUM_VIEW_BIN:-$bin}
[ $# -gt 0 ] || set -- $(cd "$here" && ls -d */ | tr -d /)
for name in "$@"; do
  dir=$here/$name
  work=$(mktemp -d)
  for f in "$dir"/*; do
    case $(basename "$f") in expected|args) continue ;; esac
    cp -R "$f" "$work/"
  done
  before=$(cd "$work" && ls -A)
  status=0
  (cd "$work" && timeout 60 "$bin" $(cat "$dir/args") < /dev/null > "$work.stdout" 2> "$work.stderr") || status=$?
  rm -rf "$dir/expected"
  mkdir -p "$dir/expected"
  echo "$status" > "$dir/expected/status"
  cp "$work.stdout" "$dir/expected/stdout"
  cp "$work.stderr" "$dir/expected/stderr"
  for f in $(cd "$work" && ls -A); do
    case " $(echo $before) " in *" $f "*) continue ;; esac
    cp "$work/$f" "$dir/expected/$f"
  done
  printf 'rigidsum.out\nrigidsum.dbg\n' > "$dir/expected/absent"
  rm -rf "$work" "$work.stdout" "$work.stderr"
  echo "regenerated $name (status $status)"
done
