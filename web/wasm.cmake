# The page and the console program for node, inside the emscripten build of
# this project (web/CMakeLists.txt): the page in <build>/page, the programs
# in <build>/wasm.
set(RIGIDSUM_WEB_PAGE_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is made")

# em++ runs its JavaScript optimizer with node, which needs Debian's acorn
# (node-acorn, in /usr/share/nodejs): a node of another origin does not
# look there by itself.
set(link_launcher "")
execute_process(COMMAND node -e "require('acorn')" RESULT_VARIABLE no_acorn OUTPUT_QUIET ERROR_QUIET)
if(no_acorn AND EXISTS /usr/share/nodejs/acorn)
  set(link_launcher ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# The page's engine: one script with the WebAssembly inlined
# (SINGLE_FILE), so that the page works from file:// as from any static
# host. It fetches nothing, evaluates no code, and uses no file system.
add_executable(rigidsum_web engine.cpp)
target_link_libraries(rigidsum_web PRIVATE rigidsum_view_lib rigidsum_flags)
target_link_options(rigidsum_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=RigidsumEngine -sSINGLE_FILE=1 -sENVIRONMENT=web,node
  -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0 -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=_malloc,_free,_rigidsum_web_run,_rigidsum_web_part,_rigidsum_web_part_size,_rigidsum_web_compute_only")
set_target_properties(rigidsum_web PROPERTIES
  OUTPUT_NAME rigidsum-web RUNTIME_OUTPUT_DIRECTORY ${RIGIDSUM_WEB_PAGE_DIR})

# The page's own files beside it, and the example as a script.
set(page_files index.html app.js style.css)
set(page_outputs "")
foreach(f ${page_files})
  add_custom_command(OUTPUT ${RIGIDSUM_WEB_PAGE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${f} ${RIGIDSUM_WEB_PAGE_DIR}/${f}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${f} VERBATIM)
  list(APPEND page_outputs ${RIGIDSUM_WEB_PAGE_DIR}/${f})
endforeach()
add_custom_command(OUTPUT ${RIGIDSUM_WEB_PAGE_DIR}/example.js
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/examples/aircraft.inp
          -DOUTPUT=${RIGIDSUM_WEB_PAGE_DIR}/example.js -P ${CMAKE_CURRENT_SOURCE_DIR}/example_script.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/examples/aircraft.inp ${CMAKE_CURRENT_SOURCE_DIR}/example_script.cmake VERBATIM)
list(APPEND page_outputs ${RIGIDSUM_WEB_PAGE_DIR}/example.js)
add_custom_target(rigidsum_web_page ALL DEPENDS ${page_outputs})
add_dependencies(rigidsum_web_page rigidsum_web)

# The console program and rigidsum-view for node: their files are node's
# (NODERAWFS), the WebAssembly inlined, the exit status theirs.
foreach(program rigidsum rigidsum-view)
  target_link_options(${program} PRIVATE
    -sNODERAWFS=1 -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  target_sources(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/node_terminal.cpp)
endforeach()

# The numbers' text in WebAssembly, for the test that compares it with
# the native standard library's.
add_executable(rigidsum_float_text tests/float_text.cpp)
target_link_libraries(rigidsum_float_text PRIVATE rigidsum_objects rigidsum_flags)
target_link_options(rigidsum_float_text PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
set_target_properties(rigidsum_float_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(link_launcher)
  set_property(TARGET rigidsum_web rigidsum rigidsum-view rigidsum_float_text
               PROPERTY CXX_LINKER_LAUNCHER ${link_launcher})
endif()
