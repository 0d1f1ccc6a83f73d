// Tests of PrincipalRotation on every bundled example and end-to-end input:
// R is orthonormal with det +1, rebuilds the inertia tensor about the CG from
// the principal moments, keeps the solver's first two axes to the bit and its
// third up to sign; a solver that did not converge gives no rotation.
#include "rigidsum/principal_rotation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rigidsum/rigidsum.h"
#include "test_bits.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace rigidsum {
namespace {

std::vector<fs::path> Inputs() {
  const fs::path source = RIGIDSUM_SOURCE_DIR;
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(source / "examples"))
    if (entry.path().extension() == ".inp") paths.push_back(entry.path());
  for (const std::string& name : CaseFolders(source / "tests" / "e2e"))
    if (fs::is_regular_file(source / "tests" / "e2e" / name / "input.inp"))
      paths.push_back(source / "tests" / "e2e" / name / "input.inp");
  std::sort(paths.begin(), paths.end());
  return paths;
}

double Det(const Mat3& m) {
  return m.xx * (m.yy * m.zz - m.yz * m.zy) - m.xy * (m.yx * m.zz - m.yz * m.zx) +
         m.xz * (m.yx * m.zy - m.yy * m.zx);
}

// The checks on one structure's results; whether the solver's set was a reflection.
bool CheckRotation(const StructureResult& s) {
  const Mat3 r = PrincipalRotation(s.principal);
  const Mat3& axes = s.principal.axes;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += At(r, k, i) * At(r, k, j);
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << "columns " << i << ", " << j;
    }
  EXPECT_NEAR(Det(r), 1.0, 1e-12);
  const double m[3] = {s.principal.moments.x, s.principal.moments.y, s.principal.moments.z};
  const double scale = std::max({std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[2]), 1e-300});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += At(r, i, k) * m[k] * At(r, j, k);
      EXPECT_NEAR(sum, At(s.inertia_cg, i, j), 1e-12 * scale) << "element " << i << ", " << j;
    }
  const bool reversed = Bits(At(r, 0, 2)) != Bits(At(axes, 0, 2)) || Bits(At(r, 1, 2)) != Bits(At(axes, 1, 2)) ||
                        Bits(At(r, 2, 2)) != Bits(At(axes, 2, 2));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Bits(At(r, k, 0)), Bits(At(axes, k, 0)));
    EXPECT_EQ(Bits(At(r, k, 1)), Bits(At(axes, k, 1)));
    EXPECT_EQ(Bits(At(r, k, 2)), Bits(reversed ? -At(axes, k, 2) : At(axes, k, 2)));
  }
  EXPECT_EQ(reversed, Det(axes) < 0);
  return reversed;
}

TEST(PrincipalRotationTest, IsTheSolversAxesAsARotationOnEveryInput) {
  int checked = 0;
  for (const fs::path& path : Inputs()) {
    SCOPED_TRACE(path.string());
    Reading reading;
    ASSERT_FALSE(ReadFile(path.string(), reading));
    const Results r = Compute(reading.components);
    const StructureResult& s = r.structure;
    if (s.principal.status != SolverStatus::Converged || !AllFinite(s.inertia_cg)) continue;
    CheckRotation(s);
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

TEST(PrincipalRotationTest, ReversesTheThirdAxisOfALeftHandedSet) {
  // A box turned out of the structure's axes; its axes with the third
  // reversed are the other handedness, and give the same rotation.
  std::vector<Component> box(1);
  box[0].code = 10, box[0].rho = 0.1, box[0].a = 3, box[0].b = 4, box[0].c = 5;
  box[0].p2 = {1, 1, 0}, box[0].p3 = {0, 1, 1};
  StructureResult s = Compute(box).structure;
  ASSERT_EQ(s.principal.status, SolverStatus::Converged);
  const bool reversed = CheckRotation(s);
  const Mat3 r = PrincipalRotation(s.principal);
  Mat3& axes = s.principal.axes;
  axes.xz = -axes.xz, axes.yz = -axes.yz, axes.zz = -axes.zz;
  EXPECT_NE(CheckRotation(s), reversed);
  const Mat3 again = PrincipalRotation(s.principal);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Bits(At(again, k / 3, k % 3)), Bits(At(r, k / 3, k % 3)));
}

TEST(PrincipalRotationTest, NoRotationWithoutConvergedAxes) {
  PrincipalAxes stuck;
  stuck.status = SolverStatus::IterationLimit;
  stuck.axes = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const Mat3 r = PrincipalRotation(stuck);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(std::isnan(At(r, k / 3, k % 3)));
  PrincipalAxes identity;
  identity.axes = {1, 0, 0, 0, 1, 0, 0, 0, -1};
  const Mat3 turned = PrincipalRotation(identity);
  EXPECT_EQ(turned.zz, 1.0);
  EXPECT_EQ(turned.xx, 1.0);
}

}  // namespace
}  // namespace rigidsum
