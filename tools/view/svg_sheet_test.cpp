// The drawing as the programs that open it see it: Python's XML parser must
// accept it as plain SVG 1.1 with each component drawn in the right colour,
// and headless Chromium must render it to a picture with the outlines in it.
#include "view/svg_sheet.h"

#include <cstdlib>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/view_model.h"
#include "view/view_test_support.h"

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
  for (const char* name : {"001-small-structure", "002-not-finite"}) {
    TempDir dir(std::string("svg-") + name);
    const std::vector<std::string> lines = CheckSvg(Draw(dir, name));
    auto model = std::make_unique<ViewModel>();
    std::string message;
    ASSERT_EQ(LoadModel((CASES / name / "input.inp").string(), *model, message), LOAD_OK) << message;
    std::vector<std::string> want;
    const std::vector<rigidsum::ComponentResult>& components = model->results.components;
    for (int view = 0; view < 3; ++view)
      for (std::size_t i = 0; i < components.size(); ++i)
        want.push_back("component " + std::to_string(i + 1) + " " +
                       (components[i].warning != rigidsum::WARN_NONE ? WARNING_COLOUR : OUTLINE_COLOUR));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("size ", 0), 0u) << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), want) << name;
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
