// The three-view sheet: see svg_sheet.h. The layout is that of an
// engineering drawing: the side view (x right, z up) at the top left, the
// front view (y right, z up) beside it sharing its z rows, the top view
// (x right, y up) below it sharing its x columns, and the legend in the
// remaining corner.
#include "svg_sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "outline.h"
#include "text_out.h"
#include "view_warnings.h"

namespace rigidsum_view {
namespace {

using rigidsum::Component;
using rigidsum::ComponentResult;
using rigidsum::StructureResult;

// Sheet layout, in pixels.
constexpr double DRAW_WIDTH = 1000;   // both columns of views together
constexpr double DRAW_HEIGHT = 720;   // both rows of views together
constexpr double MARGIN_LEFT = 80;
constexpr double MARGIN_TOP = 96;
constexpr double GAP = 96;            // between views: tick labels and axis titles
constexpr double MARGIN = 30;
constexpr double MAX_DOT_RADIUS = 11;  // the heaviest component's CG dot
constexpr double MIN_DOT_RADIUS = 1.5; // so that the lightest still shows
constexpr double LEGEND_CHAR = 6.7;    // advance of one monospace character at 11 px
constexpr double LEGEND_ROW = 15;
constexpr double PAD_FRACTION = 0.06;  // of the structure's largest extent, around each view
constexpr double AXIS_FRACTION = 0.35; // half-length of the largest principal axis, same unit

constexpr const char* AXIS_COLOURS[3] = {"#c2185b", "#2e7d32", "#6a1b9a"};
constexpr const char* VIEW_TITLES[VIEW_COUNT] = {"Top view (x-y)", "Side view (x-z)",
                                                 "Front view (y-z)"};
constexpr const char* AXIS_NAMES[3] = {"x", "y", "z"};
// Structure axis (0: x, 1: y, 2: z) that goes right and up in each view.
constexpr int RIGHT_AXIS[VIEW_COUNT] = {0, 0, 1};
constexpr int UP_AXIS[VIEW_COUNT] = {1, 2, 2};

bool Finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Principal moment k (0 to 2, ascending), and the direction cosine `row` of its axis.
double Moment(const StructureResult& r, int k) {
  const double moments[3] = {r.principal.moments.x, r.principal.moments.y, r.principal.moments.z};
  return moments[k];
}
double AxisCosine(const StructureResult& r, int row, int k) { return rigidsum::At(r.principal.axes, row, k); }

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

struct Bounds {
  Range axis[3];
  void Add(const Vec3& p) {
    if (!Finite(p)) return;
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

// SVG text built piece by piece.
struct Svg {
  std::string out;
  Svg& operator<<(std::string_view text) {
    out.append(text);
    return *this;
  }
  Svg& operator<<(int value) {
    out += std::to_string(value);
    return *this;
  }
  Svg& Px(double value) {
    AppendFixed2(out, value);
    return *this;
  }
  Svg& Text(std::string_view clean) {
    AppendXml(out, clean);
    return *this;
  }
};

std::string Short(double value, int digits = 6) {
  if (!std::isfinite(value)) return "not finite";
  std::string s;
  AppendShort(s, value, digits);
  return s;
}

// The step of 1, 2 or 5 times a power of ten that divides `width` into the
// number of intervals nearest to `count`.
double TickStep(double width, int count) {
  count = std::max(count, 2);
  const double power = std::pow(10.0, std::floor(std::log10(width / count)));
  double best = power;
  for (double p : {power / 10, power, power * 10})
    for (double m : {1.0, 2.0, 5.0})
      if (std::fabs(width / (m * p) - count) < std::fabs(width / best - count)) best = m * p;
  return best;
}

void Line(Svg& svg, double x1, double y1, double x2, double y2, std::string_view attributes) {
  svg << "<line x1=\"";
  svg.Px(x1) << "\" y1=\"";
  svg.Px(y1) << "\" x2=\"";
  svg.Px(x2) << "\" y2=\"";
  svg.Px(y2) << "\" " << attributes << "/>\n";
}

void TextAt(Svg& svg, double x, double y, std::string_view attributes, std::string_view clean) {
  svg << "<text x=\"";
  svg.Px(x) << "\" y=\"";
  svg.Px(y) << "\" " << attributes << ">";
  svg.Text(clean) << "</text>\n";
}

// The frame, the grid and ticks in inches, the lines through the origin and
// the titles of one view.
void ViewFrame(Svg& svg, const ViewBox& box) {
  const int right_axis = RIGHT_AXIS[box.view], up_axis = UP_AXIS[box.view];
  const double right_hi = box.right_lo + box.width / box.scale;
  const double up_lo = box.up_hi - box.height / box.scale;
  const double bottom = box.top + box.height, far_right = box.left + box.width;
  svg << "<g font-family=\"sans-serif\" font-size=\"10\" fill=\"#444\">\n";

  const double step_right = TickStep(right_hi - box.right_lo, static_cast<int>(box.width / 90));
  for (double k = std::ceil(box.right_lo / step_right); k * step_right <= right_hi; ++k) {
    const double x = box.X(k * step_right);
    Line(svg, x, box.top, x, bottom, "stroke=\"#ececec\"");
    Line(svg, x, bottom, x, bottom + 5, "stroke=\"#888\"");
    TextAt(svg, x, bottom + 17, "text-anchor=\"middle\"", Short(k * step_right));
  }
  const double step_up = TickStep(box.up_hi - up_lo, static_cast<int>(box.height / 55));
  for (double k = std::ceil(up_lo / step_up); k * step_up <= box.up_hi; ++k) {
    const double y = box.Y(k * step_up);
    Line(svg, box.left, y, far_right, y, "stroke=\"#ececec\"");
    Line(svg, box.left - 5, y, box.left, y, "stroke=\"#888\"");
    TextAt(svg, box.left - 8, y + 3.5, "text-anchor=\"end\"", Short(k * step_up));
  }
  // The structure's axes through the origin, where they cross the view.
  const char* dashed = "stroke=\"#9a9a9a\" stroke-dasharray=\"6 4\"";
  if (box.right_lo <= 0 && 0 <= right_hi) Line(svg, box.X(0), box.top, box.X(0), bottom, dashed);
  if (up_lo <= 0 && 0 <= box.up_hi) Line(svg, box.left, box.Y(0), far_right, box.Y(0), dashed);

  svg << "<rect x=\"";
  svg.Px(box.left) << "\" y=\"";
  svg.Px(box.top) << "\" width=\"";
  svg.Px(box.width) << "\" height=\"";
  svg.Px(box.height) << "\" fill=\"none\" stroke=\"#888\"/>\n";
  TextAt(svg, box.left + box.width / 2, bottom + 34, "text-anchor=\"middle\" font-size=\"11\"",
         std::string(AXIS_NAMES[right_axis]) + " (in)");
  svg << "<text x=\"0\" y=\"0\" text-anchor=\"middle\" font-size=\"11\" transform=\"translate(";
  svg.Px(box.left - 52) << ",";
  svg.Px(box.top + box.height / 2) << ") rotate(-90)\">" << AXIS_NAMES[up_axis] << " (in)</text>\n";
  TextAt(svg, box.left, box.top - 9, "font-size=\"12\" font-weight=\"bold\" fill=\"#222\"",
         VIEW_TITLES[box.view]);
  svg << "</g>\n";
}

void Polylines(Svg& svg, const ViewBox& box, const std::vector<Polyline>& lines) {
  for (const Polyline& line : lines) {
    svg << (line.closed ? "<polygon points=\"" : "<polyline points=\"");
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      double x, y;
      box.At(line.points[i], x, y);
      if (i > 0) svg << " ";
      svg.Px(x) << ",";
      svg.Px(y);
    }
    svg << "\"/>\n";
  }
}

double DotRadius(double weight, double heaviest) {
  if (!(heaviest > 0) || !std::isfinite(weight)) return MIN_DOT_RADIUS;
  return std::max(MIN_DOT_RADIUS, MAX_DOT_RADIUS * std::sqrt(std::fabs(weight) / heaviest));
}

std::string ComponentTitle(const ComputedStructure& computed, int number) {
  const Component& in = computed.reading.components[number - 1];
  return "Component " + std::to_string(number) + ": " + CleanText(in.name) + " (" +
         rigidsum::ShapeName(in.code) + "), " + Short(computed.results.components[number - 1].weight) +
         " lb";
}

// The component numbers placed so far in one view. Two components can put
// their numbers in one place, for example a left and a right wing mirrored
// across y = 0 seen from the side: a later number that would cover an
// earlier one moves to the nearest free place beside its mark, on its own
// line or one or two lines below or above, pushed right past the numbers
// there ("3 4" for two marks in one place).
struct Labels {
  struct Box {
    double left, right, top, bottom;
  };
  std::vector<Box> placed;

