// The three views of the sheet: what is drawn of each component and of the
// system, the box of each view on the sheet, and the drawing in one view of
// its frame and grid, the components, the principal axes and the system's
// centre of gravity.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "computed_structure.h"
#include "outline.h"
#include "sheet_units.h"
#include "svg_primitives.h"
#include "svg_sheet.h"

namespace rigidsum_view::sheet {

using rigidsum::StructureResult;

// The colours of principal axes 1 to 3, in the views and the legend.
constexpr const char* AXIS_COLOURS[3] = {"#c2185b", "#2e7d32", "#6a1b9a"};

using rigidsum::AllFinite;

// Principal moment k (0 to 2, ascending), and the direction cosine `row` of its axis.
inline double Moment(const StructureResult& r, int k) {
  const double moments[3] = {r.principal.moments.x, r.principal.moments.y, r.principal.moments.z};
  return moments[k];
}
inline double AxisCosine(const StructureResult& r, int row, int k) { return rigidsum::At(r.principal.axes, row, k); }

// The values seen along one axis (empty before the first).
struct Range {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool Empty() const { return !(lo <= hi); }
  double Width() const { return hi - lo; }
};

// The finite points drawn, along each of the structure's axes.
struct Bounds {
  Range axis[3];
  void Add(const Vec3& p) {
    if (!AllFinite(p)) return;
    axis[0].Add(p.x);
    axis[1].Add(p.y);
    axis[2].Add(p.z);
  }
  double Largest() const {
    double d = 0;
    for (const Range& r : axis)
      if (!r.Empty()) d = std::max(d, r.Width());
    return d;
  }
};

// What the sheet shows of one component.
struct ComponentDrawing {
  std::vector<Polyline> outline[VIEW_COUNT];
  Vec3 cg;
  Vec3 first_point;  // P1 as read, where a component without a CG is marked
  bool warning = false;  // the component has a warning: drawn in the warning colour
  const char* colour = OUTLINE_COLOUR;  // the warning colour, its group's, or the outline colour
};

// A principal axis through the system CG, from `tail` to `head`.
struct Arrow {
  Vec3 tail, head;
};

// A view's box on the sheet and the inches at its edges.
struct ViewBox {
  ViewKind view;
  double left, top, width, height;  // px
  double right_lo, up_hi;           // inches at the left and top edges
  double scale;                     // px per inch
  double X(double right) const { return left + (right - right_lo) * scale; }
  double Y(double up) const { return top + (up_hi - up) * scale; }
  void At(const Vec3& p, double& x, double& y) const {
    double right, up;
    Project(p, view, right, up);
    x = X(right);
    y = Y(up);
  }
};

// Each view's frame, grid, ticks in the length unit of `units`, axes through
// the origin and titles.
void ViewFrame(Svg& svg, const ViewBox& box, const SheetUnits& units);

// The components' outlines, then their CG dots with their numbers on top of
// every outline; `heaviest` is the largest weight, whose dot is the largest.
// Each component's title gives its weight in `units`.
void Components(Svg& svg, const ViewBox& box, const ComputedStructure& computed,
                const std::vector<ComponentDrawing>& drawn, double heaviest, const SheetUnits& units);

// The system CG as the usual quartered circle.
void SystemCG(Svg& svg, const ViewBox& box, const Vec3& cg);

// The principal axes as arrows, numbered.
void PrincipalArrows(Svg& svg, const ViewBox& box, const std::vector<Arrow>& arrows);

// The arrow heads of the principal axes, one colour each.
void ArrowMarkers(Svg& svg);

}  // namespace rigidsum_view::sheet
