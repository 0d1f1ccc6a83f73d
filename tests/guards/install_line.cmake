# The README's one apt-get install command names the packages CI installs
# (.ci/run's packages=(...)), the same ones in the same order.
cmake_policy(SET CMP0007 NEW)
file(READ ${SOURCE_DIR}/.ci/run ci)
string(REGEX MATCH "\npackages=\\(([^)]*)\\)" found "${ci}")
if(NOT found)
  message(FATAL_ERROR ".ci/run has no packages=(...) list")
endif()
string(REGEX REPLACE "[ \t\n]+" ";" ci_packages "${CMAKE_MATCH_1}")
list(REMOVE_ITEM ci_packages "")

file(READ ${SOURCE_DIR}/README.md readme)
string(REPLACE "\\\n" " " readme "${readme}")  # the command's continued lines joined
string(REGEX MATCH "\napt-get install ([^\n]*)" found "${readme}")
if(NOT found)
  message(FATAL_ERROR "README.md has no line beginning \"apt-get install\"")
endif()
string(REGEX REPLACE "[ \t]+" ";" readme_packages "${CMAKE_MATCH_1}")
list(REMOVE_ITEM readme_packages "")

if(NOT readme_packages STREQUAL ci_packages)
  string(REPLACE ";" " " ci_packages "${ci_packages}")
  string(REPLACE ";" " " readme_packages "${readme_packages}")
  message(FATAL_ERROR "README.md installs\n  ${readme_packages}\nwhere .ci/run installs\n  ${ci_packages}")
endif()
