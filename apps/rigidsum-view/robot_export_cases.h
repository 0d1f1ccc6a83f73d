// Structures of the URDF, SDF and JSBSim tests whose mass properties are
// known in closed form: a solid box and a solid rod, each tilted so that
// its products of inertia are large, with what they must come to worked out
// here from the textbook formulas, not by the library. Also the helpers that
// make a view model from input text.
#pragma once

#include <cmath>
#include <string>

#include "computed_structure.h"
#include "rigidsum/rigidsum.h"
#include "robot_export.h"
#include "export.h"
#include "view_warnings.h"

namespace rigidsum_view::testing_support {

// Closed-form mass properties in lb, in and lb*in^2; the off-diagonal terms
// are the tensor's elements (minus the product integrals).
struct ClosedForm {
  const char* what;
  const char* input;
  double weight;
  double cg[3];
  double ixx, iyy, izz, ixy, ixz, iyz;
};

// The inertia about the CG of a body whose principal moments about its CG
// are m1, m2, m3 along the unit vectors e1, e2, e3: the sum of mk ek ek^T.
inline void Turned(ClosedForm& c, double m1, const double (&e1)[3], double m2, const double (&e2)[3], double m3,
                   const double (&e3)[3]) {
  auto term = [&](int i, int j) { return m1 * e1[i] * e1[j] + m2 * e2[i] * e2[j] + m3 * e3[i] * e3[j]; };
  c.ixx = term(0, 0), c.iyy = term(1, 1), c.izz = term(2, 2);
  c.ixy = term(0, 1), c.ixz = term(0, 2), c.iyz = term(1, 2);
}

// A solid box of 12 lb, 10 in long, sides a = 2 in (along z') and b = 4 in
// (along y'), from P1 = (1, 2, 3) to P2 = (9, 8, 3): x' = (0.8, 0.6, 0),
// turned about z by the 3-4-5 angle; P3 = (-5, 10, 3) puts y' at
// (-0.6, 0.8, 0), so z' = z. Its moments about x', y', z' are W(a^2+b^2)/12,
// W(L^2+a^2)/12 and W(L^2+b^2)/12: 20, 104 and 116 lb*in^2, and the product
// term xy is 20 * 0.48 - 104 * 0.48 = -40.32.
inline ClosedForm TiltedBox() {
  ClosedForm c{"tilted box", "Tilted box\n10 12 2 4 0 0 0\n1 2 3 9 8 3 -5 10 3\n", 12, {5, 5, 3}, 0, 0, 0, 0, 0, 0};
  const double L = 10, a = 2, b = 4, W = 12;
  Turned(c, W * (a * a + b * b) / 12, {0.8, 0.6, 0}, W * (L * L + a * a) / 12, {-0.6, 0.8, 0},
         W * (L * L + b * b) / 12, {0, 0, 1});
  return c;
}

// A solid rod of 14 lb, radius 0.5 in, from P1 = (1, 2, 3) to P2 = (5, 8, 15):
// 14 in long along u = (2, 3, 6) / 7, which tilts it out of every plane of
// the axes, so all three products are there. Its moments are W r^2 / 2 about
// its axis and W (3 r^2 + L^2) / 12 across it, so the tensor is
// I_across * E + (I_axis - I_across) * u u^T.
inline ClosedForm TiltedRod() {
  ClosedForm c{"tilted rod", "Tilted rod\n2 14 0.5 0 0 0 0\n1 2 3 5 8 15 0 0 0\n", 14, {3, 5, 9}, 0, 0, 0, 0, 0, 0};
  const double W = 14, r = 0.5, L = 14;
  const double axis = W * r * r / 2, across = W * (3 * r * r + L * L) / 12;
  const double u[3] = {2.0 / 7, 3.0 / 7, 6.0 / 7};
  // Two unit vectors across the axis complete it: any will do, as the two
  // moments across are equal.
  const double v[3] = {3.0 / 7, -6.0 / 7, 2.0 / 7};
  const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  Turned(c, axis, u, across, v, across, w);
  return c;
}

// The international pound and inch, and the true slug*ft^2 in lb*in^2
// (g = 9.80665 m/s^2 over 0.3048 m/ft is 32.174... lb a slug, times 144 in^2
// a ft^2).
constexpr double TEST_KG_PER_LB = 0.45359237, TEST_M_PER_IN = 0.0254;
constexpr double TEST_LB_IN2_PER_SLUG_FT2 = 9.80665 / 0.3048 * 144;
inline double KgM2OfLbIn2(double v) { return v * TEST_KG_PER_LB * TEST_M_PER_IN * TEST_M_PER_IN; }

// The model of `text` read as the file `name`, computed.
inline ComputedStructure ModelOfText(const std::string& text, const std::string& name = "case.inp") {
  ComputedStructure model;
  model.input_name = name;
  model.reading = rigidsum::ParseText(text);
  model.results = rigidsum::Compute(model.reading.components);
  return model;
}

inline ExportSource SourceOf(const ComputedStructure& model) { return {model.input_name, RunWarnings(model)}; }

// rigidsum's SI values of the structure, through the library's conversions.
struct SiValues {
  double mass, cg[3], ixx, iyy, izz, ixy, ixz, iyz;
};
inline SiValues SiOfStructure(const ComputedStructure& model) {
  const rigidsum::StructureResult& s = model.results.structure;
  auto kgm2 = [](double v) { return rigidsum::KgM2FromLbIn2(rigidsum::LbIn2FromReportUnit(v)); };
  const rigidsum::Mat3& I = s.inertia_cg;
  return {rigidsum::KgFromLb(s.weight),
          {rigidsum::MFromIn(s.cg.x), rigidsum::MFromIn(s.cg.y), rigidsum::MFromIn(s.cg.z)},
          kgm2(I.xx), kgm2(I.yy), kgm2(I.zz), kgm2(I.xy), kgm2(I.xz), kgm2(I.yz)};
}

}  // namespace rigidsum_view::testing_support
