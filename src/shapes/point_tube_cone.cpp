// Shapes 1 to 3: the point mass, the tube and the cone frustum. Each sets the
// element's weight, its three moments about its own centre of gravity and xl.
// The x axis runs from P1 to P2 and is the axis of symmetry of codes 2 and 3.
#include <cmath>

#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// The literals of these shapes, each taken at single precision (TUBE_PI,
// PI_OVER_3 and FOUR_DIGIT_PI, shared with other shapes, in shape_rules.h).
constexpr double DEFAULT_AXIS_LENGTH = 10;
constexpr double SHELL_PI = double(3.14159f);
constexpr double PI_OVER_12 = double(0.2618f);
constexpr double PI_OVER_20 = double(0.15707965f);
constexpr double ONE_FIFTH = double(0.2f);
static_assert(SHELL_PI == 3.141590118408203);
static_assert(PI_OVER_12 == 0.26179999113082886);
static_assert(PI_OVER_20 == 0.15707965195178986);
static_assert(ONE_FIFTH == 0.20000000298023224);

// (y^5 - x^5)/(y - x) written out as the five products of fourth degree, so
// that it has a value for equal radii too.
double FifthPowerQuotient(double x, double y) {
  return (((((x * x) * x) * x + ((x * x) * x) * y) + (x * x) * (y * y)) + x * ((y * y) * y)) +
         ((y * y) * y) * y;
}

// ((y^5 - x^5) L)/(y - x), the end term of the frustum's axial moment.
double EndTerm(double x, double y, double L) {
  if (y == x) return FifthPowerQuotient(x, y) * L;
  return ((Fifth(y) - Fifth(x)) * L) / (y - x);
}

// Volume of the hollow frustum (outer radii a, c; inner b, d) less the pi/3.
double FrustumSection(double a, double b, double c, double d) {
  return ((((c * c) + ((a * a) + (a * c))) - (b * b)) - (b * d)) - (d * d);
}

}  // namespace

// Point mass: rho is its weight and a, b, c its moments in slug*ft^2.
void EvaluatePointMass(Element& el, TraceSink*) {
  el.weight = el.rho;
  el.IxxCG = el.a * SLUG_FT2_FACTOR;
  el.IyyCG = el.b * SLUG_FT2_FACTOR;
  el.IzzCG = el.c * SLUG_FT2_FACTOR;
  // No P2 given: an axis of length 10 along the structure's x direction.
  if (el.x2 == 0 && el.y2 == 0 && el.z2 == 0) {
    el.x2 = el.x1 + DEFAULT_AXIS_LENGTH;
    el.y2 = el.y1;
    el.z2 = el.z1;
    el.lgth = DEFAULT_AXIS_LENGTH;
  }
  el.xl = 0;
}

// Tube along P1-P2: thin-walled of radius a when a == b (rho its weight);
// otherwise solid or hollow (outer a, inner b) in two end stretches around a
// central gap of length c.
void EvaluateTube(Element& el, TraceSink* trace) {
  const double L = el.lgth;
  const double a = el.a;
  if (el.a == el.b) {
    const double c = el.c;
    el.weight = el.rho;
    el.xl = L / 2;
    el.IxxCG = (a * a) * el.rho;
    el.IyyCG = ((Cube(L) - Cube(c)) * el.rho) / ((L - c) * 12) + (a * a) * (el.rho * 0.5);
    el.IzzCG = el.IyyCG;
    return;
  }
  if (el.b < 0) el.b = 0;
  if (el.c < 0) el.c = 0;
  const double b = el.b, c = el.c;
  const double volcyl = (((a * a) - (b * b)) * TUBE_PI) * (L - c);
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, volcyl, el.weight);
  const double W = el.weight;
  el.IxxCG = ((a * a) + (b * b)) * (W * 0.5);
  el.IyyCG = ((Cube(L) - Cube(c)) * W) / ((L - c) * 12) + ((a * a) + (b * b)) * (W * 0.25);
  el.IzzCG = el.IyyCG;
  el.xl = L / 2;
  TraceFree(trace, "volcyl", volcyl);
}

// Cone frustum along P1-P2: a thin conical shell (radius a at P1, c at P2,
// wall e, rho a density) when a == b; otherwise hollow with outer radii a, c
// and inner radii b, d.
void EvaluateConeFrustum(Element& el, TraceSink* trace) {
  const double L = el.lgth;
  const double a = el.a, b = el.b, c = el.c, d = el.d, e = el.e;
  if (a == b) {
    const double V = ((e * std::sqrt(((a - c) * (a - c)) + (L * L))) * SHELL_PI) * (a + c);
    el.weight = el.rho * V;
    const double W = el.weight;
    el.xl = (L / 3) * (((c + c) + a) / (c + a));
    el.IyyCG = ((((a + a) * c) / ((a + c) * (a + c))) + 1) * (((L * L) * W) / 18) +
               (W / 4) * ((a * a) + (c * c));
    el.IzzCG = el.IyyCG;
    el.IxxCG = ((a * a) + (c * c)) * (W / 2);
    return;
  }
  const double vol = (L * PI_OVER_3) * FrustumSection(a, b, c, d);
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, vol, el.weight);
  const double rho = el.rho;
  el.xl = (((L * L) * ((((((a * a) + ((a + a) * c)) + ((c * c) * 3)) - (b * b)) - ((b + b) * d)) -
                       ((d * d) * 3))) *
           PI_OVER_12) /
          vol;
  const double ki = (EndTerm(a, c, L) - EndTerm(b, d, L)) * (rho * PI_OVER_20);
  const double kii = (Cube(L) * (rho * FOUR_DIGIT_PI)) *
                     (((((a * a) - (b * b)) / 3) - ((((a - c) * a) - ((b - d) * b)) * 0.5)) +
                      ((((a - c) * (a - c)) - ((b - d) * (b - d))) * ONE_FIFTH));
  const double kiii = (((L * PI_OVER_3) * FrustumSection(a, b, c, d)) * rho) * (el.xl * el.xl);
  el.IxxCG = ki + ki;
  el.IyyCG = (ki + kii) - kiii;
  el.IzzCG = el.IyyCG;
  TraceFree(trace, "ki,kii,kiii=", ki, kii, kiii);
  TraceFree(trace, "vol", vol);
}

}  // namespace rigidsum
