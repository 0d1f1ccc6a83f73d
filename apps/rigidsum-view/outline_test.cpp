// The outlines against the solids they draw: in every view the outline must
// reach exactly as far as the placed solid does along each sheet axis. The
// expected extents are worked out by hand from each solid's geometry (for
// example a cylinder of radius r along the unit axis u reaches r*sqrt(1 - u_k^2)
// beyond its end points along structure axis k).
#include "outline.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rigidsum_view {
namespace {

using rigidsum::Component;
using rigidsum::ComponentResult;

struct Extent {
  double lo, hi;
};

Component Row(int code, std::initializer_list<double> dims, std::initializer_list<double> points) {
  Component cp;
  cp.code = code;
  double* d[] = {&cp.rho, &cp.a, &cp.b, &cp.c, &cp.d, &cp.e};
  int i = 0;
  for (double v : dims) *d[i++] = v;
  double* p[] = {&cp.p1.x, &cp.p1.y, &cp.p1.z, &cp.p2.x, &cp.p2.y, &cp.p2.z, &cp.p3.x, &cp.p3.y, &cp.p3.z};
  i = 0;
  for (double v : points) *p[i++] = v;
  return cp;
}

// The component's result from the library: the third point the placement
// used (the default one for a P3 of (0, 0, 0)), its weight and moments, and
// the P1, P2 and axis length its shape may have replaced.
ComponentResult Placed(const Component& as_read) {
  return rigidsum::Compute(&as_read, 1).components[0];
}

// Extents of the outline in one view along its right and up axes.
void ViewExtents(const Component& in, const ComponentResult& placed, ViewKind view, Extent& right,
                 Extent& up, std::size_t& points) {
  std::vector<Polyline> lines;
  AppendOutline(in, placed, view, lines);
  right = {INFINITY, -INFINITY};
  up = {INFINITY, -INFINITY};
  points = 0;
  for (const Polyline& line : lines) {
    for (const Vec3& p : line.points) {
      double r, u;
      Project(p, view, r, u);
      right = {std::fmin(right.lo, r), std::fmax(right.hi, r)};
      up = {std::fmin(up.lo, u), std::fmax(up.hi, u)};
      ++points;
    }
  }
}

struct Case {
  const char* what;
  Component in;
  Extent x, y, z;  // the solid's extents along the structure axes
};

void ExpectExtents(const Case& c, const ComponentResult& placed) {
  const int RIGHT[VIEW_COUNT] = {0, 0, 1}, UP[VIEW_COUNT] = {1, 2, 2};
  const Extent axes[3] = {c.x, c.y, c.z};
  for (int v = 0; v < VIEW_COUNT; ++v) {
    Extent right, up;
    std::size_t points;
    ViewExtents(c.in, placed, static_cast<ViewKind>(v), right, up, points);
    ASSERT_GT(points, 0u) << c.what << ", view " << v;
    // Circles are polygons of 72 sides: within 0.1 % of the radius.
    constexpr double TOLERANCE = 0.01;
    const Extent want_right = axes[RIGHT[v]], want_up = axes[UP[v]];
    EXPECT_NEAR(right.lo, want_right.lo, TOLERANCE) << c.what << ", view " << v;
    EXPECT_NEAR(right.hi, want_right.hi, TOLERANCE) << c.what << ", view " << v;
    EXPECT_NEAR(up.lo, want_up.lo, TOLERANCE) << c.what << ", view " << v;
    EXPECT_NEAR(up.hi, want_up.hi, TOLERANCE) << c.what << ", view " << v;
  }
}

TEST(OutlineTest, EachShapeReachesAsFarAsItsSolid) {
  const double d3 = 3 * std::sqrt(2.0 / 3);  // radius 3 across a (1, 1, 1) axis
  const double cap_base = std::sqrt(21.0);   // rim of a 3 in cap on a sphere of 5 in
  const double arc_centroid = 10 / (M_PI / 2);
  const Case CASES[] = {
      {"tube along (1, 1, 1)", Row(2, {0.1, 3, 2, 0}, {0, 0, 0, 10, 10, 10, 0, 0, 0}),
       {-d3, 10 + d3}, {-d3, 10 + d3}, {-d3, 10 + d3}},
      {"frustum along y, narrowing", Row(3, {0.1, 4, 3, 2, 1}, {0, 0, 0, 0, 10, 0, 0, 0, 0}),
       {-4, 4}, {0, 10}, {-4, 4}},
      {"torus about x", Row(4, {0.1, 10, 0, 0, 0}, {0, 0, 0, 2, 0, 0, 0, 0, 0}),
       {-2, 2}, {-10, 10}, {-10, 10}},
      {"bar of area 4 pi along z", Row(5, {0.1, 4 * M_PI, 1, 1}, {0, 0, 0, 0, 0, 10, 0, 0, 0}),
       {-2, 2}, {-2, 2}, {0, 10}},
      {"cap lower than its sphere's radius", Row(7, {0.1, 0, 0.5, 5}, {0, 0, 0, 3, 0, 0, 0, 0, 0}),
       {0, 3}, {-cap_base, cap_base}, {-cap_base, cap_base}},
      {"cap higher than its sphere's radius", Row(7, {0.1, 0, 0.5, 5}, {0, 0, 0, 8, 0, 0, 0, 0, 0}),
       {0, 8}, {-5, 5}, {-5, 5}},
      {"sphere, its P2 ignored", Row(8, {0.1, 3, 0}, {5, -5, 2, 50, 50, 50, 0, 0, 0}),
       {2, 8}, {-8, -2}, {-1, 5}},
      {"hemisphere standing on z", Row(9, {0.1, 0}, {0, 0, 0, 0, 0, 4, 0, 0, 0}),
       {-4, 4}, {-4, 4}, {0, 4}},
      {"box along z: z' is -x, y' is y", Row(10, {0.1, 4, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 20, 0, 0, 0}),
       {-2, 2}, {-3, 3}, {0, 20}},
      {"panel pair along y, tips on the axis", Row(12, {0.1, 0.5, 10, 3, 2, 4}, {0, -22, 0, 0, 22, 0, 0, 0, 0}),
       {-2, 8}, {-22, 22}, {0, 0}},
      // A round element does not turn with y': a third point on its axis
      // gives way to the default one, and it is drawn as any other tube.
      {"tube whose third point is on its axis", Row(2, {0.1, 3, 2, 0}, {0, 0, 0, 10, 0, 0, 5, 0, 0}),
       {0, 10}, {-3, 3}, {-3, 3}},
      {"curved panel of half-angle 90 degrees", Row(13, {0.1, 10, 0.1, M_PI / 2}, {0, 0, 0, 12, 0, 0, 0, 0, 0}),
       {0, 12}, {-arc_centroid, 10 - arc_centroid}, {-10, 10}},
  };
  for (const Case& c : CASES) {
    const ComponentResult placed = Placed(c.in);
    EXPECT_EQ(placed.problems.bits & rigidsum::NOT_FINITE_CAUSES.bits, 0u) << c.what;
    ExpectExtents(c, placed);
  }
}

// The thin ring's radius is the one its moment gives: its own moment about
// its axis (lb*in^2) = radius^2 * weight.
TEST(OutlineTest, ThinRingRadiusComesFromItsComputedMoment) {
  const Component in = Row(6, {2, 1, 0, 1}, {1, 1, 1, 1, 1, 9, 0, 0, 0});
  ComponentResult placed = Placed(in);
  placed.weight = 2;
  placed.own_moments_lb_in2.x = 9 * 2;
  ExpectExtents({"ring of radius 3 about z", in, {-2, 4}, {-2, 4}, {1, 1}}, placed);
}

// A swept plate turns its axis onto its principal axes and moves P1 and P2
// (and a panel pair, above, replaces its axis length): the outline must
// stay where the file put the part.
TEST(OutlineTest, SweptPlateIsDrawnWhereTheFilePutsIt) {
  const Component in = Row(11, {0.1, 0.5, 10, 3, 0, 4}, {0, 0, 0, 20, 0, 0, 0, 5, 0});
  const ComponentResult placed = Placed(in);
  ASSERT_TRUE(placed.p1.y != 0 && placed.p2.x != 20 && placed.axis_length != 20)
      << "the placement no longer moves the plate's points";
  ExpectExtents({"plate, root 10 at P1, tip 4 offset 3", in, {0, 20}, {-5, 5}, {0, 0}}, placed);
}

TEST(OutlineTest, TubeLeavesItsCentralGapOpen) {
  const Component in = Row(2, {0.1, 3, 2, 10}, {0, 0, 0, 30, 0, 0, 0, 0, 0});
  std::vector<Polyline> lines;
  AppendOutline(in, Placed(in), VIEW_TOP, lines);
  int ends = 0;
  for (const Polyline& line : lines) {
    for (const Vec3& p : line.points) {
      EXPECT_FALSE(p.x > 10 + 1e-9 && p.x < 20 - 1e-9) << "a point in the gap at x = " << p.x;
      ends += std::fabs(p.x - 10) < 1e-9 || std::fabs(p.x - 20) < 1e-9;
    }
  }
  EXPECT_GT(ends, 0) << "the stretches end at the gap";
}

// Shapes looked at along their axis show their circles, and nothing at all
// is drawn where there is no outline: a point mass (the sheet marks it), a
// code outside 1 to 13, or axes that are not numbers.
TEST(OutlineTest, NothingIsDrawnWithoutAnOutline) {
  struct Empty {
    const char* what;
    Component in;
  };
  const Empty CASES[] = {
      {"point mass", Row(1, {5, 1, 1, 1}, {1, 2, 3, 0, 0, 0, 0, 0, 0})},
      {"code 0", Row(0, {5, 1, 1, 1}, {0, 0, 0, 10, 0, 0, 0, 0, 0})},
      {"code 14", Row(14, {5, 1, 1, 1}, {0, 0, 0, 10, 0, 0, 0, 0, 0})},
      {"tube whose P1 and P2 coincide", Row(2, {0.1, 3, 2, 0}, {5, 5, 5, 5, 5, 5, 0, 0, 0})},
      // Not square: the turn of y' about the axis matters, so there is no default to take.
      {"box whose third point is on its axis", Row(10, {0.1, 2, 3}, {0, 0, 0, 10, 0, 0, 5, 0, 0})},
      {"plate with a NaN coordinate", Row(11, {0.1, 0.5, 10, 0, 0, 4}, {0, NAN, 0, 20, 0, 0, 0, 0, 0})},
  };
  for (const Empty& c : CASES) {
    for (int v = 0; v < VIEW_COUNT; ++v) {
      std::vector<Polyline> lines;
      AppendOutline(c.in, Placed(c.in), static_cast<ViewKind>(v), lines);
      EXPECT_TRUE(lines.empty()) << c.what << ", view " << v;
    }
  }
}

// The drawing, the JSON and the CSV name each shape by the library's name.
TEST(OutlineTest, ShapeNamesFollowTheCodes) {
  EXPECT_STREQ(rigidsum::ShapeName(1), "point mass");
  EXPECT_STREQ(rigidsum::ShapeName(7), "spherical cap shell");
  EXPECT_STREQ(rigidsum::ShapeName(13), "curved shell panel");
  EXPECT_STREQ(rigidsum::ShapeName(0), "no shape");
  EXPECT_STREQ(rigidsum::ShapeName(-2147483647 - 1), "no shape");
}

}  // namespace
}  // namespace rigidsum_view
