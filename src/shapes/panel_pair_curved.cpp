// Shapes 12 and 13: the panel pair, two flat trapezoidal panels mirrored
// across the plane midway between P1 and P2 with a gap between their roots,
// and the curved shell panel, a strip of a thin-walled circular cylinder.
// Both take the pair's or the panel's centre of gravity midway between P1 and P2.
#include <cmath>

#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// The moment about the span axis from the apex where one
// panel's side edges meet. Returns the panel's span, which lgth holds again
// after it was set to 0 for a tip wider than the root.
double ApexSpanMoment(Element& el, double span) {
  const double a = el.a, b = el.b, c = el.c, e = el.e, rho = el.rho, xl = el.xl;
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
  el.IxxCG = ((((Fourth(hfar) - Fourth(htip)) * q4) / 2) - (q2 * ((hfar * hfar) - (htip * htip)))) +
             ((el.weight * (a * a)) / 12);
  return lgth;
}

// The closed form of the trapezoid for nearly equal chords: the moment about
// the span axis of both panels, each about its own centroid.
void ClosedFormSpanMoment(Element& el, double s) {
  const double a = el.a, b = el.b, e = el.e, W = el.weight;
  const double K = ((s * s) * (((b * b) + ((4 * b) * e)) + (e * e))) / ((18 * (b + e)) * (b + e));
  const double smid = el.c / s;
  el.IxxCG = (W * ((((b * b) + (e * e)) / 24) + ((smid * smid) * K))) + ((W * (a * a)) / 12);
}

}  // namespace

// Panel pair (rho a density, or the pair's weight by the 0.4 rule). lgth is
// one panel's span while the shape works and the distance P1-P2 at the end.
void EvaluatePanelPair(Element& el, TraceSink*) {
  const double a = el.a, b = el.b, d = el.d, e = el.e;
  double lgth = (el.lgth - (d + d)) / 2;
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, ((b + e) * lgth) * a, el.weight);
  const double rho = el.rho, W = el.weight;
  el.xl = ((b + (e + e)) * lgth) / ((b + e) * 3);
  // Each panel about its centroidal line along the chords, the thickness, and
  // the move of both centroids, d + xl from the middle, onto the middle.
  el.IyyCG = ((((Cube(lgth) * ((((e * 4) * b) + (e * e)) + (b * b))) * a) * rho) /
              (((e + b) * 36) * 0.5)) +
             ((((a * a) / 12) + ((d + el.xl) * (d + el.xl))) * W);

  if (NearlyEqualChords(b, e)) {
    ClosedFormSpanMoment(el, lgth);
  } else {
    lgth = ApexSpanMoment(el, lgth);
  }
  el.IzzCG = (el.IxxCG + el.IyyCG) - (((a * a) * W) / 6);
  el.xl = d + lgth;
  el.lgth = Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2);
}

// Curved shell panel of radius a, wall b and half-angle c, lgth long (rho a
// density, or its weight by the 0.4 rule). The wall is thin: its mass lies
// at the radius a.
void EvaluateCurvedShellPanel(Element& el, TraceSink*) {
  const double L = el.lgth;
  const double a = el.a, b = el.b, c = el.c;
  el.density_by_rule = ApplyWeightOrDensity(el.rho_kind, el.rho, (((L + L) * a) * b) * c, el.weight);
  const double rho = el.rho;
  const double M = ((((c + c) * a) * b) * L) * rho;  // the weight again, in another order
  const double kL = (L * L) / 12;
  el.xl = L / 2;

  const double s = std::sin(c);
  const double cs = std::cos(c) * std::sin(c);
  const double s2 = s * s;
  el.IxxCG = ((Cube(a) * (rho * L)) * b) * ((c + c) - ((s2 + s2) / c));
  el.IyyCG = ((((c - cs) * (a * a)) / (c + c)) + kL) * M;
  el.IzzCG = (((((cs + c) - ((s2 + s2) / c)) * (a * a)) / (c + c)) + kL) * M;
}

}  // namespace rigidsum
