
# The web build, native: emscripten's build of this project as an external
# project in <build>/wasm, and the tests, each replaced by a stand-in whose
# name says why when the machine lacks what it needs (web/CMakeLists.txt).
include(ExternalProject)
include(${PROJECT_SOURCE_DIR}/cmake/skipped_tests.cmake)

# What the web build and its tests need, as a reason when it is missing ("-"
# when it is there). Debian's python3 is the one with python3-selenium.
find_program(RIGIDSUM_EMCMAKE emcmake)
find_program(RIGIDSUM_NODE NAMES node nodejs)
find_program(RIGIDSUM_CHROMEDRIVER chromedriver)
if(EXISTS /usr/bin/python3)
  set(RIGIDSUM_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "The python3 the web tests run with")
else()
  find_program(RIGIDSUM_WEB_PYTHON python3)
endif()
set(no_emscripten "-")
if(NOT EXISTS "${RIGIDSUM_EMCMAKE}")
  set(no_emscripten "needs emscripten (Debian: apt-get install emscripten)")
elseif(NOT EXISTS "${RIGIDSUM_NODE}")
  set(no_emscripten "needs node (Debian: apt-get install nodejs)")
elseif(NOT EXISTS "${RIGIDSUM_WEB_PYTHON}")
  set(no_emscripten "needs python3 (Debian: apt-get install python3)")
endif()
set(no_browser "${RIGIDSUM_NO_CHROMIUM}")
if(NOT no_browser STREQUAL "-")
elseif(NOT EXISTS "${RIGIDSUM_CHROMEDRIVER}")
  set(no_browser "needs chromium-driver (Debian: apt-get install chromium-driver)")
else()
  execute_process(COMMAND ${RIGIDSUM_WEB_PYTHON} -c "import selenium"
                  RESULT_VARIABLE no_selenium OUTPUT_QUIET ERROR_QUIET)
  if(no_selenium)
    set(no_browser "needs Selenium for python3 (Debian: apt-get install python3-selenium)")
  endif()
endif()
if(NOT no_emscripten STREQUAL "-")
  set(no_browser "${no_emscripten}")
endif()
# CI installs everything: there a missing package is an error, not a skip.
if(DEFINED ENV{CI})
  foreach(reason "${no_emscripten}" "${no_browser}")
    if(NOT reason STREQUAL "-")
      message(FATAL_ERROR "The web build ${reason}")
    endif()
  endforeach()
endif()

