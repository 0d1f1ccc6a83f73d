// Component wireframes: see outline.h. This is drawing geometry only: the
// masses and moments all come from the core computation.
#include "outline.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace rigidsum_view {
namespace {

using rigidsum::Component;
using rigidsum::ComponentResult;

constexpr int CIRCLE_SIDES = 72;
constexpr int ARC_STEPS = 48;
constexpr double PI = 3.14159265358979323846;

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The direction the viewer looks along, and two unit vectors spanning the sheet.
Vec3 ViewDirection(ViewKind view) {
  if (view == VIEW_TOP) return {0, 0, 1};
  if (view == VIEW_SIDE) return {0, 1, 0};
  return {1, 0, 0};
}
void SheetBasis(ViewKind view, Vec3& right, Vec3& up) {
  right = view == VIEW_FRONT ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  up = view == VIEW_TOP ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
}

// A point given in the component's own axes.
Vec3 Local(const ComponentFrame& f, double x, double y, double z) {
  return Add(Add(Add(f.origin, Scale(f.ex, x)), Scale(f.ey, y)), Scale(f.ez, z));
}

void Segment(std::vector<Polyline>& out, const Vec3& a, const Vec3& b) {
  out.push_back(Polyline{{a, b}, false});
}

// A circle of radius r about `centre` in the plane of the unit vectors u, v.
void Circle(std::vector<Polyline>& out, const Vec3& centre, const Vec3& u, const Vec3& v, double r) {
  if (!(r > 0)) return;
  Polyline ring{{}, true};
  for (int k = 0; k < CIRCLE_SIDES; ++k) {
    const double t = (2 * PI * k) / CIRCLE_SIDES;
    ring.points.push_back(Add(centre, Add(Scale(u, r * std::cos(t)), Scale(v, r * std::sin(t)))));
  }
  out.push_back(ring);
}

// A cross-section circle at station x of the component's axis.
void Section(std::vector<Polyline>& out, const ComponentFrame& f, double x, double r) {
  Circle(out, Local(f, x, 0, 0), f.ey, f.ez, r);
}

// A body of revolution about the component's x axis from station x0 (radius
// r0) to x1 (radius r1): its two end circles and the two outline lines, which
// lie where the surface turns away from the viewer.
void Revolved(std::vector<Polyline>& out, const ComponentFrame& f, ViewKind view, double x0,
              double r0, double x1, double r1) {
  Section(out, f, x0, r0);
  Section(out, f, x1, r1);
  const Vec3 c0 = Local(f, x0, 0, 0), c1 = Local(f, x1, 0, 0);
  const Vec3 w = Cross(f.ex, ViewDirection(view));
  const double length = std::sqrt(Dot(w, w));
  if (!(r0 > 0) && !(r1 > 0)) {
    Segment(out, c0, c1);
    return;
  }
  if (length < 1e-9) return;  // looking along the axis: the circles are the outline
  const Vec3 side = Scale(w, 1 / length);
  Segment(out, Add(c0, Scale(side, r0)), Add(c1, Scale(side, r1)));
  Segment(out, Add(c0, Scale(side, -r0)), Add(c1, Scale(side, -r1)));
}

// The part of a sphere (centre c, radius r) on the side of the plane at
// distance d from the centre along the unit axis u: the rim circle where the
// plane cuts it, and the arc of the sphere's outline in this view that lies
// beyond the plane. d <= -r is the whole sphere.
void SphereCap(std::vector<Polyline>& out, ViewKind view, const Vec3& c, const Vec3& u,
               const Vec3& rim_u, const Vec3& rim_v, double r, double d) {
  if (!(r > 0)) return;
  if (std::fabs(d) < r) Circle(out, Add(c, Scale(u, d)), rim_u, rim_v, std::sqrt(r * r - d * d));
  Vec3 a, b;
  SheetBasis(view, a, b);
  const double au = Dot(a, u), bu = Dot(b, u);
  const double along = std::sqrt(au * au + bu * bu);
  // Points of the outline circle have the axial distance r*along*cos(t - t0).
  double t0 = 0, half = PI;
  if (along < 1e-12) {
    if (d > 0) return;
  } else if (d > -r * along) {
    if (d >= r * along) return;
    t0 = std::atan2(bu, au);
    half = std::acos(d / (r * along));
  }
  if (half >= PI) {
    Circle(out, c, a, b, r);
    return;
  }
  Polyline arc;
  for (int k = 0; k <= ARC_STEPS; ++k) {
    const double t = (t0 - half) + ((2 * half) * k) / ARC_STEPS;
    arc.points.push_back(Add(c, Add(Scale(a, r * std::cos(t)), Scale(b, r * std::sin(t)))));
  }
  out.push_back(arc);
}

// A flat polygon in the component's x-y plane.
void Flat(std::vector<Polyline>& out, const ComponentFrame& f,
          std::initializer_list<std::pair<double, double>> corners) {
  Polyline p{{}, true};
  for (const auto& [x, y] : corners) p.points.push_back(Local(f, x, y, 0));
  out.push_back(p);
}

void Tube(std::vector<Polyline>& out, const ComponentFrame& f, ViewKind view, double r, double gap) {
  const double L = f.lgth;
  if (!(gap > 0)) gap = 0;
  if (gap > L) gap = L;
  if (gap == 0) {
    Revolved(out, f, view, 0, r, L, r);
    return;
  }
  Revolved(out, f, view, 0, r, (L - gap) / 2, r);
  Revolved(out, f, view, (L + gap) / 2, r, L, r);
}

void Torus(std::vector<Polyline>& out, const ComponentFrame& f, double outer) {
  const double tube = f.lgth, centre = outer - tube;  // radius of the tube's centre circle
  Section(out, f, 0, std::fabs(centre + tube));
  Section(out, f, 0, std::fabs(centre - tube));
  Section(out, f, tube, std::fabs(centre));
  Section(out, f, -tube, std::fabs(centre));
}

void Box(std::vector<Polyline>& out, const ComponentFrame& f, double side_z, double side_y) {
  const double L = f.lgth, y = side_y / 2, z = side_z / 2;
  for (double x : {0.0, L})
    out.push_back(Polyline{{Local(f, x, -y, -z), Local(f, x, y, -z), Local(f, x, y, z),
                            Local(f, x, -y, z)}, true});
  for (double sy : {-y, y})
    for (double sz : {-z, z}) Segment(out, Local(f, 0, sy, sz), Local(f, L, sy, sz));
}

// The arc section of the curved panel (radius r, half-angle c) at station x,
// placed so that the axis runs through the section's centroid.
Polyline PanelArc(const ComponentFrame& f, double x, double r, double c) {
  const double centroid = c != 0 ? (r * std::sin(c)) / c : r;
  Polyline arc;
  for (int k = 0; k <= ARC_STEPS; ++k) {
    const double t = -c + ((2 * c) * k) / ARC_STEPS;
    arc.points.push_back(Local(f, x, r * std::cos(t) - centroid, r * std::sin(t)));
  }
  return arc;
}

void CurvedPanel(std::vector<Polyline>& out, const ComponentFrame& f, double r, double c) {
  const Polyline near = PanelArc(f, 0, r, c), far = PanelArc(f, f.lgth, r, c);
  out.push_back(near);
  out.push_back(far);
  Segment(out, near.points.front(), far.points.front());
  Segment(out, near.points.back(), far.points.back());
}

// The distance from P1 to P2 as the shapes compute it before they replace
// it: the squares added in order x, y, z.
double AxisLength(const Vec3& p1, const Vec3& p2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
  return std::sqrt(((dx * dx) + (dy * dy)) + (dz * dz));
}

}  // namespace

