// Shape 7: the spherical cap shell, the part of a thick spherical shell on
// the pole side of a cutting plane, worked as an outer solid cap minus an
// inner one. P1 is the centre of the base circle, P2 the outer pole.
#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// The literals of this shape, each taken at single precision (PI_OVER_3, in
// shape_rules.h, is shared with the cone frustum).
constexpr double CAP_MOMENT_FACTOR = double(0.15f);
constexpr double PI_OVER_60 = double(0.05236f);
constexpr double PI_OVER_15 = double(0.20944f);
static_assert(CAP_MOMENT_FACTOR == 0.15000000596046448);
static_assert(PI_OVER_60 == 0.05235999822616577);
static_assert(PI_OVER_15 == 0.20943999290466309);

// Antiderivative in z (along the axis from the centre) of the moment of a
// solid sphere's slices, radius R and density rho, about the diameter through
// the centre normal to the axis:
//   rho*[pi/15*(5R^2z^3 - 3z^5) + pi/60*(15R^4z - 10R^2z^3 + 3z^5)].
double SliceIntegral(double R, double z, double rho) {
  const double s = (Fourth(R) * 15) * z - Cube(z) * (10 * (R * R));
  const double u = (Fifth(z) * 3 + s) * (rho * PI_OVER_60);
  return (Cube(z) * (5 * (R * R)) - Fifth(z) * 3) * (rho * PI_OVER_15) + u;
}

// Volume of a solid cap of height h cut from a sphere of radius R.
double CapVolume(double R, double h) { return ((h * h) * PI_OVER_3) * (R * 3 - h); }

// Distance of that cap's centroid from the sphere's centre.
double CapCentroid(double R, double h) {
  return (((R + R - h) * (R + R - h)) * 0.75) / (R * 3 - h);
}

// Moment of that cap, of weight m, about its axis.
double CapAxialMoment(double R, double h, double m) {
  return ((R * R - (R * 0.75) * h) + (h * h) * CAP_MOMENT_FACTOR) * (((h + h) * m) / (R * 3 - h));
}

}  // namespace

// b is the wall's thickness and c the outer radius; lgth is the outer cap's
// height. d and e are not read: they become the base plane's distance from
// the spheres' centre and the inner radius. rho follows the weight-or-density
// rule.
void EvaluateSphericalCapShell(Element& el, TraceSink* trace) {
  const double L = el.lgth;
  const double b = el.b, c = el.c;
  el.e = c - b;
  el.d = c - L;
  const double e = el.e, d = el.d;

  // The inner cap lies between the base plane and the inner pole: none when
  // the wall is thicker than the cap is high, and at most the whole inner
  // sphere when the base plane lies below it. Only then does the inner
  // cap's lower end differ from the base plane.
  double h = L - b;
  bool inner_clamped = false;
  if (h > e + e) {
    h = e + e;
    inner_clamped = true;
  }
  if (h < 0) {
    h = 0;
    inner_clamped = true;
  }
  const bool inner_empty = h == 0;

  const double vol1 = CapVolume(c, L);
  const double vol2 = CapVolume(e, h);
  const double acvol = vol1 - vol2;
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, acvol, el.weight);
  const double rho = el.rho;

  const double xbar1 = CapCentroid(c, L);
  const double xbar2 = inner_empty ? e : CapCentroid(e, h);  // no 0/0 when e is 0
  const double xlt = (xbar1 * vol1 - xbar2 * vol2) / acvol;
  el.xl = xlt - d;

  const double xm1 = rho * vol1;
  const double xm2 = rho * vol2;
  const double tm = xm1 - xm2;
  const double xi1 = CapAxialMoment(c, L, xm1);
  const double xi2 = inner_empty ? 0 : CapAxialMoment(e, h, xm2);
  el.IxxCG = xi1 - xi2;

  const double temp1 = SliceIntegral(c, c, rho);
  const double temp2 = SliceIntegral(c, d, rho);
  const double temp3 = SliceIntegral(e, e, rho);
  const double temp4 = SliceIntegral(e, inner_clamped ? e - h : d, rho);
  const double actemp = ((temp1 - temp2) - (temp3 - temp4)) - (xlt * xlt) * tm;
  el.IyyCG = actemp;
  el.IzzCG = el.IyyCG;

  TraceLabelled(trace, "vol1,vol2,acvol", {vol1, vol2, acvol});
  TraceLabelled(trace, "xbar1,xbar2,xlt", {xbar1, xbar2, xlt});
  TraceLabelled(trace, "xm1,xm2,tm", {xm1, xm2, tm});
  TraceLabelled(trace, "xi1,xi2", {xi1, xi2});
  TraceLabelled(trace, "temp1,temp2,temp3,temp4", {temp1, temp2, temp3, temp4});
  TraceLabelled(trace, "actemp", {actemp});
}

}  // namespace rigidsum
