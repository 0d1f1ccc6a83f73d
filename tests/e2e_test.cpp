// End-to-end cases of rigidsum: each folder under tests/e2e/ is one run of
// the real binary in a fresh directory, compared byte for byte by the runner
// of case_runner.h (tests/e2e/README.md tells what a folder holds).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "case_runner.h"

namespace {

const std::filesystem::path CASES = std::filesystem::path(RIGIDSUM_SOURCE_DIR) / "tests" / "e2e";

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedFiles) { rigidsum::RunCaseFolder(CASES / GetParam(), RIGIDSUM_BINARY); }

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(rigidsum::CaseFolders(CASES)),
                         rigidsum::CaseTestName);

}  // namespace
