// The one runner of end-to-end case folders, for rigidsum (tests/e2e/) and
// rigidsum-view (apps/rigidsum-view/e2e/) alike: the real binary runs in a fresh
// directory holding the case's files, and what it leaves is compared whole,
// byte for byte. tests/e2e/README.md describes a case folder:
//   args       the command line, its words split at blanks (default: none)
//   stdin      standard input (default: "input.inp" and a line end without
//              args, nothing with them)
//   setup      a shell script run in the directory before the program
//   expected/  status, stdout, stderr; every other file there (in a
//              sub-directory too) is compared with the file of that name the
//              run leaves; "absent" lists, one a line, files that must not
//              exist. Any other file the run creates is a failure.
// tests/regenerate.sh rewrites expected/ from the built binaries; review the
// diff before committing it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_files.h"

namespace rigidsum {

// Every regular file and link below `dir`, as paths relative to it.
inline std::set<std::string> FilesBelow(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (!entry.is_directory() || entry.is_symlink()) files.insert(fs::relative(entry.path(), dir));
  return files;
}

// Runs the case folder `dir` with `binary` and checks what it leaves.
inline void RunCaseFolder(const std::filesystem::path& dir, const std::string& binary) {
  namespace fs = std::filesystem;
  const TempDir work("case-" + dir.filename().string());
  const fs::path run = work.path / "run";
  fs::create_directories(run);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name == "expected" || name == "stdin" || name == "setup" || name == "args") continue;
    fs::copy(entry.path(), run / name, fs::copy_options::recursive);
  }
  const bool has_args = fs::exists(dir / "args");
  std::string args = has_args ? ReadFile(dir / "args") : "";
  std::replace(args.begin(), args.end(), '\n', ' ');
  if (fs::exists(dir / "stdin")) {
    fs::copy_file(dir / "stdin", work.path / "stdin");
  } else {
    std::ofstream(work.path / "stdin", std::ios::binary) << (has_args ? "" : "input.inp\n");
  }
  if (fs::exists(dir / "setup")) {
    ASSERT_EQ(RunIn(run, "sh '" + (dir / "setup").string() + "'"), 0) << "setup";
  }
  const std::set<std::string> before = FilesBelow(run);
  const int status = RunIn(run, "timeout 60 '" + binary + "' " + args +
                                    " < ../stdin > ../stdout 2> ../stderr");

  const fs::path expected = dir / "expected";
  EXPECT_EQ(std::to_string(status) + "\n", ReadFile(expected / "status")) << "exit status";
  std::set<std::string> compared;
  for (const std::string& name : FilesBelow(expected)) {
    if (name == "status") continue;
    if (name == "absent") {
      std::istringstream list(ReadFile(expected / name));
      for (std::string file; std::getline(list, file);)
        EXPECT_FALSE(fs::exists(fs::symlink_status(run / file))) << file << " should not exist";
      continue;
    }
    const bool stream = name == "stdout" || name == "stderr";
    const fs::path got = stream ? work.path / name : run / name;
    compared.insert(name);
    ASSERT_TRUE(fs::is_regular_file(got)) << name << " was not written";
    const std::string want = ReadFile(expected / name), have = ReadFile(got);
    EXPECT_TRUE(want == have) << name << ": " << FirstDifference(want, have);
  }
  for (const std::string& name : FilesBelow(run))
    EXPECT_TRUE(before.count(name) || compared.count(name)) << "unexpected file " << name;
}

}  // namespace rigidsum
