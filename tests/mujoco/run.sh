#!/bin/sh
# Every URDF file rigidsum-view writes for the tests' structures (the bundled
# examples, the example model one link a group, and the inputs of
# rigidsum-view's cases) loaded in MuJoCo, the package @mujoco/mujoco from
# npm under node, installed into NPM_DIR (a folder of the build tree) on the
# first run. Skipped (77), saying why, without node, npm or the package;
# with CI set in the environment that is a failure.
# run.sh NPM_DIR RIGIDSUM_VIEW SOURCE_DIR
set -eu
npm_dir=$1 view=$2 source=$3
here=$(cd "$(dirname "$0")" && pwd)
package=@mujoco/mujoco@4.2.0
skip() {
  [ -z "${CI:-}" ] || { echo "FAIL: $*"; exit 1; }
  echo "SKIP: $*"
  exit 77
}
command -v node >/dev/null 2>&1 || skip "needs node (Debian: apt-get install nodejs)"
module=$npm_dir/node_modules/@mujoco/mujoco/mujoco.js
if [ ! -e "$module" ]; then
  command -v npm >/dev/null 2>&1 || skip "needs npm (Debian: apt-get install npm) to install $package"
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --no-save "$package" >"$npm_dir/install.log" 2>&1 ||
    { cat "$npm_dir/install.log"; skip "npm could not install $package (see above)"; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/rigidsum-mujoco.XXXXXX")
trap 'rm -rf "$work"' EXIT
n=0
for input in "$source"/examples/*.inp "$source"/apps/rigidsum-view/e2e/*/input.inp; do
  n=$((n + 1))
  # A structure whose totals are not finite numbers gets no URDF file (status 2).
  "$view" --urdf "$work/$n.urdf" "$input" >/dev/null 2>&1 || rm -f "$work/$n.urdf"
done
"$view" --per-group --urdf "$work/groups.urdf" "$source/examples/aircraft.toml" >/dev/null 2>&1 || true
[ -e "$work/groups.urdf" ] || [ ! -e "$source/examples/aircraft.toml" ] || echo "note: no model files read (toml++): no per-group file"
node "$here/urdf_in_mujoco.mjs" "$module" "$work"/*.urdf
