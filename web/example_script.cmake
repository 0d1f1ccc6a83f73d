# Writes the bundled example as a script for the page's "Load the example"
# button: cmake -DINPUT=examples/aircraft.inp -DOUTPUT=example.js -P example_script.cmake
file(READ "${INPUT}" text)
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\r" "\\r" text "${text}")
string(REPLACE "\n" "\\n" text "${text}")
string(REPLACE "<" "\\x3c" text "${text}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// The bundled example, examples/${name}, made by web/example_script.cmake.\n"
  "var RIGIDSUM_EXAMPLE = {name: \"${name}\", text: \"${text}\"};\n")
