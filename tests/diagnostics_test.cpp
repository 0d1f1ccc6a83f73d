// The warnings that tell a user what was lost, as texts: a table of the
// faulty inputs users write with the warnings each one gets (and inputs that
// must get none), the quoting of items, the causes of a component's warning
// in their order, totals no structure has, a byte-order mark, and the
// console program's command line.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembly/system_totals.h"
#include "command_line.h"
#include "rigidsum/rigidsum.h"
#include "test_flags.h"

namespace rigidsum {
namespace {

const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";

// Every warning a file gets, in the order the console program writes them.
std::vector<std::string> WarningsOf(const std::string& text) {
  const Reading reading = ParseText(text);
  const Results results = Compute(reading.components);
  std::vector<std::string> all = ReadingWarnings("f.inp", reading);
  for (std::size_t i = 0; i < reading.components.size(); ++i)
    for (std::string& w : ComponentWarnings(static_cast<long>(i) + 1, reading.components[i], results.components[i]))
      all.push_back(w);
  for (std::string& w : StructureWarnings(results, "f.inp")) all.push_back(w);
  return all;
}

TEST(DiagnosticsTest, EachFaultyInputGetsItsWarning) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> warnings;
  };
  const std::string STOPPED_AFTER_ONE = "; reading stopped there, 1 component read";
  const std::string OUT_OF_STEP = " (a line missing, or one too many, above it?)";
  const std::string NO_CG = "the system's CG and inertias are not finite numbers (its weight is zero, so it has no CG)";
  const std::string DENSER = " is taken as a density (lb/in^3), denser than copper, which makes the weight ";
  const std::string GIVE_DENSITY = " lb; a weight of 0.4 lb or less cannot be given as rho (give the density)";
  const Case cases[] = {
      {"a clean file", TUBE + TUBE, {}},
      {"a file ending in blank lines", TUBE + "\n \n\t\n", {}},
      {"a remark after the values", "Tube\n2 0.1 3 2 0 0 0 outer skin\n0 0 0 20 0 0 0 0 0 (datum)\n", {}},
      {"a typo", TUBE + "Spar\n5 0.1 1.5.2 0.5 0.8 0 0\n",
       {"f.inp, line 5: item 3, \"1.5.2\", is not a number" + STOPPED_AFTER_ONE}},
      {"a letter O for a zero", TUBE + "Spar\n5 0.1 2 0.5 0.8 0 0\nO 0 0 1 0 0 0 0 0\n",
       {"f.inp, line 6: item 1, \"O\", is not a number" + OUT_OF_STEP + STOPPED_AFTER_ONE}},
      {"a missing line", TUBE + "Spar\n5 0.1 2 0.5 0.8 0 0\n" + TUBE,
       {"f.inp, line 6: item 1, \"Tube\", is not a number" + OUT_OF_STEP + STOPPED_AFTER_ONE}},
      {"a blank line between components", TUBE + "\n" + TUBE,
       {"f.inp, line 5: item 1, \"Tube\", is not a number" + OUT_OF_STEP + STOPPED_AFTER_ONE}},
      {"a comment line", TUBE + "Spar\n5 0.1 2 0.5 0.8 0 0\n# P1, P2, P3\n0 0 0 1 0 0 0 0 0\n",
       {"f.inp, line 6: item 1, \"#\", is not a number (the input has no comment lines)" + STOPPED_AFTER_ONE}},
      {"a comment after a name", TUBE + "Spar\n#5 0.1 2 0.5 0.8 0 0\n",
       {"f.inp, line 5: item 1, \"#5\", is not a number (the input has no comment lines)" + STOPPED_AFTER_ONE}},
      {"a code written with a point", TUBE + "Cone\n3.0 1 1 1 1 1 1\n",
       {"f.inp, line 5: the shape code \"3.0\" is not a whole number" + STOPPED_AFTER_ONE}},
      {"an empty value", TUBE + "Cone\n3 1,,1 1 1 1 1\n",
       {"f.inp, line 5: item 3 is empty (nothing between two commas)" + STOPPED_AFTER_ONE}},
      {"too few values", TUBE + "Cone\n3 1 1\n",
       {"f.inp, line 5: the code line holds 3 values where 7 are needed" + STOPPED_AFTER_ONE}},
      {"values past column 80",
       TUBE + "Cone\n3 1 1 1 1 1" + std::string(70, ' ') + "1\n",
       {"f.inp, line 5: the code line holds 6 values where 7 are needed (only the first 80 columns "
        "of a line are read)" + STOPPED_AFTER_ONE}},
      {"the file ends inside a component", TUBE + "Cone\n3 1 1 1 1 1 1\n",
       {"f.inp, line 6: the file ends inside a component, before its point line" + STOPPED_AFTER_ONE}},
      {"a decimal comma", "Battery\n1 0,441 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n",
       {"f.inp, line 2: item 8, \"0\", is more than the 7 values the code line needs and is ignored "
        "(a decimal comma reads as two values)", NO_CG}},
      {"a repeat count giving one value too many", "Tube\n2 0.1 3 2 0 2*0\n0 0 0 20 0 0 0 3*0\n",
       {"f.inp, line 3: item 10, \"3*0\", is more than the 9 values the point line needs and is "
        "ignored (a decimal comma reads as two values)"}},
      {"an unknown shape code", "Strut\n14 0.1 1 1 0 0 0\n0 0 0 20 0 0 0 0 0\n",
       {"component 1 (Strut): shape code 14 is not one of 1 to 13, so it adds nothing to the totals", NO_CG}},
      {"a weightless structure", "Tube\n2 0 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n", {NO_CG}},
      {"a battery whose weight is taken as a density", "Battery\n10 0.397 1.2 1.4 0 0 0\n0 0 0 3 0 0 0 0 0\n",
       {"component 1 (Battery): rho 0.397" + DENSER + "2.00088" + GIVE_DENSITY}},
      {"a weight as rho at the 0.4 limit itself", "Can\n2 0.4 1 0.9 0 0 0\n0 0 0 2 0 0 0 0 0\n",
       {"component 1 (Can): rho 0.4" + DENSER + "0.477512" + GIVE_DENSITY}},
      {"no complete component", "Lonely\n",
       {"f.inp, line 2: the file ends inside a component, before its code line; reading stopped "
        "there, 0 components read",
        "f.inp: no complete component"}},
      {"an empty file", "", {"f.inp: no complete component"}},
      {"a hole larger than its plate", "Plate\n10 0.1 1 10 0 0 0\n0 0 0 10 0 0 0 0 0\nHole\n10 -0.1 1 12 0 0 0\n-1 0 0 11 0 0 0 0 0\n",
       {"the totals are not physically possible: the system weight is not positive; a principal "
        "moment is negative; the two smaller principal moments add up to less than the largest "
        "(a hole, or a part of negative weight, larger than what it is cut from?)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WarningsOf(c.text), c.warnings);
  }
}

// An item is quoted as it stands, cut at 20 characters; bytes that are not
// printable are escaped, and so are the backslash and the quote.
TEST(DiagnosticsTest, QuotedItems) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"1.5.2", "\"1.5.2\""},
      {"", "\"\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"tab\there", "\"tab\\there\""},
      {"\xc3\xa9t\xc3\xa9", "\"\\xC3\\xA9t\\xC3\\xA9\""},
      {"back\\slash\"quote", "\"back\\\\slash\\\"quote\""},
      {std::string(20, 'x'), std::string(1, '"') + std::string(20, 'x') + "\""},
      {std::string(21, 'x'), std::string(1, '"') + std::string(20, 'x') + "...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedItem(c.text), c.quoted) << c.text;
}

// A component's warning names the first cause that applies: an input that
// is not finite, a distance too large, P1 on P2, the third point on the axis (of a shape whose moments
// across it differ), then results that are not finite.
TEST(DiagnosticsTest, CausesInTheirOrder) {
  const double inf = std::numeric_limits<double>::infinity();
  auto problems = [](const Component& cp) { return Compute({cp}).components[0].problems; };
  using enum ComponentProblem;
  Component box;
  box.code = 10, box.rho = 0.1, box.a = 8, box.b = 6;
  box.p2 = {20, 0, 0};
  EXPECT_EQ(problems(box), Flags<ComponentProblem>{});

  Component c = box;
  c.p3 = {10, 0, 0};  // on the axis
  EXPECT_EQ(problems(c), FlagSet(ThirdPointOnAxis));
  c.p2 = {0, 0, 0};  // and P1 on P2
  EXPECT_EQ(problems(c), FlagSet(CoincidentPoints));
  c.rho = inf;  // and a value as read that is not finite
  EXPECT_EQ(problems(c), FlagSet(InputNotFinite));

  Component far = box;  // finite points whose distance overflows
  far.p1 = {-1e200, 0, 0};
  far.p2 = {1e200, 0, 0};
  EXPECT_EQ(problems(far), FlagSet(TooLarge));

  Component ring;  // a zero divisor in the shape
  ring.code = 6, ring.rho = 1, ring.a = 0, ring.b = 1, ring.c = 1;
  ring.p2 = {1, 0, 0};
  EXPECT_EQ(problems(ring), FlagSet(NotFinite));
}

// A round element's third point on its axis: the default third point
// serves, and its results are those of the default.
TEST(DiagnosticsTest, RoundElementWithItsThirdPointOnTheAxisTakesTheDefault) {
  Component tube;
  tube.code = 2, tube.rho = 0.1, tube.a = 3, tube.b = 2;
  tube.p2 = {20, 0, 0};
  Component on_axis = tube;
  on_axis.p3 = {10, 0, 0};
  const Results want = Compute({tube}), got = Compute({on_axis});
  EXPECT_TRUE(got.components[0].problems.Empty()) << FlagsText(got.components[0].problems);
  EXPECT_EQ(got.components[0].inertia.yy, want.components[0].inertia.yy);
  EXPECT_EQ(got.components[0].p3.y, 20);  // the default: P2 - P1 turned a quarter about z
  EXPECT_TRUE(got.fp_exceptions.Empty()) << FlagsText(got.fp_exceptions);
}

// Totals no structure has, and none for a structure that is fine, whose
// totals are not finite, or whose solver failed.
TEST(DiagnosticsTest, ImplausibleTotals) {
  using enum StructureProblem;
  const Flags<StructureProblem> none;
  SystemSums s;
  s.wtot = 10;
  s.eigval[0] = 1, s.eigval[1] = 2, s.eigval[2] = 3;
  EXPECT_EQ(ImplausibleTotalsOf(s), none);
  s.eigval[2] = 3.0002;  // within 1e-4 of 3: rounding, not a fault
  EXPECT_EQ(ImplausibleTotalsOf(s), none);
  s.eigval[2] = 3.01;
  EXPECT_EQ(ImplausibleTotalsOf(s), FlagSet(MomentsUnbalanced));
  s.eigval[0] = -1, s.eigval[2] = 3;
  EXPECT_EQ(ImplausibleTotalsOf(s), FlagSet(NegativeMoment, MomentsUnbalanced));
  s.wtot = 0;
  EXPECT_EQ(ImplausibleTotalsOf(s), FlagSet(WeightNotPositive, NegativeMoment, MomentsUnbalanced));
  s.xbar = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ImplausibleTotalsOf(s), none);
  s.xbar = 0, s.ierr = 2;
  EXPECT_EQ(ImplausibleTotalsOf(s), none);

