#!/bin/sh
# Installs the build into a temporary prefix and builds examples/api against
# the installed package twice: with CMake's find_package and with pkg-config
# on a plain compiler command line. Each program must print, byte for byte,
# what the same program built in the build tree prints. Also runs the
# installed rigidsum on examples/aircraft.inp and compares its report.
# Exits 77 (skipped) when pkg-config is missing, after the CMake part; with
# CI set in the environment that is a failure.
#
# package_test.sh CMAKE BUILD_DIR CONFIG LIBDIR CXX CXXFLAGS EXAMPLES_DIR REFERENCE_PROGRAM
set -eu
cmake=$1 build=$2 config=$3 libdir=$4 cxx=$5 cxxflags=$6 examples=$7 reference=$8

work=$(mktemp -d "${TMPDIR:-/tmp}/rigidsum-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a program and compares what it prints with the reference program's.
check_output() {
  what=$1
  shift
  "$@" >"$work/$what.txt" || fail "$what: the program exited with status $?"
  cmp -s "$work/expected.txt" "$work/$what.txt" || {
    diff "$work/expected.txt" "$work/$what.txt" >&2 || true
    fail "$what: the output differs from the build tree's program"
  }
  echo "ok: $what"
}

"$reference" >"$work/expected.txt" || fail "the build tree's example exited with status $?"
grep -q '^principal moments' "$work/expected.txt" || fail "the build tree's example printed no principal moments"

"$cmake" --install "$build" --config "$config" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
for f in include/rigidsum/rigidsum.h "$libdir/cmake/rigidsum/rigidsumConfig.cmake" \
         "$libdir/cmake/rigidsum/rigidsumConfigVersion.cmake" "$libdir/pkgconfig/rigidsum.pc" bin/rigidsum; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# The installed console program, on the bundled example.
mkdir "$work/run"
(cd "$work/run" && echo "$examples/aircraft.inp" | "$prefix/bin/rigidsum" >/dev/null) ||
  fail "the installed rigidsum failed on aircraft.inp"
cmp -s "$examples/aircraft.out" "$work/run/rigidsum.out" || fail "the installed rigidsum's report differs"
echo "ok: installed rigidsum"

# find_package: only the temporary prefix may supply the package.
"$cmake" -S "$examples/api" -B "$work/cmake-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; fail "configuring examples/api with find_package"; }
grep -qx "rigidsum_DIR:PATH=$prefix/$libdir/cmake/rigidsum" "$work/cmake-build/CMakeCache.txt" ||
  fail "find_package did not take the installed package: $(grep '^rigidsum_DIR' "$work/cmake-build/CMakeCache.txt")"
"$cmake" --build "$work/cmake-build" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; fail "building examples/api with find_package"; }
check_output find_package "$work/cmake-build/example"

if ! command -v pkg-config >/dev/null 2>&1; then
  # CI installs it: there a missing one is a failure, not a skip.
  [ -z "${CI:-}" ] || fail "pkg-config is not installed (Debian package pkg-config)"
  echo "SKIP: pkg-config is not installed (Debian package pkg-config); the find_package build passed"
  exit 77
fi
PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs rigidsum) || fail "pkg-config --cflags --libs rigidsum"
# shellcheck disable=SC2086  # the flags are words
"$cxx" $cxxflags -std=c++17 "$examples/api/example.cpp" $flags -o "$work/pkg-config-example" ||
  fail "c++ -std=c++17 example.cpp $flags"
# A shared library in the prefix is found through LD_LIBRARY_PATH here (the
# CMake build records its directory in the program).
LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LD_LIBRARY_PATH
check_output pkg-config "$work/pkg-config-example"