  // Sizes at 10 px, a little above the widest digits of a sans-serif font.
  static constexpr double DIGIT = 6.4, ASCENT = 8, DESCENT = 1, SPACE = 3.5, LINE = 10;

  bool Covers(const Box& b, double x, double y, double width) const {
    return x < b.right + SPACE && b.left < x + width + SPACE && y - ASCENT < b.bottom + 1 &&
           b.top < y + DESCENT + 1;
  }
  // The first x from `x` on at which a number `width` wide on baseline `y` covers none.
  double FreeFrom(double x, double y, double width) const {
    for (bool moved = true; moved;) {
      moved = false;
      for (const Box& b : placed) {
        if (Covers(b, x, y, width)) {
          x = b.right + SPACE;
          moved = true;
        }
      }
    }
    return x;
  }
  // Where a number of `digits` digits that would stand at (x, y) goes; keeps its box.
  void Place(double& x, double& y, std::size_t digits) {
    const double width = DIGIT * static_cast<double>(digits);
    double best_x = x, best_y = y, best_cost = std::numeric_limits<double>::infinity();
    for (int line : {0, 1, -1, 2, -2}) {
      const double ly = y + line * LINE, lx = FreeFrom(x, ly, width);
      const double cost = (lx - x) + std::fabs(ly - y);
      if (cost < best_cost) best_x = lx, best_y = ly, best_cost = cost;
    }
    x = best_x;
    y = best_y;
    placed.push_back({x, x + width, y - ASCENT, y + DESCENT});
  }
};

// A component's number beside its mark.
void NumberLabel(Svg& svg, Labels& labels, double x, double y, const char* colour, int number) {
  const std::string text = std::to_string(number);
  labels.Place(x, y, text.size());
  TextAt(svg, x, y,
         std::string("font-family=\"sans-serif\" font-size=\"10\" fill=\"") + colour + "\"", text);
}

// A component with a warning: a ring around its CG, or a cross at its
// first point when the CG itself is not a finite point.
void WarningMark(Svg& svg, const ViewBox& box, Labels& labels, const ComponentDrawing& d, int number, double dot_radius) {
  const bool at_cg = Finite(d.cg);
  if (!at_cg && !Finite(d.first_point)) return;
  double x, y;
  box.At(at_cg ? d.cg : d.first_point, x, y);
  const std::string stroke = std::string("stroke=\"") + WARNING_COLOUR + "\" stroke-width=\"1.5\"";
  if (at_cg) {
    svg << "<circle cx=\"";
    svg.Px(x) << "\" cy=\"";
    svg.Px(y) << "\" r=\"";
    svg.Px(dot_radius + 5) << "\" fill=\"none\" " << stroke << "/>\n";
    return;
  }
  Line(svg, x - 6, y - 6, x + 6, y + 6, stroke);
  Line(svg, x - 6, y + 6, x + 6, y - 6, stroke);
  NumberLabel(svg, labels, x + 8, y - 5, WARNING_COLOUR, number);
}

// Outlines, then the CG dots with their numbers on top of every outline.
void Components(Svg& svg, const ViewBox& box, const ComputedStructure& computed,
                const std::vector<ComponentDrawing>& drawn, double heaviest) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const char* colour = drawn[i].colour;
    svg << "<g fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.2\" "
        << "stroke-linejoin=\"round\">\n<title>";
    svg.Text(ComponentTitle(computed, static_cast<int>(i) + 1)) << "</title>\n";
    Polylines(svg, box, drawn[i].outline[box.view]);
    svg << "</g>\n";
  }
  Labels labels;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (drawn[i].warning)
      WarningMark(svg, box, labels, drawn[i], number, DotRadius(computed.results.components[i].weight, heaviest));
    if (!Finite(drawn[i].cg)) continue;
    const ComponentResult& cp = computed.results.components[i];
    const char* colour = drawn[i].colour;
    double x, y;
    box.At(drawn[i].cg, x, y);
    const double r = DotRadius(cp.weight, heaviest);
    if (computed.reading.components[i].code == 1) {  // a point mass: a diamond around its dot
      svg << "<polygon points=\"";
      svg.Px(x) << ",";
      svg.Px(y - r - 4) << " ";
      svg.Px(x + r + 4) << ",";
      svg.Px(y) << " ";
      svg.Px(x) << ",";
      svg.Px(y + r + 4) << " ";
      svg.Px(x - r - 4) << ",";
      svg.Px(y) << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.2\"/>\n";
    }
    // A negative weight (an inner part larger than the outer) shows as a ring.
    const bool solid = cp.weight >= 0;
    svg << "<circle cx=\"";
    svg.Px(x) << "\" cy=\"";
    svg.Px(y) << "\" r=\"";
    svg.Px(r) << "\" fill=\"" << (solid ? colour : "none") << "\" fill-opacity=\"0.55\" stroke=\""
              << colour << "\"/>\n";
    NumberLabel(svg, labels, x + r + 2, y - r / 2 - 1, colour, number);
  }
}

