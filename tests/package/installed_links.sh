#!/bin/sh
# Every relative Markdown link of the installed documents resolves to an
# installed file: installs the build into a scratch prefix, reads each
# installed *.md and checks each link ](target) that is not a URL or an
# anchor alone (its "#..." part left off).
# Arguments: cmake, the build tree, the configuration.
set -eu
cmake=$1 build=$2 config=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rigidsum-links.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$cmake" --install "$build" --config "$config" --prefix "$scratch/prefix" >/dev/null
found=0 broken=0
for doc in $(find "$scratch/prefix" -name '*.md' | sort); do
  found=$((found + 1))
  for target in $(grep -o '](\([^)[:space:]]*\))' "$doc" | sed 's/^](//; s/)$//; s/#.*//'); do
    case $target in ''|*:*) continue ;; esac
    if [ ! -e "$(dirname "$doc")/$target" ]; then
      echo "${doc#"$scratch/prefix/"}: $target is not installed"
      broken=$((broken + 1))
    fi
  done
done
[ "$found" -gt 0 ] || { echo "no Markdown file installed"; exit 1; }
echo "$found installed documents, $broken broken links"
[ "$broken" -eq 0 ]
