// Helpers of the tests that work on files: a temporary file holding given
// bytes, reading a file, showing where two texts first differ, and listing
// the end-to-end case folders as test names.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rigidsum {

// A temporary file holding `bytes`, positioned at its start; it goes away
// when closed.
inline std::FILE* FileWith(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line that differs, with its number and both versions of it.
inline std::string FirstDifference(const std::string& want, const std::string& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  const std::size_t line = 1 + std::count(want.begin(), want.begin() + i, '\n');
  auto around = [i](const std::string& s) {
    std::size_t start = s.rfind('\n', i == 0 ? 0 : i - 1);
    start = start == std::string::npos ? 0 : start + 1;
    const std::size_t end = s.find('\n', i);
    return s.substr(start, std::min<std::size_t>(200, (end == std::string::npos ? s.size() : end) - start));
  };
  return "first difference at line " + std::to_string(line) + "\n want: [" + around(want) +
         "]\n  got: [" + around(got) + "]";
}

// The sub-folders of `dir`, sorted: one end-to-end case each.
inline std::vector<std::string> CaseFolders(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_directory()) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A case folder's name as a test name ("001-single-tube" -> "001_single_tube").
inline std::string CaseTestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace rigidsum
