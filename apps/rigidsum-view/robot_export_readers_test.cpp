// The URDF and SDF files of the real rigidsum-view binary, read by the tools
// that take them: check_urdf and urdfdom's parser for URDF, libsdformat for
// SDF. The values they read back are rigidsum's SI values to the bit, the
// box and the rod come to their closed forms, libsdformat judges the mass
// matrix physically valid, and it refuses a structure whose totals no real
// body has (which urdfdom does not check: there the file says so).
#include <sdf/Error.hh>
#include <sdf/Joint.hh>
#include <sdf/Link.hh>
#include <sdf/Model.hh>
#include <sdf/Root.hh>
#include <urdf_parser/urdf_parser.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "robot_export_cases.h"
#include "test_files.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;
using rigidsum::TempDir;
namespace fs = std::filesystem;

// What a reader gives back of one link.
struct ReadBack {
  // SI units as both formats hold them: kg, m in the order x, y, z, and kg*m^2 below, with the
  // off-diagonal terms as the tensor's elements. The two From functions fill it, so that one pair
  // of checks serves both formats.
  double mass = 0, cg[3] = {0, 0, 0};
  double ixx = 0, iyy = 0, izz = 0, ixy = 0, ixz = 0, iyz = 0;
};

// check_urdf's output; `status` its exit status.
std::string CheckUrdf(const fs::path& file, int& status) {
  // The error stream is joined to the output so that a failed check prints the tool's own
  // complaint. The quotes keep a path with spaces as one argument.
  return rigidsum::Capture("'" RIGIDSUM_CHECK_URDF "' '" + file.string() + "' 2>&1", status);
}

// Copies the parsed numbers as they stand, with no unit or sign change, since a conversion here
// could cost the last bit that ExpectExact compares. The origin's rotation is not carried over:
// the terms are comparable because the writer gives rpy 0 0 0.
ReadBack FromUrdf(const urdf::Inertial& in) {
  ReadBack r;
  r.mass = in.mass;
  r.cg[0] = in.origin.position.x, r.cg[1] = in.origin.position.y, r.cg[2] = in.origin.position.z;
  r.ixx = in.ixx, r.iyy = in.iyy, r.izz = in.izz, r.ixy = in.ixy, r.ixz = in.ixz, r.iyz = in.iyz;
  return r;
}

// MassMatrix() holds the moments in the inertial frame, not turned into the link's. The two agree
// here because the writer's pose has no rotation; with a turned pose these terms could not be
// compared with the structure's axes.
ReadBack FromSdf(const ignition::math::Inertiald& in) {
  ReadBack r;
  const ignition::math::MassMatrix3d& m = in.MassMatrix();
  r.mass = m.Mass();
  r.cg[0] = in.Pose().Pos().X(), r.cg[1] = in.Pose().Pos().Y(), r.cg[2] = in.Pose().Pos().Z();
  r.ixx = m.Ixx(), r.iyy = m.Iyy(), r.izz = m.Izz(), r.ixy = m.Ixy(), r.ixz = m.Ixz(), r.iyz = m.Iyz();
  return r;
}

// Plain equality, not a tolerance, is possible because the writers print the shortest text that
// reads back as the same double. It also needs SiOfStructure to round exactly as the exporter
// does: the same conversions done in another order may differ in the last bit.
void ExpectExact(const ReadBack& r, const SiValues& s, const std::string& what) {
  EXPECT_EQ(r.mass, s.mass) << what;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(r.cg[k], s.cg[k]) << what << ": CG " << k;
  EXPECT_EQ(r.ixx, s.ixx) << what;
  EXPECT_EQ(r.iyy, s.iyy) << what;
  EXPECT_EQ(r.izz, s.izz) << what;
  EXPECT_EQ(r.ixy, s.ixy) << what;
  EXPECT_EQ(r.ixz, s.ixz) << what;
  EXPECT_EQ(r.iyz, s.iyz) << what;
}

