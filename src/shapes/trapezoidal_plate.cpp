// Shape 11: the trapezoidal plate, a flat plate of thickness a whose root
// chord b lies at P1 and whose tip chord e lies lgth further on, its midpoint
// offset sideways by c. A swept plate is turned onto its principal axes, and
// P1 and P2 are moved so that the element's x axis follows the turned direction.
#include <cmath>

#include "shapes/element.h"
#include "shapes/shape_rules.h"
#include "shapes/shapes.h"

namespace rigidsum {
namespace {

// The literals of this shape, each taken at single precision.
constexpr double NEGLIGIBLE = double(0.001f);   // an offset c or a moment difference below it
constexpr double QUARTER_PI = double(0.7854f);  // not pi/4
static_assert(NEGLIGIBLE == 0.0010000000474974513);
static_assert(QUARTER_PI == 0.7853999733924866);

// The three moments from the apex where the side edges meet, strip by
// strip along the span. htip and hroot are negative when the tip is wider.
void ApexMoments(Element& el, double L) {
  const double a = el.a, b = el.b, c = el.c, e = el.e, rho = el.rho, xl = el.xl;
  const double htip = (e * L) / (b - e);
  const double slope1 = (((e / 2) - (b / 2)) + c) / L;
  const double slope2 = ((c - (e / 2)) + (b / 2)) / L;
  const double hroot = L + htip;
  const double yapex = ((slope1 + slope2) / 2) * (hroot - xl);
  const double cgrad = slope2 - slope1;

  const double h4 = Fourth(hroot) - Fourth(htip);
  const double h3 = Cube(hroot) - Cube(htip);
  const double h2 = (hroot * hroot) - (htip * htip);
  const double ssum = slope1 + slope2;
  const double arm = hroot - xl;  // apex to centroid along the span
  const double thickness = ((Cube(a) * cgrad) * h2) / 24;

  el.IyyCG = ((((h4 * (a * cgrad)) / 4) + thickness) * rho) - ((arm * arm) * el.weight);
  const double S = (((h4 * (ssum * ssum)) / 16) +
                    (((yapex * yapex) * h2) / 2 - ((h3 * (ssum * yapex)) / 3))) *
                   (a * cgrad);
  el.IxxCG = ((thickness + ((h4 * (Cube(cgrad) * a)) / 48)) + S) * rho;
  const double T = ((((arm * arm) + (yapex * yapex)) * h2) / 2) -
                   ((h3 * ((arm + arm) + (ssum * yapex))) / 3);
  el.IzzCG = (((((h4 * (4 + (ssum * ssum))) / 16) + T) * cgrad) + ((h4 * Cube(cgrad)) / 48)) *
             (a * rho);
}

// The closed forms of the trapezoid for nearly equal chords. K is the
// in-plane moment about the centroid across the span, per unit weight.
void ClosedFormMoments(Element& el, double L) {
  const double a = el.a, b = el.b, e = el.e, W = el.weight;
  const double K = ((L * L) * (((b * b) + ((4 * b) * e)) + (e * e))) / ((18 * (b + e)) * (b + e));
  const double smid = el.c / L;
  const double chordwise = ((b * b) + (e * e)) / 24;
  el.IxxCG = (W * (chordwise + ((smid * smid) * K))) + ((W * (a * a)) / 12);
  el.IyyCG = (W * K) + ((W * (a * a)) / 12);
  el.IzzCG = W * (chordwise + ((1 + (smid * smid)) * K));
}

// Turns the in-plane moments onto the principal directions and returns the
// angle from the old x axis to the new one, which carries the smaller moment.
double TurnOntoPrincipalAxes(Element& el, double L) {
  const double Ixx = el.IxxCG, Iyy = el.IyyCG, c = el.c;
  // The midline has slope c/L, so the product integral is that slope times
  // the in-plane moment across the span.
  const double pxy = (c / L) * (Iyy - ((el.weight * (el.a * el.a)) / 12));

  double theta = (std::fabs(c) * QUARTER_PI) / c;
  if (!(std::fabs(Ixx - Iyy) < NEGLIGIBLE)) {
    theta = std::atan((pxy + pxy) / (Iyy - Ixx)) / 2;
    // atan gave the larger moment's direction: a quarter turn towards zero and past it.
    if (Ixx > Iyy) theta = ((((std::fabs(theta + theta)) - FOUR_DIGIT_PI) * 0.5) * theta) / std::fabs(theta);
  }

  const double C = std::cos(theta), S = std::sin(theta);
  el.IxxCG = (((S * S) * Iyy) + (Ixx * (C * C))) - (C * (S * (pxy + pxy)));
  el.IyyCG = (C * (S * (pxy + pxy))) + (((C * C) * Iyy) + (Ixx * (S * S)));
  return theta;
}

// Moves P2 to the centroid's station on the present axis and P1 sideways, in
// the plane of the three points and perpendicular to the axis: away from P3
// for a positive theta, towards it for a negative one. lgth and xl become
// the new distance P1-P2.
void MoveAxis(Element& el, double theta) {
  const double L = el.lgth, xl = el.xl;
  const double p1move = std::tan(theta) * xl;

  // The part of P1 - P3 perpendicular to the old axis.
  const double hx = (el.x2 - el.x1) / L, hy = (el.y2 - el.y1) / L, hz = (el.z2 - el.z1) / L;
  const double ux = el.x1 - el.x3, uy = el.y1 - el.y3, uz = el.z1 - el.z3;
  const double ud = ((ux * hx) + (uy * hy)) + (uz * hz);
  const double wx = ux - (ud * hx), wy = uy - (ud * hy), wz = uz - (ud * hz);
  const double wl = std::sqrt(((wx * wx) + (wy * wy)) + (wz * wz));

  el.x2 = ((el.x1 * (L - xl)) + (el.x2 * xl)) / L;
  el.y2 = ((el.y1 * (L - xl)) + (el.y2 * xl)) / L;
  el.z2 = ((el.z1 * (L - xl)) + (el.z2 * xl)) / L;

  el.x1 = el.x1 + ((p1move / wl) * wx);
  el.y1 = el.y1 + ((p1move / wl) * wy);
  el.z1 = el.z1 + ((p1move / wl) * wz);

  el.lgth = Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2);
  el.xl = el.lgth;
}

}  // namespace

// Trapezoidal plate (rho a density, or its weight by the 0.4 rule). An
// unswept plate writes none of the frame's result records.
void EvaluateTrapezoidalPlate(Element& el, TraceSink*) {
  const double L = el.lgth;
  const double a = el.a, b = el.b, e = el.e;
  // The weight and the density form the volume in two different orders.
  el.weight = (a * el.rho) * (((b + e) * L) / 2);
  const bool density = RhoIsDensity(el.rho_kind, el.rho);
  el.density_by_rule = density && el.rho_kind == RhoKind::ByRule;
  if (!density) el.weight = el.rho;
  el.rho = el.weight / ((((b + e) / 2) * L) * a);
  el.xl = ((b + (e + e)) * L) / ((b + e) * 3);

  if (NearlyEqualChords(b, e)) {
    ClosedFormMoments(el, L);
  } else {
    ApexMoments(el, L);
  }

  if (std::fabs(el.c) < NEGLIGIBLE) {
    el.result_records = false;
    return;
  }

  // The point the placement would build, fixed now: the move of P1 needs it,
  // and the moved points must not build a different one.
  ApplyDefaultThirdPoint(el);
  el.third_point_settled = true;
  MoveAxis(el, TurnOntoPrincipalAxes(el, L));
}

}  // namespace rigidsum