// The system CG as the usual quartered circle.
void SystemCG(Svg& svg, const ViewBox& box, const Vec3& cg) {
  if (!Finite(cg)) return;
  double x, y;
  box.At(cg, x, y);
  constexpr double R = 7;
  svg << "<g stroke=\"#000\" stroke-width=\"1.2\">\n<title>System centre of gravity</title>\n";
  svg << "<circle cx=\"";
  svg.Px(x) << "\" cy=\"";
  svg.Px(y) << "\" r=\"";
  svg.Px(R) << "\" fill=\"#fff\"/>\n";
  for (int sign : {1, -1}) {
    svg << "<path d=\"M ";
    svg.Px(x) << " ";
    svg.Px(y) << " L ";
    svg.Px(x + sign * R) << " ";
    svg.Px(y) << " A ";
    svg.Px(R) << " ";
    svg.Px(R) << " 0 0 0 ";
    svg.Px(x) << " ";
    svg.Px(y - sign * R) << " Z\" fill=\"#000\"/>\n";
  }
  svg << "</g>\n";
  TextAt(svg, x + R + 3, y + R + 9, "font-family=\"sans-serif\" font-size=\"10\" font-weight=\"bold\"",
         "CG");
}

void PrincipalArrows(Svg& svg, const ViewBox& box, const std::vector<Arrow>& arrows) {
  for (std::size_t k = 0; k < arrows.size(); ++k) {
    double x1, y1, x2, y2;
    box.At(arrows[k].tail, x1, y1);
    box.At(arrows[k].head, x2, y2);
    if (std::hypot(x2 - x1, y2 - y1) < 2) continue;  // seen end on
    Line(svg, x1, y1, x2, y2,
         std::string("stroke=\"") + AXIS_COLOURS[k] + "\" stroke-width=\"1.6\" marker-end=\"url(#arrow" +
             std::to_string(k + 1) + ")\"");
    TextAt(svg, x2 + 4, y2 - 4,
           std::string("font-family=\"sans-serif\" font-size=\"11\" font-weight=\"bold\" fill=\"") +
               AXIS_COLOURS[k] + "\"",
           std::to_string(k + 1));
  }
}

