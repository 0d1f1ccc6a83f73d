# Tests that need what a fresh machine may lack (a locale, Chromium,
# pkg-config, the Python module's packages). Where it is missing when the
# build is configured, the test is left out of the suite and a stand-in takes
# its place whose name says why, so that the summary of a test run ("The
# following tests did not run") shows each skipped test with its reason:
#   FreeFormatTest.ReadsPointsWhateverTheLocale (skipped: needs the locale ...)
# With CI set in the environment nothing is left out: a missing package then
# fails its test instead.

set(RIGIDSUM_SKIP_CODE 77)

# A stand-in for the test `name`, skipped for `reason`.
function(rigidsum_skipped_test name reason)
  add_test(NAME "${name} (skipped: ${reason})"
    COMMAND sh -c "echo 'skipped: ${reason}'; exit ${RIGIDSUM_SKIP_CODE}")
  set_tests_properties("${name} (skipped: ${reason})" PROPERTIES SKIP_RETURN_CODE ${RIGIDSUM_SKIP_CODE})
endfunction()

# Sets `out_filter` to the gtest filter that leaves out the tests among
# `names` (pairs of a test's name, or a gtest pattern, and the reason it may
# be skipped, "-" when what it needs is there), and adds a stand-in for each.
function(rigidsum_gtest_filter out_filter)
  set(left_out "")
  set(args ${ARGN})
  list(LENGTH args count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET args ${i} test)
      list(GET args ${j} reason)
      if(NOT reason STREQUAL "-" AND NOT DEFINED ENV{CI})
        rigidsum_skipped_test("${test}" "${reason}")
        list(APPEND left_out "${test}")
      endif()
    endforeach()
  endif()
  if(left_out STREQUAL "")
    set(${out_filter} "*" PARENT_SCOPE)
  else()
    list(JOIN left_out ":" joined)
    set(${out_filter} "-${joined}" PARENT_SCOPE)
  endif()
endfunction()

# What a fresh machine may lack, as a reason ("-" when it is there).
find_program(RIGIDSUM_CHROMIUM chromium)
if(RIGIDSUM_CHROMIUM AND EXISTS "${RIGIDSUM_CHROMIUM}")
  set(RIGIDSUM_NO_CHROMIUM "-")
else()
  set(RIGIDSUM_NO_CHROMIUM "needs headless Chromium (Debian: apt-get install chromium)")
endif()
find_program(RIGIDSUM_PYTHON3 python3)
if(RIGIDSUM_PYTHON3 AND EXISTS "${RIGIDSUM_PYTHON3}")
  set(RIGIDSUM_NO_PYTHON3 "-")
else()
  set(RIGIDSUM_NO_PYTHON3 "needs python3 (Debian: apt-get install python3)")
endif()
execute_process(COMMAND locale -a OUTPUT_VARIABLE RIGIDSUM_LOCALES ERROR_QUIET)
string(TOLOWER "${RIGIDSUM_LOCALES}" RIGIDSUM_LOCALES)
if(RIGIDSUM_LOCALES MATCHES "de_de\\.utf-?8")
  set(RIGIDSUM_NO_LOCALE "-")
else()
  set(RIGIDSUM_NO_LOCALE
    "needs the locale de_DE.UTF-8 (Debian: apt-get install locales, then localedef -i de_DE -f UTF-8 de_DE.UTF-8)")
endif()
