#!/bin/sh
# The library as its users take it in, each time building examples/api and
# checking that it prints, byte for byte, what the same program built in the
# build tree prints:
#   1. the build installed into a temporary prefix, the example built with
#      CMake's find_package, and the installed rigidsum run on the example;
#   2. that prefix moved elsewhere, the example built with pkg-config;
#   3. the source tree taken in by a parent project with add_subdirectory
#      and with FetchContent, without GoogleTest, tests or programs, the
#      parent installing and exporting a library of its own on rigidsum;
#   4. a shared library built and installed, whose exported symbols must all
#      be the API's (namespace rigidsum), and the example built against it;
#   5. the headers compiled as C++14 stop with a clear error;
#   6. RIGIDSUM_WITH_TOML's AUTO, ON and OFF, with and without toml++;
#   7. the headers with _GLIBCXX_DEBUG stop with a clear error, unless allowed.
# Exits 77 (skipped) when pkg-config is missing, after the rest; with CI set
# in the environment that is a failure.
#
# package_test.sh CMAKE BUILD_DIR CONFIG LIBDIR CXX CXXFLAGS SOURCE_DIR REFERENCE_PROGRAM
set -eu
cmake=$1 build=$2 config=$3 libdir=$4 cxx=$5 cxxflags=$6 source=$7 reference=$8
examples=$source/examples

