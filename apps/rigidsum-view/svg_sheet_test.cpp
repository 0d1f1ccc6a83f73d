// The drawing as the programs that open it see it: Python's XML parser must
// accept it as plain SVG 1.1 with each component drawn in the right colour,
// and headless Chromium must render it to a picture with the outlines in it.
#include "svg_sheet.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "computed_structure.h"
#include "view_test_support.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;

const fs::path CASES = SOURCE / "e2e";
const fs::path EXAMPLES = SOURCE.parent_path().parent_path() / "examples";
const fs::path DOCS = SOURCE.parent_path().parent_path() / "docs";

// The lines check_svg.py prints for `svg`, after it accepted the file.
std::vector<std::string> CheckSvg(const fs::path& svg) {
  int status = 0;
  const std::string out = Capture(
      "python3 '" + (SOURCE / "scripts" / "check_svg.py").string() + "' '" + svg.string() + "' 2>&1", status);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes the drawing of a case's input into `dir`/out.svg.
fs::path Draw(const TempDir& dir, const std::string& name) {
  const fs::path input = CASES / name / "input.inp";
  EXPECT_EQ(RunIn(dir.path, "'" RIGIDSUM_VIEW_BINARY "' --svg out.svg '" + input.string() + "' 2> /dev/null"), 0);
  return dir.path / "out.svg";
}

TEST(SvgSheetTest, PlainSvgWithEveryComponentInItsColourInEachView) {
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  for (const char* name : {"001-small-structure", "002-not-finite", "006-unknown-shape-code"}) {
    TempDir dir(std::string("svg-") + name);
    const std::vector<std::string> lines = CheckSvg(Draw(dir, name));
    auto model = std::make_unique<ComputedStructure>();
    std::string message;
    ASSERT_EQ(LoadStructure((CASES / name / "input.inp").string(), *model, message), LOAD_OK) << message;
    std::vector<std::string> want;
    const std::vector<rigidsum::ComponentResult>& components = model->results.components;
    for (int view = 0; view < 3; ++view)
      for (std::size_t i = 0; i < components.size(); ++i)
        want.push_back("component " + std::to_string(i + 1) + " " +
                       (ComponentWarningsOf(*model, static_cast<int>(i) + 1).empty() ? OUTLINE_COLOUR
                                                                                     : WARNING_COLOUR));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("size ", 0), 0u) << lines[0];
    std::vector<std::string> groups;
    for (const std::string& line : lines)
      if (line.rfind("component ", 0) == 0) groups.push_back(line);
    EXPECT_EQ(groups, want) << name;
  }
}

// A component number on the sheet: its text and the box its glyphs fill, at
// least (digits of DejaVu Sans, Debian's sans-serif, at 10 px: 6.36 px wide,
// 7.3 px high above the baseline).
struct Label {
  std::string number;
  double x, y;
  double Right() const { return x + 6.36 * static_cast<double>(number.size()); }
  bool Overlaps(const Label& o) const { return x < o.Right() && o.x < Right() && y - 7.3 < o.y && o.y - 7.3 < y; }
};

// Two pairs of mirror-image components (wings and engines either side of
// y = 0) have their centres of gravity in one place in the side view, and
// the fuselage's lies there in the front view: every number must stay clear
// of every other in its view, and beside its own dot.
TEST(SvgSheetTest, NumbersOfMarksInOnePlaceDoNotOverlap) {
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  TempDir dir("svg-labels");
  std::ofstream(dir.path / "twin.inp") << "Fuselage\n2 0.1 3 2.5 0 0 0\n0 0 0 100 0 0 0 0 0\n"
                                          "Left wing\n10 0.05 1 12 0 0 0\n40 -3 0 40 -45 0 0 0 0\n"
                                          "Right wing\n10 0.05 1 12 0 0 0\n40 3 0 40 45 0 0 0 0\n"
                                          "Left engine\n1 30 0 0 0 0 0\n36 -20 -4 0 0 0 0 0 0\n"
                                          "Right engine\n1 30 0 0 0 0 0\n36 20 -4 0 0 0 0 0 0\n"
                                          "Nose weight\n1 5 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";
  ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_VIEW_BINARY "' --svg out.svg twin.inp"), 0);
  const std::vector<std::string> lines = CheckSvg(dir.path / "out.svg");
  constexpr int COMPONENTS = 6;
  std::vector<std::vector<Label>> views(1);
  double dot_x = 0, dot_y = 0, dot_r = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "dot") in >> dot_x >> dot_y >> dot_r;
    if (word != "label") continue;
    Label label{};
    in >> label.number >> label.x >> label.y;
    // Beside its own dot: starting right of it, within two lines and a few numbers.
    EXPECT_GE(label.x, dot_x + dot_r) << line;
    EXPECT_LT(label.x, dot_x + dot_r + 30) << line;
    EXPECT_LT(std::fabs(label.y - dot_y), 30) << line;
    if (views.back().size() == COMPONENTS) views.emplace_back();
    views.back().push_back(label);
  }
  ASSERT_EQ(views.size(), 3u);
  ASSERT_EQ(views.back().size(), static_cast<std::size_t>(COMPONENTS));
  for (std::size_t v = 0; v < views.size(); ++v)
    for (std::size_t i = 0; i < views[v].size(); ++i)
      for (std::size_t j = i + 1; j < views[v].size(); ++j)
        EXPECT_FALSE(views[v][i].Overlaps(views[v][j]))
            << "view " << v << ": " << views[v][i].number << " at (" << views[v][i].x << ", " << views[v][i].y
            << ") and " << views[v][j].number << " at (" << views[v][j].x << ", " << views[v][j].y << ")";
  // The side view (drawn second): each right-hand part's number follows its
  // left-hand twin's on the same line, "2 3".
  const std::vector<Label>& side = views[1];
  for (int left : {1, 3}) {
    EXPECT_EQ(side[left + 1].y, side[left].y) << side[left].number;
    EXPECT_GT(side[left + 1].x, side[left].Right()) << side[left].number;
  }
}

