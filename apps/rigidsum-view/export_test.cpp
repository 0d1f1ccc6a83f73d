// The export against rigidsum itself: the real rigidsum binary writes its
// report for a structure, the real rigidsum-view binary exports the same
// structure, Python's json and csv modules read the export, and every number
// must print as the report prints it and read back as the very double of
// the computation (null or an empty field where that is not finite).
#include "export.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_out.h"
#include "view_test_support.h"
#include "view_warnings.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;
using rigidsum::Component;
using rigidsum::ComponentResult;

// The report's lines, and the numbers on them by their label.
struct Report {
  std::vector<std::string> lines;

  explicit Report(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // A carriage return left by a CRLF line end would count as a column in the length tests here
      // and in the eigenvector checks, so it is dropped.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  // The `width`-column fields after the label of the n-th line (0-based)
  // that starts with `label`.
  std::vector<std::string> Fields(const std::string& label, int n = 0, int width = 13) const {
    for (const std::string& line : lines) {
      // The label test comes first and short-circuits, so n counts down only on lines that carry
      // the label. With n = 1 the first match is skipped and the second is read.
      if (line.compare(0, label.size(), label) != 0 || n-- > 0) continue;
      std::vector<std::string> fields;
      // Only fields of full width are taken, so a shorter tail is ignored. After an 18-character
      // label, three 13-column fields start at 18, 31 and 44, and the line must reach column 57 to
      // give all three.
      for (std::size_t at = label.size(); at + width <= line.size(); at += width)
        fields.push_back(line.substr(at, width));
      return fields;
    }
    // A missing label is recorded as a failure without ending the test here. The empty result then
    // trips the caller's ASSERT on the field counts, before anything like w[0] is indexed.
    ADD_FAILURE() << "no line " << n << " labelled [" << label << "]";
    return {};
  }
};

// The report's scientific field: six significant digits right-justified in
// `width` columns, the exponent after E when it has two digits and with no
// letter when it has three ("1.00000E+01", "1.00000-300"); NaN, Infinity
// and -Infinity as words.
std::string Scientific(double value, int width) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Infinity" : "Infinity";
  } else {
    char digits[32];
    // Precision 5 gives one digit before the point and five after it, and to_chars writes at least
    // two exponent digits: 10 becomes "1.00000e+01".
    text.assign(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 5).ptr);
    const std::size_t e = text.find('e');
    // Counted from the 'e', a two-digit exponent is four characters ("e+01") and a three-digit one
    // is five ("e-300"). In the longer case the letter is erased, which gives "1.00000-300".
    if (text.size() - e == 4) {
      text[e] = 'E';
    } else {
      text.erase(e, 1);
    }
  }
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the field.
  // Such text is returned unpadded and then fails the comparison. For width 13, the 11 characters
  // of "1.00000E+01" get two leading blanks.
  return std::string(static_cast<std::size_t>(width) - std::min(text.size(), static_cast<std::size_t>(width)), ' ') +
         text;
}

// For failure messages: the hexadecimal form shows the exact bits, and 17 significant digits are
// enough to tell two different finite doubles apart in decimal.
std::string Shown(double v) {
  std::ostringstream s;
  s << std::hexfloat << v << " (" << std::setprecision(17) << std::defaultfloat << v << ")";
  return s.str();
}

