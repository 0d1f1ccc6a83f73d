// What every public header of rigidsum needs first: the language it is
// written in, the version, and the mark of the functions the library exports.
#pragma once

#if !defined(__cplusplus) || (__cplusplus < 201703L && (!defined(_MSVC_LANG) || _MSVC_LANG < 201703L))
#error "rigidsum's headers need C++17 or later (for example -std=c++17)"
// Stops the compilation here, before the headers' C++17 gives errors of its own.
#include <rigidsum_needs_cpp17_or_later>
#endif

// libstdc++'s debug mode (_GLIBCXX_DEBUG) gives std::vector, std::map and
// the other containers another layout: a program compiled with it would hand
// the library's functions objects of a layout they were not compiled for.
// _GLIBCXX_ASSERTIONS checks without changing the layout. A program linked
// with a library built in debug mode too defines RIGIDSUM_ALLOW_GLIBCXX_DEBUG
// (and so must the build of that library itself).
#if defined(_GLIBCXX_DEBUG) && !defined(RIGIDSUM_ALLOW_GLIBCXX_DEBUG)
#error "rigidsum's headers with _GLIBCXX_DEBUG: it changes the layout of the standard containers in rigidsum's API, so the library, built without it, cannot take them; use _GLIBCXX_ASSERTIONS, which keeps the layout, or build the library with _GLIBCXX_DEBUG too and define RIGIDSUM_ALLOW_GLIBCXX_DEBUG"
#endif

#define RIGIDSUM_VERSION_MAJOR 2
#define RIGIDSUM_VERSION_MINOR 0
#define RIGIDSUM_VERSION_PATCH 0
#define RIGIDSUM_VERSION "2.0.0"

// The version of the library's interface, apart from the programs' version
// above, which their outputs print: raised whenever a declaration leaves the
// API, so that a program built against an earlier interface fails to load
// instead of running. The shared library is librigidsum.so.3.
#define RIGIDSUM_INTERFACE_VERSION 3

// Marks what the library exports: a shared librigidsum exports these and
// nothing else. The static library's objects are built with
// RIGIDSUM_STATIC, every symbol hidden: a shared object that links the
// static library exports none of rigidsum's.
#if defined(_WIN32) || defined(RIGIDSUM_STATIC)
#define RIGIDSUM_API
#else
#define RIGIDSUM_API __attribute__((visibility("default")))
#endif

namespace rigidsum {

// The library's version at run time, "2.0.0": that of the library the program
// was linked with, where RIGIDSUM_VERSION is that of the headers it was
// compiled with.
RIGIDSUM_API const char* Version();

}  // namespace rigidsum
