// End-to-end cases: each folder under tests/e2e/ is one run of the real
// binary in a fresh temporary directory, compared byte for byte.
//
// A case folder holds the files to place in the working directory (usually
// input.inp), and optionally:
//   args       the command line, its words split at blanks (default: none)
//   stdin      the console answers (default: "input.inp" and a line end
//              without args, nothing with them)
//   setup      a shell script run in the working directory before the program
//   expected/  stdout, stderr and status of the run, and every output file
//              to compare whole (rigidsum.out, rigidsum.dbg, or out/rigidsum.out
//              for a run given another directory); a file named "absent"
//              there lists, one a line, files that must not exist.
// tests/e2e/regenerate.sh rewrites expected/ from the built binary; review
// the diff before committing it.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using rigidsum::FirstDifference;
using rigidsum::ReadFile;

const fs::path CASES = fs::path(RIGIDSUM_SOURCE_DIR) / "tests" / "e2e";

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedFiles) {
  const fs::path dir = CASES / GetParam();
  const fs::path work = fs::temp_directory_path() / ("rigidsum-e2e-" + GetParam() + "-" +
                                                      std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name == "expected" || name == "stdin" || name == "setup" || name == "args") continue;
    fs::copy(entry.path(), work / name, fs::copy_options::recursive);
  }
  const fs::path stdin_file = work.parent_path() / (work.filename().string() + ".stdin");
  std::string args = fs::exists(dir / "args") ? ReadFile(dir / "args") : "";
  std::replace(args.begin(), args.end(), '\n', ' ');
  if (fs::exists(dir / "stdin")) {
    fs::copy_file(dir / "stdin", stdin_file, fs::copy_options::overwrite_existing);
  } else {
    std::ofstream(stdin_file, std::ios::binary) << (fs::exists(dir / "args") ? "" : "input.inp\n");
  }
  std::string command = "cd '" + work.string() + "' && ";
  if (fs::exists(dir / "setup")) command += "sh '" + (dir / "setup").string() + "' && ";
  command += "timeout 60 '" RIGIDSUM_BINARY "' " + args + " < '" + stdin_file.string() +
             "' > ../" + work.filename().string() + ".stdout 2> ../" + work.filename().string() +
             ".stderr";
  int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  const int status = WEXITSTATUS(raw);

  const fs::path expected = dir / "expected";
  EXPECT_EQ(std::to_string(status) + "\n", ReadFile(expected / "status")) << "exit status";
  const fs::path out = work.parent_path() / (work.filename().string() + ".stdout");
  const fs::path err = work.parent_path() / (work.filename().string() + ".stderr");
  for (const auto& [name, got] : {std::pair{"stdout", out}, std::pair{"stderr", err}}) {
    const std::string want = ReadFile(expected / name), have = ReadFile(got);
    EXPECT_TRUE(want == have) << name << ": " << FirstDifference(want, have);
  }
  for (const auto& entry : fs::recursive_directory_iterator(expected)) {
    if (entry.is_directory()) continue;
    const std::string name = fs::relative(entry.path(), expected);
    if (name == "status" || name == "stdout" || name == "stderr") continue;
    if (name == "absent") {
      std::istringstream list(ReadFile(entry.path()));
      for (std::string file; std::getline(list, file);)
        EXPECT_FALSE(fs::exists(work / file)) << file << " should not exist";
      continue;
    }
    ASSERT_TRUE(fs::is_regular_file(work / name)) << name << " was not written";
    const std::string want = ReadFile(entry.path()), have = ReadFile(work / name);
    EXPECT_TRUE(want == have) << name << ": " << FirstDifference(want, have);
  }
  fs::remove_all(work);
  fs::remove(stdin_file);
  fs::remove(out);
  fs::remove(err);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(rigidsum::CaseFolders(CASES)),
                         rigidsum::CaseTestName);

}  // namespace
