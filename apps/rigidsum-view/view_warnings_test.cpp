// The warnings of the real rigidsum-view binary on faulty inputs, against a
// table of the lines each must get and against rigidsum's own warnings on
// the same file: the same texts in the same order (rigidsum-view adds only
// its "system: " lines, and shows names as valid UTF-8), and the JSON's
// "read" object saying where and why the reading stopped.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_out.h"
#include "view_test_support.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;

const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";

// The lines of `text` that begin with `prefix`, without it.
std::vector<std::string> Prefixed(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // rfind with position 0 can match only at the start of the line, so a prefix further along does
  // not count.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
  return lines;
}

struct Case {
  const char* what;
  std::string input;
  std::vector<std::string> warnings;  // rigidsum-view's, without "rigidsum-view: warning: "
  // Keeps the JSON quotes, since it is compared with the flattened value as the script prints it.
  std::string stop;                   // the JSON's read.stop.reason, or "null" for read.stop
};

// Runs both binaries on the same bytes. The view's warnings must equal the table's, and rigidsum's
// must equal the table's without the "system: " lines, so a change of wording in only one program
// fails here.
TEST(ViewWarningsTest, EachFaultyInputGetsTheLinesRigidsumGives) {
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  // Shared by the two cases in which no component is read, where the system has no finite centre
  // of gravity.
  const std::string no_cg = "system: not finite: xbar, ybar, zbar";
  const Case CASES[] = {
      {"a typo in a value", TUBE + "Cone\n3 0.1 1.5.2 1 1 1 1\n0 0 0 9 0 0 0 0 0\n",
       {"in.inp, line 5: item 3, \"1.5.2\", is not a number; reading stopped there, 1 component read"},
       "\"not-a-number\""},
      {"a letter O for a zero", "Tube\n2 0.1 3 2 0 0 0\n0 0 O 20 0 0 0 0 0\n",
       {"in.inp, line 3: item 3, \"O\", is not a number; reading stopped there, 0 components read", no_cg,
        "in.inp: no complete component"},
       "\"not-a-number\""},
      {"a byte that is not text in an item", TUBE + "Cone\n3 0.1 2\x01 1 1 1 1\n",
       {"in.inp, line 5: item 3, \"2\\x01\", is not a number; reading stopped there, 1 component read"},
       "\"not-a-number\""},
      {"a code with a point", TUBE + "Cone\n3.0 0.1 2 1 1 0.5 0\n40 0 0 60 0 0 0 0 0\n",
       {"in.inp, line 5: the shape code \"3.0\" is not a whole number; reading stopped there, 1 component read"},
       "\"code-not-whole\""},
      {"a blank line between components", TUBE + "\n" + TUBE,
       {"in.inp, line 5: item 1, \"Tube\", is not a number (a line missing, or one too many, above it?); "
        "reading stopped there, 1 component read"},
       "\"not-a-number\""},
      {"a line short of values", TUBE + "Cone\n3 0.1 2 1\n40 0 0 60 0 0 0 0 0\n",
       {"in.inp, line 5: the code line holds 4 values where 7 are needed; reading stopped there, 1 component read"},
       "\"too-few-values\""},
      {"the file ends inside a component", TUBE + "Cone\n3 0.1 2 1 1 0.5 0",
       {"in.inp, line 6: the file ends inside a component, before its point line; reading stopped there, "
        "1 component read"},
       "\"ends-in-component\""},
      {"a decimal comma in a value not used", "Mass\n1 2 0.1 0.1 0.1 0 0,5\n10 0 2 0 0 0 0 0 0\n" + TUBE,
       {"in.inp, line 2: item 8, \"5\", is more than the 7 values the code line needs and is ignored (a decimal "
        "comma reads as two values)"},
       "null"},
      {"a remark after the values", "Tube\n2 0.1 3 2 0 0 0 aluminium\n0 0 0 20 0 0 0 0 0 (in)\n", {}, "null"},
      {"a file ending in blank lines", TUBE + "\n  \n\t\n", {}, "null"},
      {"an empty file", "", {no_cg, "in.inp: no complete component"}, "null"},
      {"an unknown shape code, a name that is not text", TUBE + "Tank\xff\n0 0.05 5 0 0 0 0\n5 0 -4 15 0 -4 0 0 0\n",
       {"component 2 (Tank\xEF\xBF\xBD): shape code 0 is not one of 1 to 13, so it adds nothing to the totals"},
       "null"},
      {"P1 and P2 coincide", "Strut\n2 0.1 1 0 0 0 0\n5 5 5 5 5 5 0 0 0\n" + TUBE,
       {"component 1 (Strut): P1 and P2 coincide",
        "system: not finite: xbar, ybar, zbar, Ixx0, Iyy0, Izz0, Ixx, Iyy, Izz, Ixy, Ixz, Iyz, principal"},
       "null"},
      {"a value too large", TUBE + "Far\n8 0.1 2 0 0 0 0\n1e300 0 0 0 0 0 0 0 0\n",
       {"component 2 (Far): a value is too large to compute with",
        "system: not finite: Ixx0, Iyy0, Izz0, Ixx, Iyy, Izz, Ixy, Ixz, Iyz, principal"},
       "null"},
      {"a hole larger than its part", TUBE + "Hole\n1 -40 0 0 0 0 0\n5 0 0 0 0 0 0 0 0\n",
       {"the totals are not physically possible: the system weight is not positive (a hole, or a part of "
        "negative weight, larger than what it is cut from?)"},
       "null"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    TempDir dir("warnings");
    // Binary mode keeps the odd bytes and line ends as written. The unnamed stream is destroyed at
    // the end of this statement, which closes the file before the program opens it.
    std::ofstream(dir.path / "in.inp", std::ios::binary) << c.input;
    // Status 0 is part of the expectation: a faulty input brings warnings, not a failed run. An
    // ASSERT leaves the whole test, so the cases after a failed run are not tried.
    ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_VIEW_BINARY "' --json out.json in.inp 2> view.err"), 0);
    const std::string view_err = ReadFile(dir.path / "view.err");
    EXPECT_EQ(Prefixed(view_err, "rigidsum-view: warning: "), c.warnings) << view_err;
    // The shorter prefix also matches the warnings, so equal counts mean that the program wrote no
    // other line under its name.
    EXPECT_EQ(Prefixed(view_err, "rigidsum-view: ").size(), c.warnings.size()) << "a line that is no warning";

    // rigidsum's lines are the same but for the system's own ones.
    ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_BINARY "' -q in.inp 2> console.err"), 0);
    std::vector<std::string> console;
    // rigidsum's lines go through CleanText before the comparison because the view shows names as
    // valid UTF-8: the byte \xff in "Tank\xff" is expected as the three bytes of U+FFFD.
    for (const std::string& w : Prefixed(ReadFile(dir.path / "console.err"), "rigidsum: warning: "))
      console.push_back(CleanText(w));
    // Only lines starting with "system: " are left out. The warning about totals that are not
    // physically possible lacks that prefix, so rigidsum must give it too.
    std::vector<std::string> shared;
    for (const std::string& w : c.warnings)
      if (w.rfind("system: ", 0) != 0) shared.push_back(w);
    EXPECT_EQ(console, shared);

    const auto json = FlattenExport(dir.path / "out.json");
    const bool stopped = c.stop != "null";
    // A null stop flattens to the single path "read.stop"; a stop that is an object gives only
    // deeper paths such as "read.stop.reason", so the bare path is then absent.
    EXPECT_EQ(json.count("read.stop"), stopped ? 0u : 1u);
    if (stopped) {
      // The count guards `at`, which would throw on a missing path; an empty text fails the
      // comparison instead.
      EXPECT_EQ(json.count("read.stop.reason") ? json.at("read.stop.reason") : "", c.stop);
    }
  }
}