// Against the closed form, to the shapes' own accuracy (the box takes 1/12
// as 0.083333); a product of the wrong sign misses by twice its size.
void ExpectClosedForm(const ReadBack& r, const ClosedForm& c, const std::string& what) {
  const double largest = KgM2OfLbIn2(std::max({c.ixx, c.iyy, c.izz}));
  // One tolerance for all six terms, scaled by the largest moment, because a product may be zero
  // and would leave no room relative to itself. For the box the largest is 116 lb*in^2, about
  // 0.0339 kg*m^2, so near is about 3.4e-7. Taking 1/12 as 0.083333 is off by 4 parts in a
  // million, inside the 10 allowed, while a wrong sign on ixy = -40.32 misses by about 0.0236.
  const double near = 1e-5 * largest;
  // Mass and CG do not depend on the rounded 1/12, so they get a far tighter bound that leaves
  // room only for floating-point rounding.
  EXPECT_NEAR(r.mass, c.weight * TEST_KG_PER_LB, 1e-12) << what;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.cg[k], c.cg[k] * TEST_M_PER_IN, 1e-12) << what << ": CG " << k;
  EXPECT_NEAR(r.ixx, KgM2OfLbIn2(c.ixx), near) << what;
  EXPECT_NEAR(r.iyy, KgM2OfLbIn2(c.iyy), near) << what;
  EXPECT_NEAR(r.izz, KgM2OfLbIn2(c.izz), near) << what;
  EXPECT_NEAR(r.ixy, KgM2OfLbIn2(c.ixy), near) << what;
  EXPECT_NEAR(r.ixz, KgM2OfLbIn2(c.ixz), near) << what;
  EXPECT_NEAR(r.iyz, KgM2OfLbIn2(c.iyz), near) << what;
}

// Runs the binary on `input_text` (as `input_name`) in `dir` with `args`
// before the input; returns its status, its error stream in `err`.
int RunView(const TempDir& dir, const std::string& input_name, const std::string& input_text,
            const std::string& args, std::string& err) {
  // The stream is a temporary, closed at the end of this statement, so the input is complete on
  // disk before the binary starts.
  std::ofstream(dir.path / input_name, std::ios::binary) << input_text;
  // Running inside dir lets args name the output files without a folder, and the tests then find
  // them under dir.path. The timeout turns a hang into a failing status.
  const int status = rigidsum::RunIn(dir.path, "timeout 60 '" RIGIDSUM_VIEW_BINARY "' " + args + " '" +
                                                   input_name + "' 2> view.err");
  // Read whatever the status is, so that the caller can print the message of a failed run.
  err = rigidsum::ReadFile(dir.path / "view.err");
  return status;
}

struct Case {
  std::string what, input_name, text;
  // Not owned: it points at a ClosedForm that must outlive the case.
  const ClosedForm* closed;  // nullptr: none known
};

// Each input goes through the binary once, writing both files, and the expected values are
// computed in this process from the same text. The files are then parsed by their own libraries
// and compared.
TEST(RobotExportReaders, EachFileReadsBackToTheBitAndItsMassMatrixIsValid) {
  // These must stay alive as long as the cases, which keep pointers to them.
  const ClosedForm box = TiltedBox(), rod = TiltedRod();
  const std::vector<Case> cases = {
      {box.what, "box.inp", box.input, &box},
      {rod.what, "rod.inp", rod.input, &rod},
      {"the aircraft example", "aircraft.inp",
       rigidsum::ReadFile(fs::path(RIGIDSUM_SOURCE_DIR) / "examples" / "aircraft.inp"), nullptr},
      {"a small structure of five shapes", "small.inp",
       rigidsum::ReadFile(fs::path(RIGIDSUM_VIEW_SOURCE_DIR) / "e2e" / "001-small-structure" / "input.inp"), nullptr},
  };
  for (const Case& c : cases) {
    TempDir dir("readers");
    std::string err;
    // An assertion, since without the files nothing below has a meaning; it ends the whole test,
    // so the cases after it do not run.
    ASSERT_EQ(RunView(dir, c.input_name, c.text, "--urdf s.urdf --sdf s.sdf", err), 0) << c.what << ": " << err;
    // An input added to the list must therefore run without a warning.
    EXPECT_EQ(err, "") << c.what;
    const SiValues si = SiOfStructure(ModelOfText(c.text, c.input_name));

    int status = 0;
    const std::string checked = CheckUrdf(dir.path / "s.urdf", status);
    EXPECT_EQ(status, 0) << c.what << ": " << checked;
    EXPECT_NE(checked.find("Successfully Parsed XML"), std::string::npos) << c.what << ": " << checked;
    // Parsed a second time through the library because check_urdf reports the link tree but not
    // the inertia values.
    const urdf::ModelInterfaceSharedPtr robot = urdf::parseURDFFile((dir.path / "s.urdf").string());
    ASSERT_TRUE(robot) << c.what;
    // The stem is the expected name only because these file names hold nothing that ExportName
    // would replace: "box.inp" gives "box".
    EXPECT_EQ(robot->getName(), fs::path(c.input_name).stem().string()) << c.what;
    const urdf::LinkConstSharedPtr link = robot->getLink("structure");
    ASSERT_TRUE(link && link->inertial) << c.what;
    ExpectExact(FromUrdf(*link->inertial), si, c.what + ", URDF");
    if (c.closed != nullptr) ExpectClosedForm(FromUrdf(*link->inertial), *c.closed, c.what + ", URDF");

    sdf::Root root;
    const sdf::Errors errors = root.Load((dir.path / "s.sdf").string());
    EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors.front().Message());
    ASSERT_NE(root.Model(), nullptr) << c.what;
    EXPECT_EQ(root.Model()->Name(), fs::path(c.input_name).stem().string()) << c.what;
    ASSERT_EQ(root.Model()->LinkCount(), 1u) << c.what;
    // A reference into root, so root has to stay in scope and must not be loaded again while it is
    // used.
    const ignition::math::Inertiald& inertial = root.Model()->LinkByIndex(0)->Inertial();
    ExpectExact(FromSdf(inertial), si, c.what + ", SDF");
    if (c.closed != nullptr) ExpectClosedForm(FromSdf(inertial), *c.closed, c.what + ", SDF");
    EXPECT_TRUE(inertial.MassMatrix().IsValid()) << c.what;
    EXPECT_TRUE(inertial.MassMatrix().IsPositive()) << c.what;
    // No principal moment may exceed the sum of the other two. The box has 20, 104 and 116
    // lb*in^2, and 20 + 104 = 124 is enough for 116.
    EXPECT_TRUE(ignition::math::MassMatrix3d::ValidMoments(inertial.MassMatrix().PrincipalMoments())) << c.what;
  }
}