void ArrowMarkers(Svg& svg) {
  svg << "<defs>\n";
  for (int k = 0; k < 3; ++k)
    svg << "<marker id=\"arrow" << (k + 1) << "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
        << "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\">"
        << "<path d=\"M 0 0 L 10 5 L 0 10 Z\" fill=\"" << AXIS_COLOURS[k] << "\"/></marker>\n";
  svg << "</defs>\n";
}

// ---- Groups: only a model has them; without, the sheet is as it always was.

// The colours of the groups, in the order of their first component (and
// again from the first past the tenth); a component of no group is grey.
constexpr const char* GROUP_COLOURS[] = {"#1f77b4", "#2ca02c", "#9467bd", "#8c564b", "#e377c2",
                                         "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#637939"};
constexpr const char* NO_GROUP_COLOUR = "#999999";

// The group paths that components name as their own, in order.
std::vector<std::string> OwnGroups(const ComputedStructure& computed) {
  std::vector<std::string> paths;
  for (const Component& in : computed.reading.components)
    if (!in.group.empty() && std::find(paths.begin(), paths.end(), in.group) == paths.end())
      paths.push_back(in.group);
  return paths;
}

const char* GroupColour(const std::vector<std::string>& own, const std::string& path) {
  if (path.empty()) return NO_GROUP_COLOUR;
  const std::size_t k = static_cast<std::size_t>(std::find(own.begin(), own.end(), path) - own.begin());
  return GROUP_COLOURS[k % (sizeof GROUP_COLOURS / sizeof GROUP_COLOURS[0])];
}

