// Helpers of the rigidsum-view tests: a fresh temporary directory, running a
// command there, reading files, and running the python3 scripts that parse
// the outputs with real parsers.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace rigidsum_view::testing_support {

namespace fs = std::filesystem;

inline const fs::path SOURCE = RIGIDSUM_VIEW_SOURCE_DIR;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A directory of its own for one test, removed at the end.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name)
      : path(fs::temp_directory_path() / ("rigidsum-view-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// Runs `command` with sh in `dir`; returns its exit status (-1 if it did not exit).
inline int RunIn(const fs::path& dir, const std::string& command) {
  const std::string full = "cd '" + dir.string() + "' && " + command;
  const int raw = std::system(full.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Standard output of `command`, and its exit status in `status`.
inline std::string Capture(const std::string& command, int& status) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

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
