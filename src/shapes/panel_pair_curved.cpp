// Shapes 12 and 13: the panel pair, two flat trapezoidal panels mirrored
// across the plane midway between P1 and P2 with a gap between their roots,
// and the curved shell panel, a strip of a thin-walled circular cylinder.
// Both take the pair's or the panel's centre of gravity midway between P1 and P2.
#include <cmath>

#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// Chords this close (relative) make the apex-based formulas lose every digit:
// the closed form of the trapezoid takes over.
constexpr double EQUAL_CHORD_TOLERANCE = 0.01;

bool NearlyEqualChords(double b, double e) {
  return std::fabs(b - e) < EQUAL_CHORD_TOLERANCE * std::fmax(std::fabs(b), std::fabs(e));
}

// The moment about the span axis from the apex where one
// panel's side edges meet. Returns the panel's span, which lgth holds again
// after it was set to 0 for a tip wider than the root.
double ApexSpanMoment(Component& cp, double span) {
  const double a = cp.a, b = cp.b, c = cp.c, e = cp.e, rho = cp.rho, xl = cp.xl;
  double lgth = span;
  double htip = (e * lgth) / (b - e);
  if (e > b) htip = (b * lgth) / (b - e);  // negative: the apex lies behind the root
  const double smid = c / lgth;
  const double slope1 = (((e / 2) - (b / 2)) + c) / lgth;
  const double slope2 = ((c - (e / 2)) + (b / 2)) / lgth;

  // lgth + htip is then the signed distance from the root to the apex.
  if (e > b) lgth = 0;
  const double q4 = std::fabs(((Cube(slope1) - Cube(slope2)) * (rho * a)) / 3);
  const double arm = ((lgth + htip) - xl) * smid;
  const double q2 = std::fabs((arm * arm) * (((b * a) * rho) / (lgth + htip)));
  if (e > b) lgth = (1 - (e / b)) * htip;

  const double hfar = std::fabs(htip) + lgth;
  cp.IxxCG = ((((Fourth(hfar) - Fourth(htip)) * q4) / 2) - (q2 * ((hfar * hfar) - (htip * htip)))) +
             ((cp.weight * (a * a)) / 12);
  return lgth;
}

// The closed form of the trapezoid for nearly equal chords: the moment about
// the span axis of both panels, each about its own centroid.
void ClosedFormSpanMoment(Component& cp, double s) {
  const double a = cp.a, b = cp.b, e = cp.e, W = cp.weight;
  const double K = ((s * s) * (((b * b) + ((4 * b) * e)) + (e * e))) / ((18 * (b + e)) * (b + e));
  const double smid = cp.c / s;
  cp.IxxCG = (W * ((((b * b) + (e * e)) / 24) + ((smid * smid) * K))) + ((W * (a * a)) / 12);
}

}  // namespace

// Panel pair (rho a density, or the pair's weight by the 0.4 rule). lgth is
// one panel's span while the shape works and the distance P1-P2 at the end.
void EvaluatePanelPair(Component& cp, Element& el, OutFile&) {
  const double a = cp.a, b = cp.b, d = cp.d, e = cp.e;
  double lgth = (el.lgth - (d + d)) / 2;
  ApplyWeightOrDensity(cp.rho, ((b + e) * lgth) * a, cp.weight);
  const double rho = cp.rho, W = cp.weight;
  cp.xl = ((b + (e + e)) * lgth) / ((b + e) * 3);
  // Each panel about its centroidal line along the chords, the thickness, and
  // the move of both centroids, d + xl from the middle, onto the middle.
  cp.IyyCG = ((((Cube(lgth) * ((((e * 4) * b) + (e * e)) + (b * b))) * a) * rho) /
              (((e + b) * 36) * 0.5)) +
             ((((a * a) / 12) + ((d + cp.xl) * (d + cp.xl))) * W);

  if (NearlyEqualChords(b, e)) {
    ClosedFormSpanMoment(cp, lgth);
  } else {
    lgth = ApexSpanMoment(cp, lgth);
  }
  cp.IzzCG = (cp.IxxCG + cp.IyyCG) - (((a * a) * W) / 6);
  cp.xl = d + lgth;
  el.lgth = Distance(cp.x1, cp.y1, cp.z1, cp.x2, cp.y2, cp.z2);
}

// Curved shell panel of radius a, wall b and half-angle c, lgth long (rho a
// density, or its weight by the 0.4 rule). The wall is thin: its mass lies
// at the radius a.
void EvaluateCurvedShellPanel(Component& cp, Element& el, OutFile&) {
  const double L = el.lgth;
  const double a = cp.a, b = cp.b, c = cp.c;
  ApplyWeightOrDensity(cp.rho, (((L + L) * a) * b) * c, cp.weight);
  const double rho = cp.rho;
  const double M = ((((c + c) * a) * b) * L) * rho;  // the weight again, in another order
  const double kL = (L * L) / 12;
  cp.xl = L / 2;

  const double s = std::sin(c);
  const double cs = std::cos(c) * std::sin(c);
  const double s2 = s * s;
  cp.IxxCG = ((Cube(a) * (rho * L)) * b) * ((c + c) - ((s2 + s2) / c));
  cp.IyyCG = ((((c - cs) * (a * a)) / (c + c)) + kL) * M;
  cp.IzzCG = (((((cs + c) - ((s2 + s2) / c)) * (a * a)) / (c + c)) + kL) * M;
}

}  // namespace rigidsum