// One exported number: the report's text `field` (its layout's width) and
// the computation's `value`, against the JSON text and the CSV field.
void ExpectNumber(const std::string& what, double value, const std::string& field, const std::string* json,
                  const std::string* csv) {
  // This ties the in-process value to what the rigidsum binary printed, at six digits. The width
  // comes from the field itself, so the same check serves 13- and 15-column fields.
  EXPECT_EQ(Scientific(value, static_cast<int>(field.size())), field) << what << ": the report";
  for (const std::string* text : {json, csv}) {
    // A null pointer means there is nothing to compare: either Find has already recorded the
    // missing key, or the CSV has no such column, as for the axes.
    if (text == nullptr) continue;
    const char* kind = text == json ? "JSON" : "CSV";
    if (!std::isfinite(value)) {
      EXPECT_EQ(*text, text == json ? "null" : "") << what << " in " << kind << " is not finite";
      continue;
    }
    char* end = nullptr;
    const double read = std::strtod(text->c_str(), &end);
    // strtod stops at the first character it can't use, so the end must be the terminator.
    // Otherwise "1.5x" would pass as 1.5, and an empty text as 0.
    EXPECT_TRUE(!text->empty() && *end == '\0') << what << " in " << kind << ": [" << *text << "]";
    // Comparing bits is stricter than ==, which would accept 0.0 for -0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value))
        << what << " in " << kind << ": read " << Shown(read) << ", computed " << Shown(value);
  }
}

// Returns a pointer into the map, valid while the map lives. A missing key is a recorded failure
// and a nullptr, which ExpectNumber skips, so the remaining values are still checked.
const std::string* Find(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto it = values.find(key);
  EXPECT_TRUE(it != values.end()) << "no " << key;
  return it == values.end() ? nullptr : &it->second;
}

