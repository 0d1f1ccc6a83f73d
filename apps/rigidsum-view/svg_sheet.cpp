// The three-view sheet: see svg_sheet.h. The layout is that of an
// engineering drawing: the side view (x right, z up) at the top left, the
// front view (y right, z up) beside it sharing its z rows, the top view
// (x right, y up) below it sharing its x columns, and the legend in the
// remaining corner.
#include "svg_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "group_colours.h"
#include "outline.h"
#include "sheet_legend.h"
#include "sheet_views.h"
#include "svg_primitives.h"
#include "text_out.h"

namespace rigidsum_view {
namespace {

using namespace sheet;
using rigidsum::Component;
using rigidsum::ComponentResult;

// Sheet layout, in pixels.
constexpr double DRAW_WIDTH = 1000;   // both columns of views together
constexpr double DRAW_HEIGHT = 720;   // both rows of views together
constexpr double MARGIN_LEFT = 80;
constexpr double MARGIN_TOP = 96;
constexpr double GAP = 96;            // between views: tick labels and axis titles
constexpr double MARGIN = 30;
constexpr double PAD_FRACTION = 0.06;  // of the structure's largest extent, around each view
constexpr double AXIS_FRACTION = 0.35; // half-length of the largest principal axis, same unit

// The outlines, CGs and principal axes of the whole structure, and the
// bounds of everything drawn.
void Collect(const ComputedStructure& computed, std::vector<ComponentDrawing>& drawn, std::vector<Arrow>& arrows,
             Bounds& bounds) {
  const StructureResult& r = computed.results.structure;
  const std::vector<std::string> own = OwnGroups(computed);
  for (std::size_t i = 0; i < computed.results.components.size(); ++i) {
    const Component& in = computed.reading.components[i];
    const ComponentResult& placed = computed.results.components[i];
    ComponentDrawing d;
    for (int v = 0; v < VIEW_COUNT; ++v)
      AppendOutline(in, placed, static_cast<ViewKind>(v), d.outline[v]);
    d.cg = placed.cg;
    d.first_point = in.p1;
    d.warning = !ComponentWarningsOf(computed, static_cast<int>(i) + 1).empty();
    d.colour = ComponentColour(computed, own, i, d.warning);
    for (const std::vector<Polyline>& view : d.outline)
      for (const Polyline& line : view)
        for (const Vec3& p : line.points) bounds.Add(p);
    bounds.Add(d.cg);
    if (d.warning) bounds.Add(d.first_point);
    drawn.push_back(std::move(d));
  }
  const Vec3 cg = r.cg;
  bounds.Add(cg);
  if (!PrincipalAxesUsable(computed) || !AllFinite(cg)) return;
  const double largest = std::max({Moment(r, 0), Moment(r, 1), Moment(r, 2)});
  if (!(largest > 0)) return;
  const double extent = bounds.Largest() > 0 ? bounds.Largest() : 1;
  for (int k = 0; k < 3; ++k) {
    const double half = (AXIS_FRACTION * extent) * (std::max(Moment(r, k), 0.0) / largest);
    const Vec3 v{AxisCosine(r, 0, k) * half, AxisCosine(r, 1, k) * half, AxisCosine(r, 2, k) * half};
    arrows.push_back({{cg.x - v.x, cg.y - v.y, cg.z - v.z}, {cg.x + v.x, cg.y + v.y, cg.z + v.z}});
    bounds.Add(arrows.back().tail);
    bounds.Add(arrows.back().head);
  }
}

}  // namespace

std::string SvgSheet(const ComputedStructure& computed) { return SvgSheet(computed, SheetUnitsOf(computed, "")); }

std::string SvgSheet(const ComputedStructure& computed, const SheetUnits& units) {
  const StructureResult& r = computed.results.structure;
  std::vector<ComponentDrawing> drawn;
  std::vector<Arrow> arrows;
  Bounds bounds;
  Collect(computed, drawn, arrows, bounds);

  // Every view gets the same padding and the same scale.
  const double extent = bounds.Largest() > 0 ? bounds.Largest() : 1;
  const double pad = PAD_FRACTION * extent;
  Range range[3];
  for (int a = 0; a < 3; ++a) {
    const Range& b = bounds.axis[a];
    range[a].lo = (b.Empty() ? 0 : b.lo) - pad;
    range[a].hi = (b.Empty() ? 0 : b.hi) + pad;
  }
  const double xw = range[0].Width(), yw = range[1].Width(), zw = range[2].Width();
  const double scale = std::min(DRAW_WIDTH / (xw + yw), DRAW_HEIGHT / (zw + yw));

  const double column2 = MARGIN_LEFT + xw * scale + GAP;
  const double row2 = MARGIN_TOP + zw * scale + GAP;
  const ViewBox boxes[VIEW_COUNT] = {
      {VIEW_TOP, MARGIN_LEFT, row2, xw * scale, yw * scale, range[0].lo, range[1].hi, scale},
      {VIEW_SIDE, MARGIN_LEFT, MARGIN_TOP, xw * scale, zw * scale, range[0].lo, range[2].hi, scale},
      {VIEW_FRONT, column2, MARGIN_TOP, yw * scale, zw * scale, range[1].lo, range[2].hi, scale},
  };

  double heaviest = 0;
  for (const ComponentResult& cp : computed.results.components)
    if (std::isfinite(cp.weight)) heaviest = std::max(heaviest, std::fabs(cp.weight));

  Svg body;
  for (const ViewBox& box : boxes) {
    ViewFrame(body, box, units);
    Components(body, box, computed, drawn, heaviest, units);
    PrincipalArrows(body, box, arrows);
    SystemCG(body, box, r.cg);
  }
  double legend_right = 0;
  const double legend_bottom = Legend(body, column2, row2, computed, drawn, units, legend_right);

  const double width = std::ceil(std::max(column2 + yw * scale, legend_right) + MARGIN);
  const double height = std::ceil(std::max(row2 + yw * scale + 50, legend_bottom + MARGIN));
  Svg svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << static_cast<int>(width)
      << "\" height=\"" << static_cast<int>(height) << "\" viewBox=\"0 0 " << static_cast<int>(width)
      << " " << static_cast<int>(height) << "\">\n<title>";
  svg.Text("rigidsum-view: " + CleanText(computed.input_name)) << "</title>\n";
  ArrowMarkers(svg);
  svg << "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  TextAt(svg, MARGIN_LEFT, 30, "font-family=\"sans-serif\" font-size=\"16\" font-weight=\"bold\"",
         "rigidsum-view: " + CleanText(computed.input_name));
  TextAt(svg, MARGIN_LEFT, 52, "font-family=\"sans-serif\" font-size=\"12\" fill=\"#333\"",
         "System weight " + Short(units.Weight(r.weight)) + " " + units.MassName() + ", centre of gravity (" +
             Short(units.Length(r.cg.x)) + ", " + Short(units.Length(r.cg.y)) + ", " + Short(units.Length(r.cg.z)) +
             ") " + units.LengthName() + ". All views to one scale, in " + units.LengthWords() + ".");
  svg << body.out << "</svg>\n";
  return svg.out;
}

}  // namespace rigidsum_view
