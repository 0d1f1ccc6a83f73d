// End-to-end cases of rigidsum-view: each folder under tools/view/e2e/ is one
// run of the real binary in a fresh temporary directory, compared byte for
// byte. A case folder holds the files to place in the working directory
// (input.inp), `args` (the command line, split at blanks) and expected/: the
// status, stdout and stderr of the run, every file it writes, and `absent`,
// the files that must not exist afterwards (rigidsum.out, rigidsum.dbg).
// tools/view/e2e/regenerate.sh rewrites expected/ from the built binary.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using rigidsum::FirstDifference;
using rigidsum::ReadFile;

const fs::path CASES = fs::path(RIGIDSUM_VIEW_SOURCE_DIR) / "e2e";

class ViewEndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(ViewEndToEnd, MatchesExpectedFiles) {
  const fs::path dir = CASES / GetParam();
  const fs::path work = fs::temp_directory_path() /
                        ("rigidsum-view-e2e-" + GetParam() + "-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "run");
  std::set<std::string> placed;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name == "expected" || name == "args") continue;
    fs::copy(entry.path(), work / "run" / name, fs::copy_options::recursive);
    placed.insert(name);
  }
  std::string args = ReadFile(dir / "args");
  std::replace(args.begin(), args.end(), '\n', ' ');
  const std::string command = "cd '" + (work / "run").string() + "' && timeout 60 '" RIGIDSUM_VIEW_BINARY
                              "' " + args + " < /dev/null > ../stdout 2> ../stderr";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;

  const fs::path expected = dir / "expected";
  EXPECT_EQ(std::to_string(WEXITSTATUS(raw)) + "\n", ReadFile(expected / "status")) << "exit status";
  std::set<std::string> compared;
  for (const auto& entry : fs::directory_iterator(expected)) {
    const std::string name = entry.path().filename();
    if (name == "status") continue;
    if (name == "absent") {
      std::istringstream list(ReadFile(entry.path()));
      for (std::string file; std::getline(list, file);)
        EXPECT_FALSE(fs::exists(work / "run" / file)) << file << " should not exist";
      continue;
    }
    const bool stream = name == "stdout" || name == "stderr";
    const fs::path got = stream ? work / name : work / "run" / name;
    if (!stream) compared.insert(name);
    ASSERT_TRUE(fs::is_regular_file(got)) << name << " was not written";
    const std::string want = ReadFile(entry.path()), have = ReadFile(got);
    EXPECT_TRUE(want == have) << name << ": " << FirstDifference(want, have);
  }
  for (const auto& entry : fs::directory_iterator(work / "run")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(placed.count(name) || compared.count(name)) << "unexpected file " << name;
  }
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewEndToEnd, testing::ValuesIn(rigidsum::CaseFolders(CASES)),
                         rigidsum::CaseTestName);

}  // namespace
