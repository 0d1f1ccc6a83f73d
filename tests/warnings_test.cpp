// The warnings of a rho below -0.4 taken as a density, of a negative size
// among a shape's dimensions, of a value cut at column 80, and of a group
// whose totals are not physically possible: tables of the inputs that get
// each (and of those that must not), with the whole texts, and the problem
// flags that every program's warnings come from.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembly/dimension_signs.h"
#include "rigidsum/rigidsum.h"
#include "test_flags.h"

namespace rigidsum {
namespace {

// Runs short input texts or hand-built components through the library and compares the warnings
// with whole expected texts. Input text goes through ParseText, whose Reading yields the reading
// warnings; Compute then sets the problem flags from which the component and structure warnings
// are worded. Because texts are compared exactly, a change of wording, number format or order in
// the library has to be made in these tables too. This points line puts P1 at the origin, P2 at
// (20, 0, 0) and P3 at the origin, so lengths along x' are 20.
const std::string POINTS = "0 0 0 20 0 0 0 0 0\n";
const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n" + POINTS;

// The component warnings of the one component of `code_line`.
std::vector<std::string> ComponentWarningsOfLine(const std::string& code_line, const std::string& points = POINTS) {
  // A component is three lines: name, code line, points. The name "Part" and the number 1 passed
  // below give the "component 1 (Part)" prefix that the tables expect.
  const Reading reading = ParseText("Part\n" + code_line + "\n" + points);
  EXPECT_EQ(reading.count, 1) << code_line;
  // EXPECT_EQ reports a failure but carries on, so this return keeps components[0] from being read
  // when nothing was parsed.
  if (reading.count != 1) return {};
  const Results results = Compute(reading.components);
  return ComponentWarnings(1, reading.components[0], results.components[0]);
}

// The limit is strict: -0.4 itself gets no warning. It also matters only where the rule has a
// choice to make, so shapes and variants whose rho has one fixed meaning stay silent at -2, such
// as the tube with equal radii 3 and 3.
TEST(NegativeRhoTest, OnlyARhoBelowMinusPointFourThatTheRuleTakesAsADensity) {
  struct Case {
    const char* what;
    std::string code_line;
    std::vector<std::string> warnings;
  };
  const std::string TAKEN = "component 1 (Part): rho ";
  // The weights can be followed by hand: the box is (2*2*20 - 4*1*1) * -0.5 = -38, and the plate
  // 0.1*10*20 * -1 = -20. The tube is about pi*(9 - 4)*20 * -2; its expected digits are those the
  // library prints, -628.305, where a full-precision pi would give -628.319.
  const Case cases[] = {
      {"a tube of rho -2", "2 -2 3 2 0 0 0",
       {TAKEN + "-2 is taken as a density (lb/in^3), which makes the weight -628.305 lb; a negative weight is "
                "given in a model file (weight = -2)"}},
      {"a box of rho -0.5", "10 -0.5 2 2 4 1 1",
       {TAKEN + "-0.5 is taken as a density (lb/in^3), which makes the weight -38 lb; a negative weight is "
                "given in a model file (weight = -0.5)"}},
      {"a plate of rho -1", "11 -1 0.1 10 0 0 10",
       {TAKEN + "-1 is taken as a density (lb/in^3), which makes the weight -20 lb; a negative weight is "
                "given in a model file (weight = -1)"}},
      {"-0.4 itself", "2 -0.4 3 2 0 0 0", {}},
      {"between -0.4 and 0", "2 -0.3 3 2 0 0 0", {}},
      {"a negative weight as rho (above 0.4 is a weight, below -0.4 is not)", "2 0.5 3 2 0 0 0", {}},
      {"a thin-walled tube, whose rho is always a weight", "2 -2 3 3 0 0 0", {}},
      {"a torus, whose rho is always a density", "4 -2 5 0 0 0 0", {}},
      {"a point mass, whose rho is always a weight", "1 -2 0 0 0 0 0", {}},
      {"a thin cone shell, whose rho is always a density", "3 -2 2 2 1 0 0.1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ComponentWarningsOfLine(c.code_line), c.warnings);
  }
}

TEST(NegativeRhoTest, AModelsWeightOrDensityIsNotUnderTheRule) {
  for (RhoKind kind : {RhoKind::Weight, RhoKind::Density}) {
    Component c;
    c.name = "Hole";
    c.code = 2;
    c.rho_kind = kind;
    c.rho = -2;
    c.a = 3;
    c.b = 2;
    c.p2 = {20, 0, 0};
    const Results r = Compute({c});
    EXPECT_FALSE(r.components[0].problems.Has(ComponentProblem::NegativeRhoTakenAsDensity));
    // The counter-check: the same component with only the kind changed must get the flag. Without
    // it, the expectation above would also pass if the flag were never set.
    c.rho_kind = RhoKind::ByRule;
    EXPECT_TRUE(Compute({c}).components[0].problems.Has(ComponentProblem::NegativeRhoTakenAsDensity));
  }
}

// Each size of each shape and variant, and the dimensions that are none:
// the warning names the first when it is negative, never the others.
TEST(NegativeDimensionTest, EachSizeOfEachShapeAndNoOther) {
  struct Case {
    const char* code_line;
    const char* named;  // the warning's words, or "" for none
  };
  // The ending when a single size is negative. Several negative sizes get a plural wording, which
  // the next test spells out.
  const std::string ONE = " is negative, which it cannot be (it is used as given)";
  // Rows with an empty text matter as much as the others: they pin which dimensions are not sizes,
  // or are not used by the variant that the other values select. For example, e = -0.1 is named
  // for the cone with a = b = 2, but not for the one with a = 2 and b = 1.
  const Case cases[] = {
      {"1 5 -1 0 0 0 0", "the moment of inertia about x' a = -1"},
      {"1 5 0 -1 0 0 0", "the moment of inertia about y' b = -1"},
      {"1 5 0 0 -1 0 0", "the moment of inertia about z' c = -1"},
      {"2 0.1 -3 2 0 0 0", "the outer radius a = -3"},
      {"2 0.1 -3 -3 0 0 0", "the radius of the wall a = -3"},
      {"2 0.1 3 -2 0 0 0", ""},   // an inner radius below 0 counts as 0
      {"2 0.1 3 2 -1 0 0", ""},   // so does a gap
      {"2 0.1 3 3 -1 0 0", ""},   // a thin wall's gap is used as given
      {"3 0.1 -2 1 1 0 0", "the outer radius at P1 a = -2"},
      {"3 0.1 2 1 -1 0 0", "the outer radius at P2 c = -1"},
      {"3 0.1 2 -1 1 -1 0", ""},  // inner radii
      {"3 0.1 2 2 -1 0 0.1", "the radius at P2 c = -1"},
      {"3 0.1 2 2 1 0 -0.1", "the wall thickness e = -0.1"},
      {"3 0.1 2 1 1 0 -0.1", ""},  // e is not used by a hollow frustum
      {"4 0.1 -5 0 0 0 0", "the outer radius a = -5"},
      {"4 0.1 5 0 0 -1 0", ""},
      {"5 0.1 -1 0.3 0.3 0 0", "the cross-sectional area a = -1"},
      {"5 0.1 1 -0.3 0.3 0 0", "the second moment of area about y' b = -0.3"},
      {"5 0.1 1 0.3 -0.3 0 0", "the second moment of area about z' c = -0.3"},
      {"6 2 -3 1 1 0 0", ""},
      {"7 0.1 -1 0.1 5 0 0", ""},
      {"7 0.1 0 -0.1 5 0 0", "the wall thickness b = -0.1"},
      {"7 0.1 0 0.1 -5 0 0", "the radius of the outer sphere c = -5"},
      {"8 0.1 -3 1 0 0 0", "the outer radius a = -3"},
      {"8 2 -3 -3 0 0 0", "the radius of the shell a = -3"},
      {"8 0.1 3 -1 0 0 0", ""},
      {"9 0.1 -1 0 0 0 0", ""},
      {"10 0.1 -2 2 4 1 1", "the outer side along z' a = -2"},
      {"10 0.1 2 -2 4 1 1", "the outer side along y' b = -2"},
      {"10 0.1 2 2 -4 1 1", "the cavity length along x' c = -4"},
      {"10 0.1 2 2 4 -1 1", ""},
      {"10 0.1 2 2 4 1 -1", "the cavity side along y' e = -1"},
      {"10 2 2 -2 -4 2 -1", "the side along y' b = -2"},  // a thin wall: c and e are not used
      {"11 0.1 -0.1 10 0 0 4", "the thickness a = -0.1"},
      {"11 0.1 0.1 -10 0 0 4", "the root chord b = -10"},
      {"11 0.1 0.1 10 -3 0 4", ""},  // a sweep either way
      {"11 0.1 0.1 10 0 -1 4", ""},
      {"11 0.1 0.1 10 0 0 -4", "the tip chord e = -4"},
      {"12 0.1 -0.5 10 3 2 4", "the thickness a = -0.5"},
      {"12 0.1 0.5 -10 3 2 4", "the root chord of each panel b = -10"},
      {"12 0.1 0.5 10 -3 2 4", ""},  // a sweep either way
      {"12 0.1 0.5 10 3 -2 4", "the half-gap between the panels' roots d = -2"},
      {"12 0.1 0.5 10 3 2 -4", "the tip chord of each panel e = -4"},
      {"13 0.1 -10 0.1 1 0 0", "the radius of the arc a = -10"},
      {"13 0.1 10 -0.1 1 0 0", "the wall thickness b = -0.1"},
      {"13 0.1 10 0.1 -1 0 0", "the half-angle of the arc c = -1"},
      {"13 0.1 10 0.1 1 -1 -1", ""},
      {"14 0.1 -1 -1 -1 -1 -1", ""},  // no shape, no sizes
      {"2 0.1 -0 2 0 0 0", ""},       // minus zero is no negative number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_line);
    // P3 is at (0, 5, 0) here, off the axis from P1 to P2, so the three points define a plane for
    // every row.
    std::vector<std::string> warnings = ComponentWarningsOfLine(c.code_line, "0 0 0 20 0 0 0 5 0\n");
    std::vector<std::string> negative;
    // Other warnings may come with these rows, for instance for shape code 14, so only the
    // negative-size ones are kept. The words "cannot be (" occur in both the singular and the
    // plural wording, so a second size named by mistake would still be caught.
    for (const std::string& w : warnings)
      if (w.find("cannot be (") != std::string::npos) negative.push_back(w);
    const std::string named = c.named;
    EXPECT_EQ(negative, named.empty() ? std::vector<std::string>{} : std::vector{"component 1 (Part): " + named + ONE});
  }
}

TEST(NegativeDimensionTest, SeveralAreNamedInOneWarningAndTheResultsAreUnchanged) {
  // Three names are joined by a comma and a final "and", in the order a, b, c, within one warning;
  // the vector of one string also proves that no other warning comes with it.
  EXPECT_EQ(ComponentWarningsOfLine("5 0.1 -1 -0.3 -0.3 0 0"),
            (std::vector<std::string>{
                "component 1 (Part): the cross-sectional area a = -1, the second moment of area about y' b = -0.3 "
                "and the second moment of area about z' c = -0.3 are negative, which they cannot be (they are used "
                "as given)"}));
  // The flag changes nothing else: the same component with the size
  // positive gives the weight of the opposite sign.
  const Reading negative = ParseText("Bar\n5 0.1 -1 0.3 0.3 0 0\n" + POINTS);
  const Reading positive = ParseText("Bar\n5 0.1 1 0.3 0.3 0 0\n" + POINTS);
  EXPECT_EQ(Compute(negative.components).components[0].weight, -Compute(positive.components).components[0].weight);
  // Comparing the whole set, not just testing for one member, shows that the negative area sets no
  // further problem.
  EXPECT_EQ(Compute(negative.components).components[0].problems, FlagSet(ComponentProblem::NegativeDimension));
}

// On x86 an ordinary floating-point comparison with a subnormal operand raises the denormal flag,
// which would then show up among a run's exceptions. The sign test has to avoid that, while still
// seeing the smallest negative double as negative.
TEST(NegativeDimensionTest, ASubnormalSizeRaisesNoFlagOfItsOwn) {
  Component c;
  c.code = 5;
  c.rho = 0;
  c.a = 1;
  c.b = -std::numeric_limits<double>::denorm_min();
  c.p2 = {20, 0, 0};
  ClearFpExceptions();
  // Only b is negative, yet the value is 2, so it is not a count of the negative sizes. The flags
  // are cleared just before this call and read just after it, so that they reflect this call
  // alone.
  EXPECT_EQ(NegativeSizes(c), 2u);
  EXPECT_TRUE(RaisedFpExceptions().Empty());
  // A NaN is not a negative size, while minus infinity is one, with the same result as the
  // subnormal.
  c.b = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(NegativeSizes(c), 0u);
  c.b = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(NegativeSizes(c), 2u);
}

// A line of `values` padded so that item `last` ends in column 80, then
// `after` (what stands in column 81 onwards).
std::string LineTo80(const std::string& values, const std::string& last, const std::string& after) {
  // With the 16 characters "0 0 0 20 0 0 0 0" and the item "36", 80 - 16 - 2 = 62 blanks go
  // between them. The two lengths must not exceed 80 together: the subtraction is unsigned and
  // would wrap to a huge count. They should also leave at least one blank, unless `values` ends in
  // a separator, or the items would run together.
  std::string line = values + std::string(80 - values.size() - last.size(), ' ') + last;
  return line + after;
}

TEST(CutValueTest, AValueTheLineNeedsThatRunsOnPastColumn80) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> warnings;
  };
  const std::string CODE = "Tube\n2 0.1 3 2 0 0 0\n";
  const std::string EIGHT = "0 0 0 20 0 0 0 0";
  const std::string CROSSES = ": it crosses column 80";
  // What stands in column 81 decides. ".25" after "36" continues the item, so a warning quotes
  // both the written and the read form; a blank, tab, comma, slash or line end shows that the item
  // was complete. The repeat count "2*1" is item 8 but fills values 8 and 9, so it is still a
  // needed value. Items beyond the needed ones get no cut warning, only the surplus one or none.
  const Case cases[] = {
      {"the last value of a point line", CODE + LineTo80(EIGHT, "36", ".25\n"),
       {"f.inp, line 3: item 9, \"36.25\", is read as \"36\"" + CROSSES}},
      {"a value of a code line", "Tube\n" + LineTo80("2 0.1 3 2 0 0", "1", "5\n") + POINTS,
       {"f.inp, line 2: item 7, \"15\", is read as \"1\"" + CROSSES}},
      {"a repeat count", CODE + LineTo80("0 0 0 20 0 0 0", "2*1", "0\n"),
       {"f.inp, line 3: item 8, \"2*10\", is read as \"2*1\"" + CROSSES}},
      {"a value after a comma", CODE + LineTo80("0,0,0,20,0,0,0,0,", "3", "6\n"),
       {"f.inp, line 3: item 9, \"36\", is read as \"3\"" + CROSSES}},
      {"a long run-on, quoted as 20 characters", CODE + LineTo80(EIGHT, "1", std::string(30, '2') + "\n"),
       {"f.inp, line 3: item 9, \"12222222222222222222...\", is read as \"1\"" + CROSSES}},
      {"a line of exactly 80 columns", CODE + LineTo80(EIGHT, "36", "\n"), {}},
      {"a line of 80 columns and CR LF", CODE + LineTo80(EIGHT, "36", "\r\n"), {}},
      {"a blank in column 81", CODE + LineTo80(EIGHT, "36", " 25\n"), {}},
      {"a tab in column 81", CODE + LineTo80(EIGHT, "36", "\t25\n"), {}},
      {"a comma in column 81", CODE + LineTo80(EIGHT, "36", ",25\n"), {}},
      {"a slash in column 81", CODE + LineTo80(EIGHT, "36", "/\n"), {}},
      {"a blank in column 80", CODE + LineTo80(EIGHT + " 36", " ", "25\n"), {}},
      {"a surplus value", CODE + LineTo80(EIGHT + " 0", "9", "9\n"),
       {"f.inp, line 3: item 10, \"9\", is more than the 9 values the point line needs and is ignored (a decimal "
        "comma reads as two values)"}},
      {"a remark", CODE + LineTo80(EIGHT + " 0", "rem", "ark\n"), {}},
      {"a name line", LineTo80("Tube", "x", "yz\n") + "2 0.1 3 2 0 0 0\n" + POINTS, {}},
      {"a cut that leaves no number", CODE + LineTo80(EIGHT, "1.5e", "3\n"),
       {"f.inp, line 3: item 9, \"1.5e\", is not a number; reading stopped there, 0 components read",
        "f.inp: no complete component"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reading reading = ParseText(c.text);
    std::vector<std::string> warnings = ReadingWarnings("f.inp", reading);
    // A text without a complete component has a separate message, added last so that one expected
    // list covers both the reading warnings and the failure.
    if (reading.count == 0) warnings.push_back(NoCompleteComponentText("f.inp", reading));
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(CutValueTest, InLineOrderWithTheOtherReadingWarnings) {
  const std::string text = "A\n2 0.1 3 2 0 0 0 9\n" + LineTo80("0 0 0 20 0 0 0 0", "3", "6\n") +
                           "B\n2 0.1 3 2 0 0 0 8\n" + POINTS + "C\n" + LineTo80("2 0.1 3 2 0 0", "1", "5\n") +
                           POINTS + "D\nx\n";
  const Reading reading = ParseText(text);
  // An ASSERT, because the lines below index into the list; the same holds for the count of
  // warnings.
  ASSERT_EQ(reading.cut.size(), 2u);
  EXPECT_EQ(reading.cut[0].line, 3);
  EXPECT_EQ(reading.cut[0].read, "3");
  EXPECT_EQ(reading.cut[0].written, "36");
  const std::vector<std::string> warnings = ReadingWarnings("f.inp", reading);
  ASSERT_EQ(warnings.size(), 5u);
  const char* lines[] = {"f.inp, line 2: item 8", "f.inp, line 3: item 9", "f.inp, line 5: item 8",
                         "f.inp, line 8: item 7", "f.inp, line 11: item 1"};
  // rfind with position 0 can match only at the start, so this tests the prefix; the full texts
  // are checked in the test above.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(warnings[i].rfind(lines[i], 0), 0u) << warnings[i];
  // The values are those of the 80 columns.
  EXPECT_EQ(reading.components[0].p3.z, 3.0);
  EXPECT_EQ(reading.components[2].e, 1.0);
}

// A plate and a hole cut from it, each component of weight `w` at x.
Component PointMass(const char* group, double weight, double x, double moment = 0) {
  // Shape 1 takes rho as a weight whatever its sign, so a negative weight makes a hole without the
  // density rule coming in. P2 lies one unit beyond P1 to keep the two points from coinciding.
  Component c;
  c.name = group;
  c.group = group;
  c.code = 1;
  c.rho = weight;
  c.a = c.b = c.c = moment;
  c.p1 = {x, 0, 0};
  c.p2 = {x + 1, 0, 0};
  return c;
}

TEST(GroupCheckTest, EachGroupIsCheckedButAGroupOfHoles) {
  struct Case {
    const char* what;
    std::vector<Component> components;
    std::vector<std::string> group_warnings;
  };
  const std::string NOT_POSSIBLE = ": the totals are not physically possible: ";
  const std::string WHY = " (a hole, or a part of negative weight, larger than what it is cut from?)";
  // In group "bad" of the second row the weight is 10 - 5 = 5 and the CG lies at -50 / 5 = -10.
  // About it the moment is 10*10^2 - 5*20^2 = -1000 on two axes and 0 on the third, hence both
  // complaints. In the third row both parts sit at x = 0 and their moments add up to 1.1, so only
  // the weight of -4 is at fault. A group made up of negative weights alone is intended as such
  // and gets no warning.
  const Case cases[] = {
      {"a sound group", {PointMass("body", 10, 0), PointMass("body", 5, 10)}, {}},
      {"a hole far from a lighter part",
       {PointMass("bad", 10, 0), PointMass("bad", -5, 10), PointMass("body", 100, 0), PointMass("body", 100, 20)},
       {"group bad" + NOT_POSSIBLE +
        "a principal moment is negative; the two smaller principal moments add up to less than the largest" + WHY}},
      {"a group that weighs less than nothing beside a part",
       {PointMass("bad", 1, 0, 1), PointMass("bad", -5, 0, 0.1), PointMass("body", 100, 0, 1)},
       {"group bad" + NOT_POSSIBLE + "its weight is not positive" + WHY}},
      {"a group of holes alone", {PointMass("holes", -1, 0), PointMass("holes", -2, 10), PointMass("body", 100, 5)},
       {}},
      {"a sub-group", {PointMass("wing/left", 10, 0), PointMass("wing/left", -5, 10), PointMass("wing/right", 50, 0),
                       PointMass("wing/right", 50, 40)},
       {"group wing/left" + NOT_POSSIBLE +
        "a principal moment is negative; the two smaller principal moments add up to less than the largest" + WHY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Results r = Compute(c.components);
    std::vector<std::string> groups;
    // Warnings about the whole structure come from the same call and are left out here.
    for (const std::string& w : StructureWarnings(r))
      if (w.rfind("group ", 0) == 0) groups.push_back(w);
    EXPECT_EQ(groups, c.group_warnings);
    for (const GroupResult& g : r.groups) {
      // The flags must agree with the texts: a group has problems exactly when it is the one
      // warned about. Only the first expected warning is looked at, so a row can hold one faulty
      // group at most. The colon after the path keeps "wing" from matching "wing/left".
      const bool warned = !c.group_warnings.empty() && c.group_warnings[0].rfind("group " + g.path + ":", 0) == 0;
      EXPECT_EQ(!g.problems.Empty(), warned) << g.path;
    }
  }
}

TEST(GroupCheckTest, TheGroupsChecksRaiseNoFlagAndChangeNoResult) {
  // The first two parts form the faulty group of the table above, so the group check has a problem
  // to find while the run's exceptions are being compared.
  std::vector<Component> parts = {PointMass("bad", 10, 0), PointMass("bad", -5, 10), PointMass("body", 100, 0)};
  const Results grouped = Compute(parts);
  // Clearing the group paths leaves the same parts in the same order, so the two runs differ only
  // in the grouping and the results can be compared for exact equality.
  for (Component& c : parts) c.group.clear();
  const Results plain = Compute(parts);
  EXPECT_EQ(grouped.fp_exceptions, plain.fp_exceptions);
  EXPECT_EQ(grouped.structure.weight, plain.structure.weight);
  EXPECT_EQ(grouped.structure.principal.moments.x, plain.structure.principal.moments.x);
  // Index 0 is "bad" and index 1 is "body"; the size is asserted first because both are read
  // below.
  ASSERT_EQ(grouped.groups.size(), 2u);
  EXPECT_TRUE(grouped.groups[0].problems.Has(StructureProblem::NegativeMoment));
  EXPECT_TRUE(grouped.groups[1].problems.Empty());
}

}  // namespace
}  // namespace rigidsum