work=$(mktemp -d "${TMPDIR:-/tmp}/rigidsum-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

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

# Configures and builds a project quietly, showing its log on failure.
build_project() {
  step=$1
  shift
  "$cmake" "$@" >"$work/$step.log" 2>&1 || { cat "$work/$step.log" >&2; fail "$step"; }
}

"$reference" >"$work/expected.txt" || fail "the build tree's example exited with status $?"
grep -q '^principal moments' "$work/expected.txt" || fail "the build tree's example printed no principal moments"

# 1. Installed, found with find_package.
prefix=$work/prefix
"$cmake" --install "$build" --config "$config" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
for f in include/rigidsum/rigidsum.h "$libdir/cmake/rigidsum/rigidsumConfig.cmake" \
         "$libdir/cmake/rigidsum/rigidsumConfigVersion.cmake" "$libdir/pkgconfig/rigidsum.pc" bin/rigidsum; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
mkdir "$work/run"
(cd "$work/run" && echo "$examples/aircraft.inp" | "$prefix/bin/rigidsum" >/dev/null) ||
  fail "the installed rigidsum failed on aircraft.inp"
cmp -s "$examples/aircraft.out" "$work/run/rigidsum.out" || fail "the installed rigidsum's report differs"
echo "ok: installed rigidsum"

find_package_build() {  # find_package_build WHAT PREFIX
  build_project "$1-configure" -S "$examples/api" -B "$work/$1" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_PREFIX_PATH="$2" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  grep -qx "rigidsum_DIR:PATH=$2/$libdir/cmake/rigidsum" "$work/$1/CMakeCache.txt" ||
    fail "$1: find_package did not take the installed package: $(grep '^rigidsum_DIR' "$work/$1/CMakeCache.txt")"
  build_project "$1-build" --build "$work/$1"
  check_output "$1" "$work/$1/example"
}
find_package_build find_package "$prefix"

# A shared object of the user's that links the static library exports none
# of rigidsum's symbols, the toml++ it reads models with included; the
# static library itself holds no toml:: symbol to merge with the user's.
if [ -e "$prefix/$libdir/librigidsum.a" ]; then
  ! nm -C "$prefix/$libdir/librigidsum.a" 2>/dev/null | grep -m 3 ' toml::' >&2 ||
    fail "the static library holds toml:: symbols"
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" $cxxflags -std=c++17 -shared -fPIC -I"$prefix/include" "$source/tests/package/parent/parent_mass.cpp" \
    "$prefix/$libdir/librigidsum.a" -o "$work/libparent.so" || fail "a shared object on the static library"
  nm -D --defined-only "$work/libparent.so" | awk '{ print $3 }' | c++filt >"$work/parent-exported.txt"
  grep -q '^ParentVersion()$' "$work/parent-exported.txt" || fail "the shared object does not export its own function"
  ! grep -E '^(.* )?(rigidsum|toml)::' "$work/parent-exported.txt" >&2 ||
    fail "a shared object that links the static library exports rigidsum's symbols"
  echo "ok: a shared object on the static library exports none of rigidsum's symbols"
fi

# 3. Inside a parent project, by add_subdirectory and by FetchContent; the
# parent has no GoogleTest to find.
for how in OFF ON; do
  what=add_subdirectory
  [ "$how" = OFF ] || what=FetchContent
  build_project "$what-configure" -S "$source/tests/package/parent" -B "$work/$what" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DRIGIDSUM_SOURCE="$source" -DRIGIDSUM_FETCH="$how" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  build_project "$what-build" --build "$work/$what" -j 4
  [ ! -e "$work/$what/rigidsum/rigidsum_tests" ] && [ ! -e "$work/$what/_deps/rigidsum-build/rigidsum_tests" ] ||
    fail "$what: rigidsum's tests were built inside the parent project"
  check_output "$what" "$work/$what/example"
  build_project "$what-install" --install "$work/$what" --prefix "$work/$what-prefix"
  for f in lib/cmake/parent/parentTargets.cmake "$libdir/cmake/rigidsum/rigidsumTargets.cmake" \
           include/rigidsum/rigidsum.h; do
    [ -e "$work/$what-prefix/$f" ] || fail "$what: the parent's install has no $f"
  done
  echo "ok: $what: the parent installs and exports its own library on rigidsum"
done

# 4. A shared library: only the API is exported.
build_project shared-configure -S "$source" -B "$work/shared" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DRIGIDSUM_BUILD_SHARED=ON \
  -DRIGIDSUM_BUILD_TESTS=OFF -DRIGIDSUM_BUILD_PROGRAMS=OFF -DRIGIDSUM_BUILD_PYTHON=OFF
build_project shared-build --build "$work/shared" -j 4 --target rigidsum_core
shared_prefix=$work/shared-prefix
build_project shared-install --install "$work/shared" --prefix "$shared_prefix"
so=$shared_prefix/$libdir/librigidsum.so.3
[ -e "$so" ] || fail "the shared library is not installed as $so"
readelf -d "$so" | grep -q 'SONAME.*librigidsum\.so\.3' || fail "the shared library's SONAME is not librigidsum.so.3"
nm -D --defined-only "$so" | awk '{ print $3 }' | c++filt >"$work/exported.txt"
grep -v -E '^(rigidsum::|typeinfo for rigidsum::|typeinfo name for rigidsum::|vtable for rigidsum::)' \
  "$work/exported.txt" >"$work/foreign.txt" || true
[ ! -s "$work/foreign.txt" ] || { cat "$work/foreign.txt" >&2; fail "symbols outside the API are exported"; }
for internal in Tred2 EvaluateTube PlaceComponent ReadLine ComponentLabel SystemReason; do
  ! grep -q "rigidsum::$internal(" "$work/exported.txt" || fail "an internal function is exported: $internal"
done
echo "ok: the shared library exports $(wc -l <"$work/exported.txt") symbols, all of the API"
LD_LIBRARY_PATH=$shared_prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} find_package_build shared-example "$shared_prefix"

# 5. C++14 is refused with a message that says why.
printf '#include <rigidsum/rigidsum.h>\n' >"$work/cxx14.cpp"
if "$cxx" -std=c++14 -fsyntax-only -I"$prefix/include" "$work/cxx14.cpp" >"$work/cxx14.log" 2>&1; then
  fail "the headers compiled as C++14"
fi
grep -q "need C++17 or later" "$work/cxx14.log" || { cat "$work/cxx14.log" >&2; fail "C++14: no clear error"; }
[ "$(grep -c 'error:' "$work/cxx14.log")" -le 2 ] || { cat "$work/cxx14.log" >&2; fail "C++14: more errors than the one"; }
echo "ok: C++14 stops with one clear error"