// A component's colour: the warning colour, else its group's when the
// structure has groups, else the outline colour.
const char* ComponentColour(const ComputedStructure& computed, const std::vector<std::string>& own, std::size_t i,
                            bool warning) {
  if (warning) return WARNING_COLOUR;
  if (computed.results.groups.empty()) return OUTLINE_COLOUR;
  return GroupColour(own, computed.reading.components[i].group);
}

double GroupLegend(Svg& svg, double left, double y, const ComputedStructure& computed, double& right);

// The number of characters (not bytes) of clean UTF-8 text: the legend's
// columns are set in a monospace font and placed by that count.
std::size_t Characters(std::string_view clean) {
  std::size_t n = 0;
  for (unsigned char c : clean) n += (c & 0xC0) != 0x80;
  return n;
}

// The legend: the table of components, the warnings, the principal
// moments, and the key to the symbols. Returns its bottom edge.
double Legend(Svg& svg, double left, double top, const ComputedStructure& computed,
              const std::vector<ComponentDrawing>& drawn, double& right) {
  const std::vector<Component>& components = computed.reading.components;
  const std::vector<ComponentResult>& results = computed.results.components;
  const StructureResult& r = computed.results.structure;
  std::vector<std::string> names;
  std::size_t name_chars = 4, shape_chars = 5;
  for (const Component& in : components) {
    names.push_back(CleanText(in.name));
    name_chars = std::max(name_chars, Characters(names.back()));
    shape_chars = std::max(shape_chars, Characters(rigidsum::ShapeName(in.code)));
  }
  const double x_number = left, x_name = left + 5 * LEGEND_CHAR;
  const double x_shape = x_name + (name_chars + 2) * LEGEND_CHAR;
  const double x_weight = x_shape + (shape_chars + 2) * LEGEND_CHAR + 12 * LEGEND_CHAR;
  right = std::max(x_weight, left + 62 * LEGEND_CHAR);

  double y = top + 4;
  svg << "<g font-family=\"monospace\" font-size=\"11\" fill=\"#222\">\n";
  TextAt(svg, left, y, "font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\"", "Components");
  y += LEGEND_ROW + 2;
  const char* header = "font-weight=\"bold\"";
  TextAt(svg, x_number, y, header, "No.");
  TextAt(svg, x_name, y, header, "Name");
  TextAt(svg, x_shape, y, header, "Shape");
  TextAt(svg, x_weight, y, "font-weight=\"bold\" text-anchor=\"end\"", "Weight (lb)");
  Line(svg, left, y + 4, x_weight, y + 4, "stroke=\"#888\"");
  for (int i = 1; i <= static_cast<int>(results.size()); ++i) {
    y += LEGEND_ROW;
    const std::string fill = drawn[i - 1].warning ? std::string(" fill=\"") + WARNING_COLOUR + "\"" : "";
    TextAt(svg, x_number, y, fill, std::to_string(i));
    TextAt(svg, x_name, y, fill, names[i - 1]);
    TextAt(svg, x_shape, y, fill, rigidsum::ShapeName(components[i - 1].code));
    TextAt(svg, x_weight, y, "text-anchor=\"end\"" + fill, Short(results[i - 1].weight));
  }
  y += LEGEND_ROW;
  Line(svg, left, y - 10, x_weight, y - 10, "stroke=\"#888\"");
  TextAt(svg, x_name, y, "font-weight=\"bold\"", "System");
  TextAt(svg, x_weight, y, "font-weight=\"bold\" text-anchor=\"end\"", Short(r.weight));
  y = GroupLegend(svg, left, y, computed, right);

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
  TextAt(svg, left, y, "font-weight=\"bold\"", "Principal moments about the CG (slug*ft^2) and axes");
  if (PrincipalAxesUsable(computed)) {
    for (int k = 0; k < 3; ++k) {
      y += LEGEND_ROW;
      const std::string text = std::to_string(k + 1) + ": " + Short(Moment(r, k)) + "  (" +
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
    y += LEGEND_ROW;
  }
  svg << "</g>\n";
  return y;
}

// The groups under the table of components: a swatch of each colour, each
// group's path (a path's levels indented), its weight and its CG. Returns
// the last row's baseline; nothing without groups.
double GroupLegend(Svg& svg, double left, double y, const ComputedStructure& computed, double& right) {
  const std::vector<rigidsum::GroupResult>& groups = computed.results.groups;
  if (groups.empty()) return y;
  const std::vector<std::string> own = OwnGroups(computed);
  y += LEGEND_ROW * 1.6;
  TextAt(svg, left, y, "font-family=\"sans-serif\" font-size=\"12\" font-weight=\"bold\"",
         "Groups (weight lb, CG in)");
  for (const rigidsum::GroupResult& g : groups) {
    y += LEGEND_ROW;
    const bool coloured = std::find(own.begin(), own.end(), g.path) != own.end();
    if (coloured) {
      svg << "<rect x=\"";
      svg.Px(left) << "\" y=\"";
      svg.Px(y - 9) << "\" width=\"10\" height=\"10\" fill=\"" << GroupColour(own, g.path) << "\"/>\n";
    }
    const std::size_t depth = static_cast<std::size_t>(std::count(g.path.begin(), g.path.end(), '/'));
    const std::string text = std::string(2 * depth, ' ') + CleanText(g.path) + "  " + Short(g.weight) + "  (" +
                             Short(g.cg.x) + ", " + Short(g.cg.y) + ", " + Short(g.cg.z) + ")";
    TextAt(svg, left + 2 * LEGEND_CHAR, y, "", text);
    right = std::max(right, left + (2 + Characters(text)) * LEGEND_CHAR);
  }
  return y;
}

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
  if (!PrincipalAxesUsable(computed) || !Finite(cg)) return;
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

std::string SvgSheet(const ComputedStructure& computed) {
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
    ViewFrame(body, box);
    Components(body, box, computed, drawn, heaviest);
    PrincipalArrows(body, box, arrows);
    SystemCG(body, box, r.cg);
  }
  double legend_right = 0;
  const double legend_bottom = Legend(body, column2, row2, computed, drawn, legend_right);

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
         "System weight " + Short(r.weight) + " lb, centre of gravity (" + Short(r.cg.x) + ", " +
             Short(r.cg.y) + ", " + Short(r.cg.z) + ") in. All views to one scale, in inches.");
  svg << body.out << "</svg>\n";
  return svg.out;
}

}  // namespace rigidsum_view