  // A check on tiny moments raises no flag of its own.
  SystemSums tiny;  // a thin rod of subnormal moments
  tiny.wtot = 1;
  tiny.eigval[1] = tiny.eigval[2] = 1e-310;
  ClearFpExceptions();
  EXPECT_EQ(ImplausibleTotalsOf(tiny), none);
  EXPECT_TRUE(RaisedFpExceptions().Empty()) << FlagsText(RaisedFpExceptions());
}

// A UTF-8 byte-order mark at the very start is no part of the first line.
TEST(DiagnosticsTest, ByteOrderMarkIsSkipped) {
  const std::string BOM = "\xEF\xBB\xBF";
  ReadOptions keep;
  keep.keep_lines = true;
  Reading r = ParseText(BOM + "Tube\r\n2 0.1 3 2 0 0 0\r\n0 0 0 20 0 0 0 0 0\r\n", keep);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.components[0].name, "Tube");
  EXPECT_EQ(r.lines.substr(0, 5), "Tube\n");
  r = ParseText(BOM, keep);  // nothing but the mark: an empty file
  EXPECT_EQ(r.line_count, 0);
  r = ParseText("\xEF\xBB" "Tube\n", keep);  // not a whole mark: part of the name
  EXPECT_EQ(r.lines, "\xEF\xBB" "Tube\n");
  r = ParseText("Tube\n" + BOM + "2 0.1 3 2 0 0 0\n", keep);  // only at the very start
  EXPECT_EQ(r.stop.reason, StopReason::NotANumber);
}