// The flattened JSON keeps strings as JSON text, quotes included, so expected strings go through
// the exporter's own escaping before they are compared. CSV fields are compared without it.
std::string Quoted(const std::string& text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// The parameter is the path of an input file, relative to the directory two levels above SOURCE.
class ExportTest : public ::testing::TestWithParam<const char*> {};

// The same input is computed three times: by rigidsum for the report, by rigidsum-view for the
// exports, and in this process by LoadStructure. The last supplies the expected doubles, since the
// report has too few digits to prove the bits.
TEST_P(ExportTest, NumbersAreTheReportsToAllItsDigitsAndTheComputationsToTheBit) {
  ASSERT_TRUE(HavePython()) << NO_PYTHON;
  const fs::path input = SOURCE.parent_path().parent_path() / GetParam();
  TempDir dir("export-" + fs::path(GetParam()).parent_path().filename().string());
  // Typed at the prompt, a name is cut at 80 characters: the input is
  // copied beside the files, for a source tree in a long path.
  fs::copy_file(input, dir.path / "input.inp");
  // rigidsum takes the file name from standard input and leaves rigidsum.out in its working
  // directory, so it has to run inside the temporary directory.
  ASSERT_EQ(RunIn(dir.path, "echo input.inp | '" RIGIDSUM_BINARY "' > /dev/null 2>&1"), 0);
  ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_VIEW_BINARY "' --json out.json --csv out.csv '" + input.string() +
                                "' 2> /dev/null"),
            0);
  const Report report(ReadFile(dir.path / "rigidsum.out"));
  const auto json = FlattenExport(dir.path / "out.json");
  const auto csv = FlattenExport(dir.path / "out.csv");
  auto model = std::make_unique<ComputedStructure>();
  std::string message;
  ASSERT_EQ(LoadStructure(input.string(), *model, message), LOAD_OK) << message;
  const int ncomp = static_cast<int>(model->results.components.size());
  // Results and inputs are indexed in parallel below, so their sizes must agree first.
  ASSERT_EQ(ncomp, static_cast<int>(model->reading.components.size()));

  for (int i = 1; i <= ncomp; ++i) {
    const Component& in = model->reading.components[i - 1];
    const ComponentResult& cp = model->results.components[i - 1];
    // JSON array indices start at 0 and CSV rows at 1: the first component is "components.0." in
    // one and "csv.1." in the other.
    const std::string j = "components." + std::to_string(i - 1) + ".", c = "csv." + std::to_string(i) + ".";
    const auto w = report.Fields("Weight, lbs.      ", i - 1);
    const auto m = report.Fields("IxxCO,IyyCO,IzzCO=", i - 1);
    const auto g = report.Fields("xcg,ycg,zcg=      ", i - 1);
    const auto p = report.Fields("IxyCO,IyzCO,IxzCO=", i - 1);
    // ASSERT rather than EXPECT, because the table below indexes these vectors without further
    // checks.
    ASSERT_TRUE(w.size() == 1 && m.size() == 3 && g.size() == 3 && p.size() == 3) << "component " << i;
    struct Value {
      const char* name;
      const char* column;
      double value;
      std::string field;
    };
    // The pairing of names, columns and values is spelled out here instead of taken from
    // export_values, so a swapped entry there shows up as a mismatch.
    const Value values[] = {
        {"weight", "weight [lb]", cp.weight, w[0]},            {"xcg", "xcg [in]", cp.cg.x, g[0]},
        {"ycg", "ycg [in]", cp.cg.y, g[1]},                    {"zcg", "zcg [in]", cp.cg.z, g[2]},
        {"IxxCO", "IxxCO [slug*ft^2]", cp.inertia.xx, m[0]},   {"IyyCO", "IyyCO [slug*ft^2]", cp.inertia.yy, m[1]},
        {"IzzCO", "IzzCO [slug*ft^2]", cp.inertia.zz, m[2]},   {"IxyCO", "IxyCO [slug*ft^2]", cp.inertia.xy, p[0]},
        {"IyzCO", "IyzCO [slug*ft^2]", cp.inertia.yz, p[1]},   {"IxzCO", "IxzCO [slug*ft^2]", cp.inertia.xz, p[2]},
    };
    for (const Value& v : values)
      ExpectNumber("component " + std::to_string(i) + " " + v.name, v.value, v.field, Find(json, j + v.name),
                   Find(csv, c + v.column));
    EXPECT_EQ(json.at(j + "number"), std::to_string(i));
    EXPECT_EQ(json.at(j + "code"), std::to_string(in.code));
    EXPECT_EQ(json.at(j + "name"), Quoted(CleanText(in.name)));
    EXPECT_EQ(json.at(j + "shape"), Quoted(rigidsum::ShapeName(in.code)));
    EXPECT_EQ(csv.at(c + "name"), CleanText(in.name));
    // The CSV has one warning column, so a component's several warnings are expected in one field,
    // joined with "; ".
    std::string warning;
    for (const std::string& w : ComponentWarningsOf(*model, i)) warning += (warning.empty() ? "" : "; ") + w;
    EXPECT_EQ(csv.at(c + "warning"), CleanText(warning));
    for (const char* column : {"Ixx0 [slug*ft^2]", "principal moment 1 [slug*ft^2]"})
      EXPECT_EQ(csv.at(c + column), "") << "component " << i << ": " << column << " is the system's";
  }

  const rigidsum::StructureResult& s = model->results.structure;
  const rigidsum::Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  const rigidsum::PrincipalAxes& principal = s.principal;
  const int ierr = principal.status == rigidsum::SolverStatus::IterationLimit ? principal.unconverged : 0;
  const double moments[3] = {principal.moments.x, principal.moments.y, principal.moments.z};
  // The system row follows the last component: with five components it is "csv.6.".
  const std::string row = "csv." + std::to_string(ncomp + 1) + ".";
  EXPECT_EQ(csv.at(row + "number"), "system");
  const auto wt = report.Fields(" System weight   ");
  const auto i0 = report.Fields(" Ixx0,Iyy0,Izz0  ");
  const auto cg = report.Fields(" xbap,ybar,zbar  ");
  const auto ii = report.Fields(" Ixx,Iyy,Izz ");
  const auto ip = report.Fields(" Ixy,Ixz,Iyz ");
  ASSERT_TRUE(wt.size() == 1 && i0.size() == 3 && cg.size() == 3 && ii.size() == 3 && ip.size() == 3);
  struct SystemValue {
    const char* name;
    const char* column;  // nullptr: JSON only
    double value;
    std::string field;
  };
  // The tensor about the CG shares the components' CO columns. The report lists the system's
  // products as xy, xz, yz but a component's as xy, yz, xz, so ip[1] belongs to IxzCO and ip[2] to
  // IyzCO.
  const SystemValue system[] = {
      {"weight", "weight [lb]", s.weight, wt[0]},  {"xbar", "xcg [in]", s.cg.x, cg[0]},
      {"ybar", "ycg [in]", s.cg.y, cg[1]},         {"zbar", "zcg [in]", s.cg.z, cg[2]},
      {"Ixx0", "Ixx0 [slug*ft^2]", I0.xx, i0[0]},  {"Iyy0", "Iyy0 [slug*ft^2]", I0.yy, i0[1]},
      {"Izz0", "Izz0 [slug*ft^2]", I0.zz, i0[2]},  {"Ixx", "IxxCO [slug*ft^2]", I.xx, ii[0]},
      {"Iyy", "IyyCO [slug*ft^2]", I.yy, ii[1]},   {"Izz", "IzzCO [slug*ft^2]", I.zz, ii[2]},
      {"Ixy", "IxyCO [slug*ft^2]", I.xy, ip[0]},   {"Ixz", "IxzCO [slug*ft^2]", I.xz, ip[1]},
      {"Iyz", "IyzCO [slug*ft^2]", I.yz, ip[2]},
  };
  for (const SystemValue& v : system)
    ExpectNumber(std::string("system ") + v.name, v.value, v.field, Find(json, std::string("system.") + v.name),
                 v.column != nullptr ? Find(csv, row + v.column) : nullptr);

  EXPECT_EQ(json.at("system.ierr"), std::to_string(ierr));
  // With a nonzero ierr there are no principal values to compare, and the loop doesn't run at all.
  for (int k = 0; k < 3 && ierr == 0; ++k) {
    const std::string at = "system.principal." + std::to_string(k) + ".";
    std::string eigenvalue, eigenvector;
    for (const std::string& line : report.lines) {
      // The label takes 13 characters, the axis number the next three, and the values start at
      // column 16. The prefix test runs first, so stoi sees only lines of this kind.
      if (line.rfind(" eigenvalue  ", 0) == 0 && std::stoi(line.substr(13, 3)) == k + 1) eigenvalue = line;
      if (line.rfind(" eigenvector ", 0) == 0 && std::stoi(line.substr(13, 3)) == k + 1) eigenvector = line;
    }
    // One 15-column value ends at 16 + 15 = 31, and three end at 16 + 45 = 61. A line that was not
    // found is empty and fails here, before substr.
    ASSERT_TRUE(eigenvalue.size() >= 31 && eigenvector.size() >= 61) << "principal axis " << k + 1;
    ExpectNumber("moment " + std::to_string(k + 1), moments[k], eigenvalue.substr(16, 15),
                 Find(json, at + "moment"),
                 Find(csv, row + "principal moment " + std::to_string(k + 1) + " [slug*ft^2]"));
    // Axis k is column k of the matrix, while the report writes its three elements along one line,
    // at columns 16, 31 and 46.
    for (int row_index = 0; row_index < 3; ++row_index)
      ExpectNumber("axis " + std::to_string(k + 1) + "." + std::to_string(row_index),
                   rigidsum::At(principal.axes, row_index, k),
                   eigenvector.substr(16 + 15 * row_index, 15), Find(json, at + "axis." + std::to_string(row_index)),
                   nullptr);
  }

  const std::vector<std::string> warnings = RunWarnings(*model);
  for (std::size_t k = 0; k < warnings.size(); ++k)
    EXPECT_EQ(json.at("warnings." + std::to_string(k)), Quoted(CleanText(warnings[k])));
  // The loop proves that each expected warning is there and in order; the absence of the next
  // index proves that there are no others.
  EXPECT_EQ(json.count("warnings." + std::to_string(warnings.size())), 0u) << "one warning too many";
  EXPECT_EQ(json.at("read.components"), std::to_string(ncomp));
  // Each component takes three input lines, so five components must give 15.
  EXPECT_EQ(json.at("read.lines"), std::to_string(3 * ncomp));
  EXPECT_EQ(json.at("read.stop"), "null");
  EXPECT_EQ(json.count("read.surplus.0"), 0u);
  EXPECT_EQ(json.at("units.inertia"), "\"slug*ft^2\"");
  EXPECT_EQ(json.count("tensor"), 1u);
}