TEST(RobotExportReaders, TotalsNoBodyHasAreWrittenWithTheWarningAndSdformatRefusesThem) {
  // A hole larger than the plate it is cut from.
  const std::string text =
      "Plate\n10 0.1 1 10 0 0 0\n0 0 0 10 0 0 0 0 0\n"
      "Hole, larger than the plate\n10 -0.1 1 12 0 0 0\n-1 0 0 11 0 0 0 0 0\n";
  TempDir dir("impossible");
  std::string err;
  // Status 0 is part of what is tested: impossible totals are a warning, and all three files are
  // still written.
  ASSERT_EQ(RunView(dir, "hole.inp", text, "--urdf s.urdf --sdf s.sdf --jsbsim s.xml", err), 0) << err;
  const std::string warning =
      "the totals are not physically possible: the system weight is not positive; a principal moment is negative; "
      "the two smaller principal moments add up to less than the largest (a hole, or a part of negative weight, "
      "larger than what it is cut from?)";
  // Compared as a whole, so one more warning, or another order of the three problems, fails here.
  EXPECT_EQ(err, "rigidsum-view: warning: " + warning + "\n");
  // The text can be looked for unchanged because it holds no "--", which the writers would have to
  // break up inside an XML comment.
  for (const char* file : {"s.urdf", "s.sdf", "s.xml"})
    EXPECT_NE(rigidsum::ReadFile(dir.path / file).find("<!-- warning: " + warning + " -->\n"), std::string::npos)
        << file;

  int status = 0;
  const std::string checked = CheckUrdf(dir.path / "s.urdf", status);
  EXPECT_EQ(status, 0) << checked;
  const urdf::ModelInterfaceSharedPtr robot = urdf::parseURDFFile((dir.path / "s.urdf").string());
  ASSERT_TRUE(robot);
  ASSERT_TRUE(robot->getLink("structure") && robot->getLink("structure")->inertial);
  // The negative mass comes through as it is, neither clamped to zero nor dropped.
  EXPECT_LT(robot->getLink("structure")->inertial->mass, 0);

  sdf::Root root;
  const sdf::Errors errors = root.Load((dir.path / "s.sdf").string());
  // Searched by code among all the errors, because a load may report several and their order and
  // wording are libsdformat's own.
  const bool refused = std::any_of(errors.begin(), errors.end(), [](const sdf::Error& e) {
    return e.Code() == sdf::ErrorCode::LINK_INERTIA_INVALID;
  });
  EXPECT_TRUE(refused) << errors.size() << " errors";
}