// True when headless Chromium can be run. Outside CI a machine without it
// skips the rendering checks (the README's test command must pass on a fresh
// machine); CI installs Chromium and, with CI set, a missing one fails.
bool ChromiumAvailable() {
  int status = 0;
  Capture("command -v chromium", status);
  return status == 0 || std::getenv("CI") != nullptr;
}

// Renders `svg` with headless Chromium at its own size into `png`.
void Render(const fs::path& svg, const fs::path& png, const std::string& width, const std::string& height) {
  int status = 0;
  const std::string chromium = Capture("command -v chromium", status);
  ASSERT_EQ(status, 0) << "headless Chromium is needed: apt-get install chromium";
  const TempDir profile("chromium-profile");
  std::string command = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                        "--disable-background-networking --disable-component-update --disable-sync "
                        "--hide-scrollbars --user-data-dir='" + profile.path.string() + "' ";
  if (::geteuid() == 0) command += "--no-sandbox ";  // Chromium refuses its sandbox to root
  command += "--window-size=" + width + "," + height + " --screenshot='" + png.string() + "' 'file://" +
             svg.string() + "' > '" + profile.path.string() + "/log' 2>&1";
  ASSERT_EQ(RunIn(profile.path, command), 0) << ReadFile(profile.path / "log");
  ASSERT_TRUE(fs::is_regular_file(png)) << ReadFile(profile.path / "log");
}

TEST(SvgSheetTest, ChromiumRendersTheOutlinesAndTheWarningColour) {
  if (!ChromiumAvailable()) GTEST_SKIP() << "headless Chromium is not installed (apt-get install chromium)";
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  TempDir dir("svg-render");
  const fs::path svg = Draw(dir, "002-not-finite");
  const std::vector<std::string> lines = CheckSvg(svg);
  ASSERT_FALSE(lines.empty());
  std::istringstream size(lines[0]);
  std::string word, width, height;
  size >> word >> width >> height;
  const fs::path png = dir.path / "out.png";
  Render(svg, png, width, height);

  int status = 0;
  const std::string out = Capture("python3 '" + (SOURCE / "scripts" / "png_ink.py").string() + "' '" +
                                      png.string() + "' '" + OUTLINE_COLOUR + "' '" + WARNING_COLOUR + "' 2>&1",
                                  status);
  ASSERT_EQ(status, 0) << out;
  std::istringstream in(out);
  long w = 0, h = 0, ink = 0, outline = 0, warning = 0;
  std::string colour;
  in >> word >> w >> h >> word >> ink >> word >> colour >> outline >> word >> colour >> warning;
  EXPECT_EQ(std::to_string(w), width);
  EXPECT_GT(ink, w * h / 50) << "the picture is (nearly) blank:\n" << out;
  EXPECT_GT(outline, 1000) << "the outlines are missing:\n" << out;
  EXPECT_GT(warning, 100) << "the components that are not finite are not in the warning colour:\n" << out;
}

// The picture in the documentation is the drawing of the bundled example.
TEST(SvgSheetTest, DocumentationPictureIsTheExamplesDrawing) {
  TempDir dir("svg-docs");
  ASSERT_EQ(RunIn(EXAMPLES, "'" RIGIDSUM_VIEW_BINARY "' --svg '" + (dir.path / "out.svg").string() +
                                "' aircraft.inp 2> /dev/null"),
            0);
  EXPECT_TRUE(ReadFile(dir.path / "out.svg") == ReadFile(DOCS / "rigidsum-view-example.svg"))
      << "docs/rigidsum-view-example.svg is out of date; from examples/ run\n"
         "  rigidsum-view --svg ../docs/rigidsum-view-example.svg aircraft.inp";
}

}  // namespace
}  // namespace rigidsum_view
