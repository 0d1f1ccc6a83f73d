// The legend: see sheet_legend.h.
#include "sheet_legend.h"

#include <algorithm>
#include <string>

#include "group_colours.h"
#include "svg_sheet.h"
#include "view_warnings.h"

namespace rigidsum_view::sheet {
namespace {

using rigidsum::Component;
using rigidsum::ComponentResult;

// Writes the legend as SVG text from the top down. One running baseline, y, goes through the
// component table, the groups, the warnings, the moments and the key; each section steps it on
// before or after its own rows, and GroupLegend takes it in and hands it back. A second value,
// right, starts at the table's width and is widened by group and warning lines, whose widths are
// estimated from their character counts. Weights, CGs and moments pass through SheetUnits, so they
// agree with the unit names in the headings.
constexpr double LEGEND_CHAR = 6.7;    // advance of one monospace character at 11 px
constexpr double LEGEND_ROW = 15;

// The groups under the table of components: a swatch of each colour, each
// group's path (a path's levels indented), its weight and its CG. Returns
// the last row's baseline; nothing without groups.
double GroupLegend(Svg& svg, double left, double y, const ComputedStructure& computed, const SheetUnits& units,
                   double& right) {
  const std::vector<rigidsum::GroupResult>& groups = computed.results.groups;
  if (groups.empty()) return y;
  const std::vector<std::string> own = OwnGroups(computed);
  y += LEGEND_ROW * 1.6;
  TextAt(svg, left, y, "font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\"",
         "Groups (weight " + units.MassName() + ", CG " + units.LengthName() + ")");
  for (const rigidsum::GroupResult& g : groups) {
    y += LEGEND_ROW;
    // A group missing from the list of own groups gets no swatch, but its text starts at the same
    // x, so the rows stay aligned.
    const bool coloured = std::find(own.begin(), own.end(), g.path) != own.end();
    if (coloured) {
      svg << "<rect x=\"";
      svg.Px(left) << "\" y=\"";
      svg.Px(y - 9) << "\" width=\"10\" height=\"10\" fill=\"" << GroupColour(own, g.path) << "\"/>\n";
    }
    // Each slash in the path is one level and indents by two spaces: "wing/left/tip" has two
    // slashes and starts four spaces in.
    const std::size_t depth = static_cast<std::size_t>(std::count(g.path.begin(), g.path.end(), '/'));
    const std::string text = std::string(2 * depth, ' ') + CleanText(g.path) + "  " + Short(units.Weight(g.weight)) +
                             "  (" + Short(units.Length(g.cg.x)) + ", " + Short(units.Length(g.cg.y)) + ", " +
                             Short(units.Length(g.cg.z)) + ")";
    TextAt(svg, left + 2 * LEGEND_CHAR, y, "", text);
    // The 2 is the indent left for the swatch: a text of 70 characters ends at 72 * 6.7 = 482.4 px
    // from left.
    right = std::max(right, left + (2 + Characters(text)) * LEGEND_CHAR);
  }
  return y;
}

}  // namespace

// The legend: the table of components, the warnings, the principal
// moments, and the key to the symbols. Returns its bottom edge.
double Legend(Svg& svg, double left, double top, const ComputedStructure& computed,
              const std::vector<ComponentDrawing>& drawn, const SheetUnits& units, double& right) {
  const std::vector<Component>& components = computed.reading.components;
  const std::vector<ComponentResult>& results = computed.results.components;
  const StructureResult& r = computed.results.structure;
  std::vector<std::string> names;
  // The starting widths are the lengths of the headers "Name" and "Shape", so short entries can't
  // make a column narrower than its header.
  std::size_t name_chars = 4, shape_chars = 5;
  for (const Component& in : components) {
    // Names are cleaned once and kept, so the text measured here is the text drawn in the rows
    // below.
    names.push_back(CleanText(in.name));
    name_chars = std::max(name_chars, Characters(names.back()));
    shape_chars = std::max(shape_chars, Characters(rigidsum::ShapeName(in.code)));
  }
  const double x_number = left, x_name = left + 5 * LEGEND_CHAR;
  const double x_shape = x_name + (name_chars + 2) * LEGEND_CHAR;
  // The weight column is right-aligned, so this is its right edge, 12 characters being room for
  // the number. With the smallest columns it lies (5 + 6 + 7 + 12) * 6.7 = 201 px from left.
  const double x_weight = x_shape + (shape_chars + 2) * LEGEND_CHAR + 12 * LEGEND_CHAR;
  // Assigned outright, so the caller's earlier value is dropped; this must come before the steps
  // that widen it. The key's lines are not measured: the longest has 60 characters and fits in
  // these 62, so a longer one needs a larger minimum.
  right = std::max(x_weight, left + 62 * LEGEND_CHAR);

  double y = top + 4;
  // Rows that give no font of their own, those of GroupLegend included, inherit this one, the size
  // LEGEND_CHAR is measured for.
  svg << "<g font-family=\"monospace\" font-size=\"11\" fill=\"#222\">\n";
  TextAt(svg, left, y, "font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\"", "Components");
  y += LEGEND_ROW + 2;
  const char* header = "font-weight=\"bold\"";
  TextAt(svg, x_number, y, header, "No.");
  TextAt(svg, x_name, y, header, "Name");
  TextAt(svg, x_shape, y, header, "Shape");
  TextAt(svg, x_weight, y, "font-weight=\"bold\" text-anchor=\"end\"", "Weight (" + units.MassName() + ")");
  Line(svg, left, y + 4, x_weight, y + 4, "stroke=\"#888\"");
  // Counts from 1 because i is the number printed; drawn, names and components are read at i - 1
  // and need an entry for each result.
  for (int i = 1; i <= static_cast<int>(results.size()); ++i) {
    y += LEGEND_ROW;
    // The leading space lets this be appended to the text-anchor attribute of the weight cell.
    const std::string fill = drawn[i - 1].warning ? std::string(" fill=\"") + WARNING_COLOUR + "\"" : "";
    TextAt(svg, x_number, y, fill, std::to_string(i));
    TextAt(svg, x_name, y, fill, names[i - 1]);
    TextAt(svg, x_shape, y, fill, rigidsum::ShapeName(components[i - 1].code));
    TextAt(svg, x_weight, y, "text-anchor=\"end\"" + fill, Short(units.Weight(results[i - 1].weight)));
  }
  y += LEGEND_ROW;
  Line(svg, left, y - 10, x_weight, y - 10, "stroke=\"#888\"");
  TextAt(svg, x_name, y, "font-weight=\"bold\"", "System");
  TextAt(svg, x_weight, y, "font-weight=\"bold\" text-anchor=\"end\"", Short(units.Weight(r.weight)));
  y = GroupLegend(svg, left, y, computed, units, right);

  const std::vector<std::string> warnings = RunWarnings(computed);
  if (!warnings.empty()) {
    y += LEGEND_ROW * 1.6;
    TextAt(svg, left, y, std::string("font-weight=\"bold\" fill=\"") + WARNING_COLOUR + "\"",
           "Warnings:");
    for (const std::string& w : warnings) {
      y += LEGEND_ROW;
      TextAt(svg, left + 2 * LEGEND_CHAR, y, std::string("fill=\"") + WARNING_COLOUR + "\"", CleanText(w));
      right = std::max(right, left + (2 + Characters(CleanText(w))) * LEGEND_CHAR);
    }
  }

  y += LEGEND_ROW * 1.6;
  TextAt(svg, left, y, "font-weight=\"bold\"",
         "Principal moments about the CG (" + units.InertiaName() + ") and axes");
  // Comes after the warnings because the fallback text points to them as "above".
  if (PrincipalAxesUsable(computed)) {
    for (int k = 0; k < 3; ++k) {
      y += LEGEND_ROW;
      // The brackets hold rows 0 to 2 of axis k, its x, y and z cosines; the number k + 1 and the
      // colour match the arrow in the views.
      const std::string text = std::to_string(k + 1) + ": " + Short(units.Inertia(Moment(r, k))) + "  (" +
                               Short(AxisCosine(r, 0, k), 4) + ", " + Short(AxisCosine(r, 1, k), 4) + ", " +
                               Short(AxisCosine(r, 2, k), 4) + ")";
      TextAt(svg, left + 2 * LEGEND_CHAR, y, std::string("fill=\"") + AXIS_COLOURS[k] + "\"", text);
    }
  } else {
    y += LEGEND_ROW;
    TextAt(svg, left + 2 * LEGEND_CHAR, y, "", "not available (see the warnings above)");
  }

  y += LEGEND_ROW * 1.6;
  for (const char* key : {"dot: a component's centre of gravity, its area in proportion",
                          "     to the weight; diamond: a point mass",
                          "quartered circle: the system's centre of gravity",
                          "arrows: principal axes, in length as their moments"}) {
    TextAt(svg, left, y, "fill=\"#555\"", key);
    // Stepping after each line leaves y one row below the last baseline, which is the bottom edge
    // returned.
    y += LEGEND_ROW;
  }
  svg << "</g>\n";
  return y;
}

}  // namespace rigidsum_view::sheet