// A structure of five shapes turned every way, one whose components and
// system are not finite, and the bundled example with every shape.
INSTANTIATE_TEST_SUITE_P(Structures, ExportTest,
                         ::testing::Values("apps/rigidsum-view/e2e/001-small-structure/input.inp",
                                           "apps/rigidsum-view/e2e/002-not-finite/input.inp",
                                           "examples/aircraft.inp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "001-small-structure" becomes
                           // "001_small_structure", and the file in examples is named by its stem,
                           // "aircraft".
                           std::string name = fs::path(info.param).parent_path().filename().string();
                           if (name == "examples") name = fs::path(info.param).stem().string();
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The results are filled in by hand, so the failure needs no input on which the solver really
// gives up.
TEST(ExportWarningsTest, SolverFailureAndNonFiniteSystemValuesAreNamed) {
  auto model = std::make_unique<ComputedStructure>();
  model->reading.count = 1;  // not an empty file: no "no complete component"
  rigidsum::StructureResult& s = model->results.structure;
  s.weight = 0;
  s.cg.x = NAN;
  // Both mirrored elements are set to keep the tensor symmetric; the warning still names Iyz just
  // once.
  s.inertia_cg.yz = s.inertia_cg.zy = INFINITY;
  s.principal.status = rigidsum::SolverStatus::IterationLimit;
  s.principal.unconverged = 2;
  const std::vector<std::string> want = {
      "system: not finite: xbar, Iyz",
      "system: the eigen solver stopped at ierr=2: no principal moments or axes"};
  EXPECT_EQ(RunWarnings(*model), want);
  const std::string json = JsonExport(*model);
  EXPECT_NE(json.find("\"principal\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"xbar\": null"), std::string::npos) << json;
  // The moments of a failed solver are no numbers, though the array holds zeros.
  const std::string csv = CsvExport(*model);
  // The search starts before the final LF, so it finds the one that ends the previous row, and the
  // text after it is the system row. There the warnings lose their "system: " prefix, and the
  // field is quoted because it contains a comma.
  EXPECT_EQ(csv.substr(csv.rfind('\n', csv.size() - 2) + 1),
            "system,,,,0,,0,0,0,0,0,0,,0,\"not finite: xbar, Iyz; the eigen solver stopped at ierr=2: "
            "no principal moments or axes\",0,0,0,,,\n");
}

// A read that fails part way (no file on disk does that on demand): the
// warning and the "read" object name the line and the system's reason.
TEST(ExportWarningsTest, FailedReadIsNamedWithItsLineAndReason) {
  auto model = std::make_unique<ComputedStructure>();
  model->input_name = "in.inp";
  model->reading.count = 2;
  model->reading.line_count = 6;
  model->reading.stop.reason = rigidsum::StopReason::ReadError;
  model->reading.stop.line = 7;
  model->reading.stop.error = std::error_code(EIO, std::system_category());
  // The component list is empty although the count says 2, so further warnings may follow; only
  // the first is checked.
  model->results = rigidsum::Compute(model->reading.components);
  const std::vector<std::string> warnings = RunWarnings(*model);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0],
            "in.inp, line 7: cannot be read: Input/output error; reading stopped there, 2 components read");
  const std::string json = JsonExport(*model);
  EXPECT_NE(json.find("\"stop\": {\"line\": 7, \"item\": null, \"text\": null, \"reason\": \"read-error\", "
                      "\"values\": null, \"needed\": null, \"past_column_80\": false, "
                      "\"error\": \"Input/output error\"}"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace rigidsum_view
