#!/bin/bash
# The bash completions of rigidsum and rigidsum-view (apps/completion/), as
# bash runs them: every option each program's --help lists is completed, and
# no other; the start of an option completes to the options it begins; a
# file name is completed from the working directory, a directory after -o,
# and the units after --units.
# completion_test.sh SOURCE_DIR RIGIDSUM RIGIDSUM_VIEW
set -u
source_dir=$1 rigidsum=$2 view=$3
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# complete_line FUNCTION WORD...: COMPREPLY for the last word, one a line, sorted.
complete_line() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

expect() {  # expect WHAT WANT GOT
  [ "$2" = "$3" ] || fail "$1: expected [$(echo $2)], got [$(echo $3)]"
}

# The long and short options of a --help text: the words beginning with "-"
# at the start of its option lines, the indented lines from the first that
# begins with "-" to the next blank line.
help_options() {
  "$1" --help | awk '/^ +-/ { on = 1 } on && /^$/ { exit } on' | sed -n 's/^ \{1,\}\(-[^ ].*\)/\1/p' |
    sed 's/  .*//' | tr ',' ' ' | tr ' ' '\n' | grep '^-' | LC_ALL=C sort -u
}

source "$source_dir/apps/completion/rigidsum"
source "$source_dir/apps/completion/rigidsum-view"
[ "$(complete -p rigidsum)" = "complete -F _rigidsum rigidsum" ] || fail "rigidsum: no completion registered"
[ "$(complete -p rigidsum-view)" = "complete -F _rigidsum_view rigidsum-view" ] ||
  fail "rigidsum-view: no completion registered"

want=$(help_options "$rigidsum")
[ -n "$want" ] || fail "rigidsum --help lists no options"
expect "rigidsum -" "$want" "$(complete_line _rigidsum rigidsum -)"
want=$(help_options "$view")
[ -n "$want" ] || fail "rigidsum-view --help lists no options"
expect "rigidsum-view -" "$want" "$(complete_line _rigidsum_view rigidsum-view -)"

expect "rigidsum --to" "$(printf '%s\n' --to-input --to-model)" "$(complete_line _rigidsum rigidsum --to)"
expect "rigidsum-view --s" "$(printf '%s\n' --sdf --strict --svg)" "$(complete_line _rigidsum_view rigidsum-view --s)"
expect "rigidsum-view --units" "$(printf '%s\n' report si)" "$(complete_line _rigidsum_view rigidsum-view --units '')"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rigidsum-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir out "out dir" models
touch plane.inp plane.toml "wing tip.inp" other.txt models/tail.toml
expect "rigidsum pl" "$(printf '%s\n' plane.inp plane.toml)" "$(complete_line _rigidsum rigidsum -q pl)"
expect "rigidsum wing" "wing tip.inp" "$(complete_line _rigidsum rigidsum wing)"
expect "rigidsum models/" "models/tail.toml" "$(complete_line _rigidsum rigidsum --to-input models/)"
expect "rigidsum -o ou" "$(printf '%s\n' out 'out dir')" "$(complete_line _rigidsum rigidsum -o ou)"
expect "rigidsum --output-dir m" "models" "$(complete_line _rigidsum rigidsum --output-dir m)"
expect "rigidsum-view --urdf pl" "$(printf '%s\n' plane.inp plane.toml)" \
  "$(complete_line _rigidsum_view rigidsum-view --urdf pl)"
expect "rigidsum-view --json x.json w" "wing tip.inp" "$(complete_line _rigidsum_view rigidsum-view --json x.json w)"

[ "$failures" -eq 0 ] || exit 1
echo "ok: the completions of rigidsum and rigidsum-view"
