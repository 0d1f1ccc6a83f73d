// End-to-end cases of rigidsum-view: each folder under apps/rigidsum-view/e2e/ is
// one run of the real binary in a fresh directory, compared byte for byte
// by the runner of tests/case_runner.h (tests/e2e/README.md tells what a
// folder holds; here each has `args`, and expected/absent names
// rigidsum.out and rigidsum.dbg, which the view never writes).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "case_runner.h"

namespace {

const std::filesystem::path CASES = std::filesystem::path(RIGIDSUM_VIEW_SOURCE_DIR) / "e2e";

class ViewEndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(ViewEndToEnd, MatchesExpectedFiles) {
  rigidsum::RunCaseFolder(CASES / GetParam(), RIGIDSUM_VIEW_BINARY);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewEndToEnd, testing::ValuesIn(rigidsum::CaseFolders(CASES)),
                         rigidsum::CaseTestName);

}  // namespace