# 6. RIGIDSUM_WITH_TOML: AUTO uses toml++ where it is found and says so, ON
# requires it, OFF leaves it out; toml++ is hidden from the search by an
# empty root for headers.
toml_configure() {  # toml_configure NAME VALUE [MORE OPTIONS]: the configure's output
  name=$1 value=$2
  shift 2
  "$cmake" -S "$source" -B "$work/toml-$name" -DRIGIDSUM_BUILD_TESTS=OFF -DRIGIDSUM_BUILD_PROGRAMS=OFF \
    -DRIGIDSUM_BUILD_PYTHON=OFF -DCMAKE_CXX_COMPILER="$cxx" -DRIGIDSUM_WITH_TOML="$value" "$@" >"$work/toml-$name.log" 2>&1
}
no_toml="-DCMAKE_FIND_ROOT_PATH=$work/empty -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY"
# shellcheck disable=SC2086  # the options are words
toml_configure required-missing ON $no_toml && fail "RIGIDSUM_WITH_TOML=ON configured without toml++"
grep -q "RIGIDSUM_WITH_TOML=ON and toml++ is not found" "$work/toml-required-missing.log" ||
  { cat "$work/toml-required-missing.log" >&2; fail "RIGIDSUM_WITH_TOML=ON without toml++: no clear error"; }
# shellcheck disable=SC2086
toml_configure auto-missing AUTO $no_toml || { cat "$work/toml-auto-missing.log" >&2; fail "AUTO without toml++"; }
grep -q "Model files: toml++ not found (RIGIDSUM_WITH_TOML=AUTO)" "$work/toml-auto-missing.log" ||
  fail "RIGIDSUM_WITH_TOML=AUTO without toml++ does not say so"
toml_configure off OFF || { cat "$work/toml-off.log" >&2; fail "RIGIDSUM_WITH_TOML=OFF"; }
grep -q "Model files: without toml++ (RIGIDSUM_WITH_TOML=OFF)" "$work/toml-off.log" ||
  fail "RIGIDSUM_WITH_TOML=OFF does not say so"
toml_configure bad maybe && fail "RIGIDSUM_WITH_TOML=maybe was taken"
grep -q "give AUTO, ON or OFF" "$work/toml-bad.log" || fail "RIGIDSUM_WITH_TOML=maybe: no clear error"
echo "ok: RIGIDSUM_WITH_TOML takes AUTO, ON and OFF and says which"

# 7. libstdc++'s debug mode, which changes the containers' layout, is refused
# with a message that says why, unless the program says that the library was
# built with it too; _GLIBCXX_ASSERTIONS, which keeps the layout, is not.
if "$cxx" -std=c++17 -D_GLIBCXX_DEBUG -fsyntax-only -I"$prefix/include" "$work/cxx14.cpp" >"$work/debug.log" 2>&1; then
  fail "the headers compiled with _GLIBCXX_DEBUG"
fi
grep -q "_GLIBCXX_DEBUG: it changes the layout of the standard containers" "$work/debug.log" ||
  { cat "$work/debug.log" >&2; fail "_GLIBCXX_DEBUG: no clear error"; }
[ "$(grep -c 'error:' "$work/debug.log")" -eq 1 ] || { cat "$work/debug.log" >&2; fail "_GLIBCXX_DEBUG: more errors than the one"; }
for flags in "-D_GLIBCXX_DEBUG -DRIGIDSUM_ALLOW_GLIBCXX_DEBUG" -D_GLIBCXX_ASSERTIONS; do
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" -std=c++17 $flags -fsyntax-only -I"$prefix/include" "$work/cxx14.cpp" >"$work/debug.log" 2>&1 ||
    { cat "$work/debug.log" >&2; fail "the headers did not compile with $flags"; }
done
echo "ok: _GLIBCXX_DEBUG stops with one clear error; allowed, and _GLIBCXX_ASSERTIONS, it compiles"

# 2. The prefix moved, found by pkg-config through the file's own place.
if ! command -v pkg-config >/dev/null 2>&1; then
  # CI installs it: there a missing one is a failure, not a skip.
  [ -z "${CI:-}" ] || fail "pkg-config is not installed (Debian package pkg-config)"
  echo "SKIP: pkg-config is not installed (Debian package pkg-config); the rest passed"
  exit 77
fi
moved=$work/moved/elsewhere
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
PKG_CONFIG_PATH=$moved/$libdir/pkgconfig
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs rigidsum) || fail "pkg-config --cflags --libs rigidsum"
case $flags in *"$moved"*) ;; *) fail "pkg-config's flags do not point into the moved prefix: $flags" ;; esac
# shellcheck disable=SC2086  # the flags are words
"$cxx" $cxxflags -std=c++17 "$examples/api/example.cpp" $flags -o "$work/pkg-config-example" ||
  fail "c++ -std=c++17 example.cpp $flags"
check_output pkg-config "$work/pkg-config-example"