void Project(const Vec3& p, ViewKind view, double& right, double& up) {
  Vec3 a, b;
  SheetBasis(view, a, b);
  right = Dot(p, a);
  up = Dot(p, b);
}

ComponentFrame FrameOf(const Component& as_read, const ComponentResult& placed) {
  const rigidsum::Axes axes = rigidsum::AxesOf(as_read.p1, as_read.p2, placed.p3);
  ComponentFrame f;
  f.lgth = AxisLength(as_read.p1, as_read.p2);
  f.origin = as_read.p1;
  f.ex = axes.x;
  f.ey = axes.y;
  f.ez = axes.z;
  f.valid = AllFinite(f.origin) && AllFinite(f.ex) && AllFinite(f.ey) && AllFinite(f.ez) &&
            std::isfinite(f.lgth);
  return f;
}

void AppendOutline(const Component& as_read, const ComponentResult& placed, ViewKind view,
                   std::vector<Polyline>& out) {
  const Component& in = as_read;
  const std::size_t first = out.size();
  if (in.code == 8) {  // a sphere needs no axes: its outline is a circle in every view
    Vec3 a, b;
    SheetBasis(view, a, b);
    const double r = std::fabs(in.a);
    SphereCap(out, view, in.p1, a, a, b, r, -r);
  }
  const ComponentFrame f = FrameOf(as_read, placed);
  const double L = f.lgth;
  if (f.valid) {
    switch (in.code) {
      case 2: Tube(out, f, view, std::fabs(in.a), in.c); break;
      case 3: Revolved(out, f, view, 0, std::fabs(in.a), L, std::fabs(in.c)); break;
      case 4: Torus(out, f, in.a); break;
      case 5: Revolved(out, f, view, 0, std::sqrt(in.a / PI), L, std::sqrt(in.a / PI)); break;
      case 6: Section(out, f, 0, std::sqrt(placed.own_moments_lb_in2.x / placed.weight)); break;
      case 7: SphereCap(out, view, Local(f, L - in.c, 0, 0), f.ex, f.ey, f.ez, in.c, in.c - L); break;
      case 9: SphereCap(out, view, f.origin, f.ex, f.ey, f.ez, L, 0); break;
      case 10: Box(out, f, in.a, in.b); break;
      case 11:
        Flat(out, f, {{0, -in.b / 2}, {0, in.b / 2}, {L, in.c + in.e / 2}, {L, in.c - in.e / 2}});
        break;
      case 12: {
        const double span = (L - (in.d + in.d)) / 2;  // one panel, root to tip
        Flat(out, f, {{0, -in.e / 2}, {0, in.e / 2}, {span, in.b / 2 - in.c}, {span, -in.b / 2 - in.c}});
        Flat(out, f, {{L, -in.e / 2}, {L, in.e / 2}, {L - span, in.b / 2 - in.c},
                      {L - span, -in.b / 2 - in.c}});
        break;
      }
      case 13: CurvedPanel(out, f, in.a, in.c); break;
      default: break;
    }
  }
  // Nothing that is not a finite point reaches the drawing.
  for (std::size_t i = first; i < out.size(); ++i) {
    bool finite = true;
    for (const Vec3& p : out[i].points) finite = finite && AllFinite(p);
    if (!finite) out[i].points.clear();
  }
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [](const Polyline& p) { return p.points.size() < 2; }),
            out.end());
}

}  // namespace rigidsum_view
