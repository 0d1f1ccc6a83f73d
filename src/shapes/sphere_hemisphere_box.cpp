// Shapes 8 to 10: the sphere, the hemisphere and the rectangular box, each
// solid, hollow, or a thin shell whose weight is given. Each sets the
// element's weight, its three moments about its own centre of gravity and xl.
#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// The literals of these shapes, each taken at single precision (not the
// fractions or multiples of pi they round).
constexpr double SPHERE_SHELL_FACTOR = double(0.6667f);     // 2/3
constexpr double SPHERE_VOLUME_FACTOR = double(4.188791f);  // 4 pi/3
constexpr double SOLID_AXIAL_FACTOR = double(0.4f);         // 2/5
constexpr double DOME_SHELL_AXIAL = double(0.666f);         // 2/3
constexpr double DOME_SHELL_TRANSVERSE = double(0.4166f);   // 5/12
constexpr double DOME_VOLUME_FACTOR = double(2.09439f);     // 2 pi/3
constexpr double DOME_CENTROID_FACTOR = 0.375;              // 3/8, exact
constexpr double DOME_TRANSVERSE_FACTOR = double(0.26f);    // 83/320
constexpr double BOX_FACTOR = double(0.083333f);            // 1/12
static_assert(SPHERE_SHELL_FACTOR == 0.666700005531311);
static_assert(SPHERE_VOLUME_FACTOR == 4.188790798187256);
static_assert(SOLID_AXIAL_FACTOR == 0.4000000059604645);
static_assert(DOME_SHELL_AXIAL == 0.6660000085830688);
static_assert(DOME_SHELL_TRANSVERSE == 0.41659998893737793);
static_assert(DOME_VOLUME_FACTOR == 2.0943899154663086);
static_assert(DOME_TRANSVERSE_FACTOR == 0.25999999046325684);
static_assert(BOX_FACTOR == 0.08333300054073334);

// Thin-walled closed box of outer size lgth x b x a (x, y, z), rho its weight:
// each moment is that of the solid box plus what the wall's spread over the
// six faces adds.
void EvaluateThinWalledBox(Element& el, double lgth) {
  const double a = el.a, b = el.b, rho = el.rho;
  el.xl = lgth / 2;
  el.weight = rho;
  const double temp1 = (b * lgth) * a;
  const double temp2 = ((b * lgth) + (b * a)) + (a * lgth);
  el.IxxCG = (((b * b) + (a * a)) * (rho * BOX_FACTOR)) + ((rho / 6) * (((b + a) * temp1) / temp2));
  el.IyyCG = (((lgth * lgth) + (a * a)) * (rho * BOX_FACTOR)) +
             ((rho / 6) * (((a + lgth) * temp1) / temp2));
  el.IzzCG = (((lgth * lgth) + (b * b)) * (rho * BOX_FACTOR)) +
             ((rho / 6) * (((b + lgth) * temp1) / temp2));
}

}  // namespace

// Sphere centred at P1, outer radius a, inner radius b: a thin shell (rho its
// weight) when a == b, otherwise solid or hollow (rho a density). The radius
// becomes lgth and P2 a point on the structure's x direction, whatever the
// input gave, so that the placement of this component uses them.
void EvaluateSphere(Element& el, TraceSink* trace) {
  el.lgth = el.a;
  el.x2 = el.x1 + el.lgth;
  el.y2 = el.y1;
  el.z2 = el.z1;
  if (el.b < 0) el.b = 0;
  const double a = el.a, b = el.b, rho = el.rho, lgth = el.lgth;
  if (a == b) {
    el.weight = rho;
    el.IxxCG = (a * a) * (rho * SPHERE_SHELL_FACTOR);
    el.IyyCG = el.IxxCG;
    el.IzzCG = el.IxxCG;
    el.xl = 0;
    return;
  }
  const double vol1 = Cube(a) * SPHERE_VOLUME_FACTOR;
  const double vol2 = Cube(b) * SPHERE_VOLUME_FACTOR;
  const double acvol = vol1 - vol2;
  el.weight = rho * acvol;
  const double xm1 = rho * vol1;
  const double xm2 = rho * vol2;
  const double xi1 = (lgth * lgth) * (xm1 * SOLID_AXIAL_FACTOR);
  const double xi2 = (b * b) * (xm2 * SOLID_AXIAL_FACTOR);
  el.IxxCG = xi1 - xi2;
  el.IyyCG = el.IxxCG;
  el.IzzCG = el.IxxCG;
  TraceLabelled(trace, "vol1,vol2,acvol", {vol1, vol2, acvol});
  TraceLabelled(trace, "xm1,xm2,xi1,xi2", {xm1, xm2, xi1, xi2});
}

