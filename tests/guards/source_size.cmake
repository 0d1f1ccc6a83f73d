# Fails when a source file outside the tests is over LIMIT lines, listing
# each such file with its number of lines.
#   cmake -DSOURCE_DIR=<source tree> [-DLIMIT=450] -P source_size.cmake
#
# A source file: C++ (.cpp, .h), Python (.py), JavaScript (.js), CMake
# (.cmake, CMakeLists.txt), shell (.sh), and any other file that starts with
# "#!" (a script, such as .ci/run). Left out: the tests, whose tables of cases
# may run long (*_test.cpp and every folder named tests or e2e), fuzz
# corpora, and whatever is no source (documents, manual pages, examples'
# inputs and outputs, expected files). Build trees (build*, any folder that
# holds a CMakeCache.txt), .git, venvs and caches are not looked into.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> [-DLIMIT=450] -P source_size.cmake")
endif()
if(NOT DEFINED LIMIT)
  set(LIMIT 450)
endif()

set(source_name "(\\.(cpp|h|py|js|cmake|sh)|(^|/)CMakeLists\\.txt)$")
set(left_out "(^|/)(tests|e2e|corpus|corpora|node_modules|__pycache__)/|_test\\.cpp$|\\.egg-info/")

# The files of the tree, but in .git and the build trees at its top.
file(GLOB top RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES true ${SOURCE_DIR}/*)
set(files "")
foreach(entry ${top})
  if(entry STREQUAL ".git" OR entry MATCHES "^build")
    continue()
  elseif(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    file(GLOB_RECURSE inside RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false ${SOURCE_DIR}/${entry}/*)
    list(APPEND files ${inside})
  else()
    list(APPEND files ${entry})
  endif()
endforeach()
list(SORT files)

# Build trees and venvs elsewhere in it.
set(skipped_dirs "")
foreach(f ${files})
  if(f MATCHES "(^|/)(CMakeCache\\.txt|pyvenv\\.cfg)$")
    get_filename_component(dir ${f} DIRECTORY)
    list(APPEND skipped_dirs "${dir}/")
  endif()
endforeach()

set(over "")
set(count 0)
foreach(f ${files})
  if(f MATCHES "${left_out}")
    continue()
  endif()
  set(in_build_tree FALSE)
  foreach(dir ${skipped_dirs})
    string(FIND "${f}" "${dir}" at)
    if(at EQUAL 0)
      set(in_build_tree TRUE)
      break()
    endif()
  endforeach()
  if(in_build_tree OR IS_SYMLINK ${SOURCE_DIR}/${f})
    continue()
  endif()
  if(NOT f MATCHES "${source_name}")
    file(READ ${SOURCE_DIR}/${f} start LIMIT 2 HEX)
    if(NOT start STREQUAL "2321")  # "#!"
      continue()
    endif()
  endif()
  # Its lines: the line ends, and a last line without one.
  file(READ ${SOURCE_DIR}/${f} text)
  string(LENGTH "${text}" length)
  string(REPLACE "\n" "" rest "${text}")
  string(LENGTH "${rest}" rest_length)
  math(EXPR lines "${length} - ${rest_length}")
  if(length GREATER 0 AND NOT text MATCHES "\n$")
    math(EXPR lines "${lines} + 1")
  endif()
  math(EXPR count "${count} + 1")
  if(lines GREATER LIMIT)
    list(APPEND over "${lines} lines: ${f}")
  endif()
endforeach()

if(NOT "${over}" STREQUAL "")
  list(LENGTH over n)
  list(JOIN over "\n  " listed)
  message(FATAL_ERROR "${n} of ${count} source files are over ${LIMIT} lines (split them):\n  ${listed}")
endif()
message(STATUS "${count} source files, none over ${LIMIT} lines")