// The "read" object's members for a stop at an item, a short line and the
// file's end, and for lines with values to spare: what does not apply to a
// cause is null.
TEST(ViewWarningsTest, ReadObjectSaysWhereAndWhyReadingStopped) {
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  struct Read {
    const char* what;
    std::string input;
    // Flattened paths with their JSON text. Only the paths listed are compared, so other members
    // of the export go unnoticed.
    std::vector<std::pair<std::string, std::string>> members;
  };
  // The first six values fill 13 columns and 67 blanks bring the line to 80, so the 9 stands just
  // outside. The reader then finds 6 values where 7 are needed.
  const std::string late = "2 0.1 3 2 0 0" + std::string(67, ' ') + "9";  // the 7th value in column 81
  const Read CASES[] = {
      {"a typo", TUBE + "Cone\n3 0.1 1.5.2 1 1 1 1\n0 0 0 9 0 0 0 0 0\n",
       {{"read.components", "1"}, {"read.lines", "5"}, {"read.stop.line", "5"}, {"read.stop.item", "3"},
        {"read.stop.text", "\"1.5.2\""}, {"read.stop.values", "null"}, {"read.stop.needed", "7"},
        {"read.stop.past_column_80", "false"}, {"read.stop.error", "null"}}},
      {"a value past column 80", "Long\n" + late + "\n0 0 0 20 0 0 0 0 0\n",
       {{"read.components", "0"}, {"read.lines", "2"}, {"read.stop.line", "2"}, {"read.stop.item", "null"},
        {"read.stop.text", "null"}, {"read.stop.reason", "\"too-few-values\""}, {"read.stop.values", "6"},
        {"read.stop.needed", "7"}, {"read.stop.past_column_80", "true"}}},
      {"the file ends after a name", TUBE + "Lonely\n",
       {{"read.components", "1"}, {"read.lines", "4"}, {"read.stop.line", "5"}, {"read.stop.needed", "7"},
        {"read.stop.reason", "\"ends-in-component\""}}},
      {"two lines with values to spare", "Mass\n1 0,441 0 0 0 0 0\n10 0 2 0 0 0 0 0 0 3*0\n",
       {{"read.components", "1"}, {"read.lines", "3"}, {"read.stop", "null"}, {"read.surplus.0.line", "2"},
        {"read.surplus.0.item", "8"}, {"read.surplus.0.text", "\"0\""}, {"read.surplus.0.needed", "7"},
        {"read.surplus.1.line", "3"}, {"read.surplus.1.item", "10"}, {"read.surplus.1.text", "\"3*0\""},
        {"read.surplus.1.needed", "9"}}},
  };
  for (const Read& c : CASES) {
    SCOPED_TRACE(c.what);
    TempDir dir("read");
    std::ofstream(dir.path / "in.inp", std::ios::binary) << c.input;
    // The warnings are thrown away here, as the test above compares them.
    ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_VIEW_BINARY "' --json out.json in.inp 2> /dev/null"), 0);
    const auto json = FlattenExport(dir.path / "out.json");
    for (const auto& [path, value] : c.members) {
      const auto it = json.find(path);
      // A missing path fails like a wrong value, and the loop goes on, so one run shows each
      // member that differs.
      EXPECT_TRUE(it != json.end() && it->second == value)
          << path << ": " << (it == json.end() ? "missing" : it->second) << ", want " << value;
    }
  }
}

}  // namespace
}  // namespace rigidsum_view