TEST(CommandLineTest, ReadsOptionsAndTheFile) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::string input, output_dir, problem = "";
    bool quiet = false, help = false, version = false;
  };
  const Case cases[] = {
      {{}, true, "", ""},
      {{"plane.inp"}, true, "plane.inp", ""},
      {{"-o", "out", "plane"}, true, "plane", "out"},
      {{"-oout", "plane"}, true, "plane", "out"},
      {{"--output-dir", "out", "-q", "plane"}, true, "plane", "out", "", true},
      {{"--output-dir=out", "--quiet"}, true, "", "out", "", true},
      {{"--", "-odd name"}, true, "-odd name", ""},
      {{"-h", "-x"}, true, "", "", "", false, true},
      {{"--help"}, true, "", "", "", false, true},
      {{"--version"}, true, "", "", "", false, false, true},
      {{"-x"}, false, "", "", "unknown option -x"},
      {{"--out"}, false, "", "", "unknown option --out"},
      {{"plane", "-o"}, false, "", "", "option -o needs a directory"},
      {{"--output-dir="}, false, "", "", "option --output-dir needs a directory"},
      {{"a.inp", "b.inp"}, false, "", "", "more than one input file: a.inp and b.inp"},
      {{"-"}, false, "", "", "the input must be a file that can be read twice, not standard input"},
      {{""}, false, "", "", "an empty input file name"},
      {{"tank", ""}, false, "", "", "an empty input file name"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("rigidsum")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    CommandLine line;
    std::string problem;
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), line, problem), c.ok);
    EXPECT_EQ(problem, c.problem);
    if (!c.ok) continue;
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output_dir, c.output_dir);
    EXPECT_EQ(line.quiet, c.quiet);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
  }
}

}  // namespace
}  // namespace rigidsum
