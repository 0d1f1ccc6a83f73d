# How every target of this project is compiled, for every build of it: the
# native one, the emscripten one (the page and the console program in
# WebAssembly), the fuzz targets and the web build's native helper. Each
# target links rigidsum_flags.
#
# Results are compared bit for bit: no fused multiply-add, no reassociation,
# and floating-point flags stay observable (nothing folded at compile time
# that would have raised a flag at run time). WebAssembly has one rounding
# mode and no floating-point flags: clang ignores -frounding-math and
# -ftrapping-math there, and says so. The library is written in C++20; its
# headers need only C++17.
#
# RIGIDSUM_WERROR makes the compiler's warnings on this project's own code
# errors; CI sets it from the environment (RIGIDSUM_WERROR=ON), the presets
# leave it off, as a newer compiler may warn where this one does not.
include_guard(GLOBAL)

# A build with AddressSanitizer in its flags (the presets sanitize and fuzz
# put the sanitizers in CMAKE_CXX_FLAGS): its programs link the sanitizer
# runtimes dynamically, and the Python module's tests preload them.
if(CMAKE_CXX_FLAGS MATCHES "(^| )-fsanitize=([^ ]*,)?address")
  set(RIGIDSUM_SANITIZE ON)
else()
  set(RIGIDSUM_SANITIZE OFF)
endif()

set(RIGIDSUM_WERROR_DEFAULT OFF)
if("$ENV{RIGIDSUM_WERROR}")
  set(RIGIDSUM_WERROR_DEFAULT ON)
endif()
option(RIGIDSUM_WERROR "Treat the compiler's warnings on this project's own code as errors"
  ${RIGIDSUM_WERROR_DEFAULT})

set(RIGIDSUM_WARNING_FLAGS -Wall -Wextra)
set(RIGIDSUM_EXACT_FLAGS -ffp-contract=off -fno-fast-math)
if(NOT EMSCRIPTEN)
  list(APPEND RIGIDSUM_EXACT_FLAGS -frounding-math -ftrapping-math)
endif()

add_library(rigidsum_flags INTERFACE)
if(RIGIDSUM_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC's may-be-used-uninitialized analysis goes astray in the sanitizers'
  # checks (in std::regex, which a test's headers use): a sanitized build
  # leaves it to the plain one, which makes it.
  list(APPEND RIGIDSUM_WARNING_FLAGS -Wno-maybe-uninitialized)
endif()
if(RIGIDSUM_WERROR)
  list(APPEND RIGIDSUM_WARNING_FLAGS -Werror)
endif()
target_compile_options(rigidsum_flags INTERFACE ${RIGIDSUM_WARNING_FLAGS} ${RIGIDSUM_EXACT_FLAGS})
target_compile_features(rigidsum_flags INTERFACE cxx_std_20)

