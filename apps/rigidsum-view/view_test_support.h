// Helpers of the rigidsum-view tests: the python3 scripts that parse the
// outputs with real parsers, on top of the helpers every test shares
// (tests/test_files.h: scratch directories, running commands, reading files).
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_files.h"

namespace rigidsum_view::testing_support {

namespace fs = std::filesystem;

inline const fs::path SOURCE = RIGIDSUM_VIEW_SOURCE_DIR;

using rigidsum::Capture;
using rigidsum::ReadFile;
using rigidsum::RunIn;
using rigidsum::TempDir;

// True when python3 runs; the tests that need it fail with this message otherwise.
inline bool HavePython() {
  int status = 0;
  Capture("python3 -c 'import json, csv, xml.etree.ElementTree, zlib' 2>&1", status);
  return status == 0;
}
constexpr const char* NO_PYTHON = "python3 (with json, csv, xml.etree and zlib) is needed: apt-get install python3";

// The "path<TAB>value" lines of scripts/flatten_export.py as a map; fails
// the test when the script refuses the file.
inline std::map<std::string, std::string> FlattenExport(const fs::path& file) {
  int status = 0;
  const std::string out = Capture("python3 '" + (SOURCE / "scripts" / "flatten_export.py").string() +
                                      "' '" + file.string() + "' 2>&1",
                                  status);
  EXPECT_EQ(status, 0) << out;
  std::map<std::string, std::string> values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return values;
}

}  // namespace rigidsum_view::testing_support