// Hemisphere of outer radius lgth, P1 the centre of the flat face and P2 the
// pole: a thin shell (rho its weight) when lgth == a, otherwise solid or
// hollow with inner radius a (rho a density).
void EvaluateHemisphere(Element& el, TraceSink*) {
  const double lgth = el.lgth, rho = el.rho;
  if (lgth == el.a) {
    el.weight = rho;
    el.xl = lgth / 2;
    el.IxxCG = (lgth * lgth) * (rho * DOME_SHELL_AXIAL);
    el.IyyCG = (lgth * lgth) * (rho * DOME_SHELL_TRANSVERSE);
    el.IzzCG = el.IyyCG;
    return;
  }
  if (el.a < 0) el.a = 0;  // only here, after the test
  const double a = el.a;
  const double vol1 = Cube(lgth) * DOME_VOLUME_FACTOR;
  const double vol2 = Cube(a) * DOME_VOLUME_FACTOR;
  const double acvol = vol1 - vol2;
  el.weight = rho * acvol;
  const double r1 = lgth * DOME_CENTROID_FACTOR;
  const double r2 = a * DOME_CENTROID_FACTOR;
  el.xl = ((r1 * vol1) - (r2 * vol2)) / acvol;
  const double xm1 = rho * vol1;
  const double xm2 = rho * vol2;
  const double xi1 = (lgth * lgth) * (xm1 * SOLID_AXIAL_FACTOR);
  const double xi2 = (a * a) * (xm2 * SOLID_AXIAL_FACTOR);
  el.IxxCG = xi1 - xi2;
  // The outer and the inner solid hemisphere have their centres of gravity
  // at r1 and r2: each transverse moment is moved to the element's CG before
  // the inner one is taken away.
  const double d1 = r1 - el.xl;
  const double d2 = r2 - el.xl;
  el.IyyCG = (((lgth * lgth) * (xm1 * DOME_TRANSVERSE_FACTOR)) + (xm1 * (d1 * d1))) -
             (((a * a) * (xm2 * DOME_TRANSVERSE_FACTOR)) + (xm2 * (d2 * d2)));
  el.IzzCG = el.IyyCG;
}

// Rectangular box of length lgth along x, side b along y and side a along z,
// its CG midway between P1 and P2: thin-walled (rho its weight) when a == d,
// otherwise solid or with a centred cavity c x e x d (weight-or-density rule).
void EvaluateBox(Element& el, TraceSink*) {
  const double lgth = el.lgth;
  if (el.a == el.d) {
    EvaluateThinWalledBox(el, lgth);
    return;
  }
  if (el.d < 0) el.d = 0;
  const double a = el.a, b = el.b, c = el.c, d = el.d, e = el.e;
  const double vol1 = (b * lgth) * a;
  const double vol2 = (c * e) * d;
  const double acvol = vol1 - vol2;
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, acvol, el.weight);
  el.xl = lgth / 2;
  const double xm1 = el.rho * vol1;
  const double xm2 = el.rho * vol2;
  el.IxxCG = (((b * b) + (a * a)) * (xm1 * BOX_FACTOR)) - (((e * e) + (d * d)) * (xm2 * BOX_FACTOR));
  el.IyyCG = (((lgth * lgth) + (a * a)) * (xm1 * BOX_FACTOR)) -
             (((c * c) + (d * d)) * (xm2 * BOX_FACTOR));
  el.IzzCG = (((lgth * lgth) + (b * b)) * (xm1 * BOX_FACTOR)) -
             (((c * c) + (e * e)) * (xm2 * BOX_FACTOR));
}

}  // namespace rigidsum