set(wasm_dir ${PROJECT_BINARY_DIR}/wasm)
set(page_dir ${PROJECT_BINARY_DIR}/page)
set(test_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
set(e2e_dir ${PROJECT_SOURCE_DIR}/tests/e2e)
set(view_e2e_dir ${PROJECT_SOURCE_DIR}/apps/rigidsum-view/e2e)
set(model_e2e_dir ${PROJECT_SOURCE_DIR}/tests/model_e2e)
set(model_view_e2e_dir ${PROJECT_SOURCE_DIR}/tests/model_view_e2e)

if(no_emscripten STREQUAL "-")
  # toml++, for model files, is header-only: the emscripten build takes its
  # headers from a folder that holds only them, not from the system's
  # include folder with the C library's headers.
  set(toml_option "")
  find_path(RIGIDSUM_TOMLPP_INCLUDE toml++/toml.h)
  if(RIGIDSUM_TOMLPP_INCLUDE)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/toml-include)
    file(CREATE_LINK ${RIGIDSUM_TOMLPP_INCLUDE}/toml++ ${PROJECT_BINARY_DIR}/toml-include/toml++ SYMBOLIC)
    set(toml_option -DRIGIDSUM_TOMLPP_INCLUDE=${PROJECT_BINARY_DIR}/toml-include)
  endif()
  # The same sources, built by emscripten; built at every build (its make
  # decides what is out of date), in this build's jobs.
  ExternalProject_Add(rigidsum_wasm
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${wasm_dir}
    CONFIGURE_COMMAND ${RIGIDSUM_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
      -DCMAKE_BUILD_TYPE=Release -DRIGIDSUM_BUILD_TESTS=OFF -DRIGIDSUM_BUILD_PROGRAMS=ON
      -DRIGIDSUM_INSTALL=OFF -DRIGIDSUM_WEB_PAGE_DIR=${page_dir} -DRIGIDSUM_WERROR=${RIGIDSUM_WERROR}
      ${toml_option}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)

  # The numbers' text of the native standard library, to compare with.
  add_executable(rigidsum_float_text_native tests/float_text.cpp
    ${PROJECT_SOURCE_DIR}/src/report/line_format.cpp ${PROJECT_SOURCE_DIR}/src/input/free_format.cpp
    ${PROJECT_SOURCE_DIR}/src/base/std_compat.cpp)
  target_include_directories(rigidsum_float_text_native PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(rigidsum_float_text_native PRIVATE rigidsum_flags)
endif()

# The console program in WebAssembly on every end-to-end case, and
# rigidsum-view on each of its own; run_cases.py says which cases it leaves
# out, and why.
set(not_run_cases "")
if(no_emscripten STREQUAL "-")
  execute_process(COMMAND ${RIGIDSUM_WEB_PYTHON} ${test_dir}/run_cases.py --not-run
                  OUTPUT_VARIABLE not_run_lines OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" not_run_lines "${not_run_lines}")
  foreach(line ${not_run_lines})
    string(REPLACE "\t" ";" pair "${line}")
    list(GET pair 0 name)
    list(GET pair 1 reason)
    list(APPEND not_run_cases ${name})
    set(not_run_${name} "${reason}")
  endforeach()
endif()
foreach(suite console model view model_view)
  if(suite STREQUAL "console")
    set(cases_dir ${e2e_dir})
    set(program ${wasm_dir}/rigidsum.js)
    set(prefix WebConsole.MatchesEndToEndCase)
  elseif(suite STREQUAL "model")
    set(cases_dir ${model_e2e_dir})
    set(program ${wasm_dir}/rigidsum.js)
    set(prefix WebConsole.MatchesModelCase)
  elseif(suite STREQUAL "model_view")
    set(cases_dir ${model_view_e2e_dir})
    set(program ${wasm_dir}/rigidsum-view.js)
    set(prefix WebView.MatchesModelCase)
  else()
    set(cases_dir ${view_e2e_dir})
    set(program ${wasm_dir}/rigidsum-view.js)
    set(prefix WebView.MatchesEndToEndCase)
  endif()
  file(GLOB case_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${cases_dir}/*)
  foreach(case_dir ${case_dirs})
    if(NOT IS_DIRECTORY ${case_dir})
      continue()
    endif()
    get_filename_component(case ${case_dir} NAME)
    if(NOT no_emscripten STREQUAL "-")
      rigidsum_skipped_test("${prefix}/${case}" "${no_emscripten}")
      continue()
    endif()
    if(suite STREQUAL "console" AND case IN_LIST not_run_cases)
      rigidsum_skipped_test("${prefix}/${case}" "${not_run_${case}}")
      continue()
    endif()
    add_test(NAME ${prefix}/${case}
      COMMAND ${RIGIDSUM_WEB_PYTHON} ${test_dir}/run_cases.py ${RIGIDSUM_NODE} ${program} ${cases_dir} ${case})
  endforeach()
endforeach()

if(no_emscripten STREQUAL "-")
  # The page's engine on node: the console's files and words on each case,
  # rigidsum-view's drawing and exports, the page's size.
  add_test(NAME WebEngine.GivesWhatTheProgramsGive
    COMMAND ${RIGIDSUM_NODE} --test ${test_dir}/engine_test.js)
  set_tests_properties(WebEngine.GivesWhatTheProgramsGive PROPERTIES ENVIRONMENT
    "RIGIDSUM_WEB_PAGE=${page_dir};RIGIDSUM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # The numbers' text: the replacements of std::to_chars in WebAssembly
  # against the native standard library's own.
  add_test(NAME WebChars.SameTextAsTheNativeStandardLibrary
    COMMAND ${RIGIDSUM_WEB_PYTHON} ${test_dir}/compare_output.py
      $<TARGET_FILE:rigidsum_float_text_native> -- ${RIGIDSUM_NODE} ${wasm_dir}/rigidsum_float_text.js)
else()
  rigidsum_skipped_test(WebEngine.GivesWhatTheProgramsGive "${no_emscripten}")
  rigidsum_skipped_test(WebChars.SameTextAsTheNativeStandardLibrary "${no_emscripten}")
endif()

# The page in headless Chromium, served from 127.0.0.1 and from file://.
if(no_browser STREQUAL "-")
  add_test(NAME WebPage.ComputesInChromium
    COMMAND ${RIGIDSUM_WEB_PYTHON} ${test_dir}/page_test.py ${page_dir} ${PROJECT_SOURCE_DIR})
  set_tests_properties(WebPage.ComputesInChromium PROPERTIES TIMEOUT 240)
else()
  rigidsum_skipped_test(WebPage.ComputesInChromium "${no_browser}")
endif()