// Calls the writers directly with a list put together by hand, so two unrelated structures can
// stand as parts of one robot. The parts, si and names below share one order: the box first, then
// the rod.
TEST(RobotExportReaders, EachPartOfAListIsALinkFixedToTheOthers) {
  const ComputedStructure box = ModelOfText(TiltedBox().input), rod = ModelOfText(TiltedRod().input);
  std::vector<ExportPart> parts = StructureParts(box);
  parts.push_back(StructureParts(rod).front());
  parts[0].name = "Box";
  parts[1].name = "Box";  // the same name twice: the second link gets its place added
  const ExportSource source{"two.inp", {}};
  TempDir dir("parts");
  std::ofstream(dir.path / "two.urdf") << UrdfExport(source, parts);
  std::ofstream(dir.path / "two.sdf") << SdfExport(source, parts);
  const SiValues si[2] = {SiOfStructure(box), SiOfStructure(rod)};
  // The suffix is the part's place in the list counted from 1, so the second "Box" becomes
  // "Box_2".
  const char* names[2] = {"Box", "Box_2"};

  int status = 0;
  const std::string checked = CheckUrdf(dir.path / "two.urdf", status);
  EXPECT_EQ(status, 0) << checked;
  EXPECT_NE(checked.find("root Link: base has 2 child(ren)"), std::string::npos) << checked;
  const urdf::ModelInterfaceSharedPtr robot = urdf::parseURDFFile((dir.path / "two.urdf").string());
  ASSERT_TRUE(robot);
  // The root is the added base link, which must carry no mass, or the robot would weigh more than
  // its parts.
  EXPECT_FALSE(robot->getRoot()->inertial);
  for (int k = 0; k < 2; ++k) {
    const urdf::LinkConstSharedPtr link = robot->getLink(names[k]);
    ASSERT_TRUE(link && link->inertial) << names[k];
    // Each link is compared with its own structure's values unshifted, which holds because the
    // link frames coincide with the structure's axes.
    ExpectExact(FromUrdf(*link->inertial), si[k], names[k]);
    const urdf::JointConstSharedPtr joint = robot->getJoint(std::string("base_to_") + names[k]);
    ASSERT_TRUE(joint) << names[k];
    EXPECT_EQ(joint->type, urdf::Joint::FIXED);
    EXPECT_EQ(joint->parent_link_name, "base");
  }

  sdf::Root root;
  const sdf::Errors errors = root.Load((dir.path / "two.sdf").string());
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().Message());
  ASSERT_NE(root.Model(), nullptr);
  ASSERT_EQ(root.Model()->LinkCount(), 2u);
  // One joint for two links, where the URDF needs two: the first part takes the place of the base
  // and is the parent of the other.
  ASSERT_EQ(root.Model()->JointCount(), 1u);
  EXPECT_EQ(root.Model()->JointByIndex(0)->Type(), sdf::JointType::FIXED);
  EXPECT_EQ(root.Model()->JointByIndex(0)->ParentLinkName(), "Box");
  EXPECT_EQ(root.Model()->JointByIndex(0)->ChildLinkName(), "Box_2");
  for (int k = 0; k < 2; ++k) {
    const sdf::Link* link = root.Model()->LinkByName(names[k]);
    ASSERT_NE(link, nullptr) << names[k];
    ExpectExact(FromSdf(link->Inertial()), si[k], names[k]);
    EXPECT_TRUE(link->Inertial().MassMatrix().IsValid()) << names[k];
  }
}

// The URDF and SDF files the end-to-end cases expect, read by the same
// tools: each URDF file passes check_urdf, each SDF file loads with a valid
// mass matrix unless it carries the warning of impossible totals, and then
// libsdformat refuses it.
TEST(RobotExportReaders, EveryExpectedFileOfTheEndToEndCasesIsRead) {
  // Counted so that the test cannot pass by finding no files, for instance after the cases are
  // moved or renamed.
  int urdf_files = 0, sdf_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(RIGIDSUM_VIEW_SOURCE_DIR) / "e2e")) {
    const fs::path& file = entry.path();
    if (file.extension() == ".urdf") {
      ++urdf_files;
      int status = 0;
      const std::string checked = CheckUrdf(file, status);
      EXPECT_EQ(status, 0) << file << ": " << checked;
      EXPECT_TRUE(urdf::parseURDFFile(file.string())) << file;
    } else if (file.extension() == ".sdf") {
      ++sdf_files;
      // Only the fixed start of the warning is matched, as the problems listed after it differ
      // from case to case.
      const bool impossible =
          rigidsum::ReadFile(file).find("<!-- warning: the totals are not physically possible") != std::string::npos;
      sdf::Root root;
      const sdf::Errors errors = root.Load(file.string());
      const bool refused = std::any_of(errors.begin(), errors.end(), [](const sdf::Error& e) {
        return e.Code() == sdf::ErrorCode::LINK_INERTIA_INVALID;
      });
      // Checks both directions: a refused file without the warning fails, and so does a file with
      // the warning that libsdformat accepts.
      EXPECT_EQ(refused, impossible) << file;
      // A refused file has errors by design, so the checks for a clean load and valid links do not
      // apply to it.
      if (impossible) continue;
      EXPECT_TRUE(errors.empty()) << file << ": " << (errors.empty() ? "" : errors.front().Message());
      ASSERT_TRUE(root.Model() != nullptr && root.Model()->LinkCount() >= 1u) << file;
      for (std::uint64_t k = 0; k < root.Model()->LinkCount(); ++k)
        EXPECT_TRUE(root.Model()->LinkByIndex(k)->Inertial().MassMatrix().IsValid()) << file << ": link " << k;
    }
  }
  EXPECT_GE(urdf_files, 2);
  EXPECT_GE(sdf_files, 2);
}

}  // namespace
}  // namespace rigidsum_view
