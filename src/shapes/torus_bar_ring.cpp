// Shapes 4 to 6: the torus with a hollow tube, the straight bar of given
// section and the thin ring. The torus and the ring are centred at P1 with
// the x axis normal to their plane; the bar runs from P1 to P2.
#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// Twice the square of the tube's pi (3.1415265 at single precision), as the
// torus volumes have always used it; 2*pi^2 would be 19.7392088.
constexpr double TORUS_VOLUME_FACTOR = 19.73837700589786;
static_assert(TORUS_VOLUME_FACTOR == 2 * (TUBE_PI * TUBE_PI));

// 1/12 rounded to 0.0833 and taken at single precision.
constexpr double BAR_TWELFTH = double(0.0833f);
static_assert(BAR_TWELFTH == 0.08330000191926956);

}  // namespace

// Torus: a is the outer radius, lgth the tube's radius, d the radius of the
// tube's hollow core; rho is a density. Worked as the solid torus minus the
// torus of its core, both on the tube's centre circle.
void EvaluateTorus(Element& el, TraceSink* trace) {
  const double L = el.lgth;
  el.a = el.a - L;  // from here the radius of the tube's centre circle
  if (el.d < 0) el.d = 0;
  const double a = el.a, d = el.d, rho = el.rho;

  const double vol1 = ((L * L) * TORUS_VOLUME_FACTOR) * a;
  const double vol2 = ((d * d) * TORUS_VOLUME_FACTOR) * a;
  const double acvol = vol1 - vol2;
  el.weight = rho * acvol;  // a density whatever its size: no 0.4 test

  const double xm1 = rho * vol1;
  const double xi1 = ((a * a) * 4 + (L * L) * 5) * (xm1 * 0.125);
  const double xm2 = rho * vol2;
  const double xi2 = ((a * a) * 4 + (d * d) * 5) * (xm2 * 0.125);
  el.IyyCG = xi1 - xi2;
  el.IzzCG = el.IyyCG;
  el.IxxCG = ((a * a) * 4 + (L * L) * 3) * (xm1 * 0.25) - ((a * a) * 4 + (d * d) * 3) * (xm2 * 0.25);

  TraceLabelled(trace, "Input values used: d", {d});
  TraceLabelled(trace, "vol1,vol2,acvol", {vol1, vol2, acvol});
  TraceLabelled(trace, "xm1,xm2,xi1,xi2", {xm1, xm2, xi1, xi2});
}

// Straight bar of length lgth: a is the section's area, b and c its second
// moments about the element's y and z axes; rho is a density. A slender
// prism: the spread along the length plus the section's own moments.
void EvaluateStraightBar(Element& el, TraceSink* trace) {
  const double L = el.lgth;
  const double rho = el.rho, a = el.a, b = el.b, c = el.c;
  el.xl = L / 2;
  el.IxxCG = (rho * L) * (b + c);
  el.IyyCG = (Cube(L) * (a * BAR_TWELFTH) + b * L) * rho;
  el.IzzCG = (Cube(L) * (a * BAR_TWELFTH) + c * L) * rho;
  const double vol = a * L;
  el.weight = rho * vol;  // a density whatever its size: no 0.4 test
  TraceLabelled(trace, "vol", {vol});
}

// Thin ring of weight rho whose weight lies at the radius a + b/(a*c); P2
// only gives the direction of its axis.
void EvaluateThinRing(Element& el, TraceSink* trace) {
  const double a = el.a, b = el.b, c = el.c;
  el.weight = el.rho;
  const double W = el.weight;
  const double rscg = ((a * a) * c + b) / (a * c);
  el.IxxCG = (rscg * rscg) * W;
  el.IyyCG = ((rscg * rscg) * 0.5) * W;
  el.IzzCG = el.IyyCG;
  TraceLabelled(trace, "rscg", {rscg});
}

}  // namespace rigidsum
