// The views of the sheet: see sheet_views.h.
#include "sheet_views.h"

#include <string>
#include <string_view>

namespace rigidsum_view::sheet {
namespace {

using rigidsum::Component;
using rigidsum::ComponentResult;

constexpr double MAX_DOT_RADIUS = 11;  // the heaviest component's CG dot
constexpr double MIN_DOT_RADIUS = 1.5; // so that the lightest still shows

constexpr const char* VIEW_TITLES[VIEW_COUNT] = {"Top view (x-y)", "Side view (x-z)",
                                                 "Front view (y-z)"};
constexpr const char* AXIS_NAMES[3] = {"x", "y", "z"};
// Structure axis (0: x, 1: y, 2: z) that goes right and up in each view.
constexpr int RIGHT_AXIS[VIEW_COUNT] = {0, 0, 1};
constexpr int UP_AXIS[VIEW_COUNT] = {1, 2, 2};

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

std::string ComponentTitle(const ComputedStructure& computed, int number, const SheetUnits& units) {
  const Component& in = computed.reading.components[number - 1];
  return "Component " + std::to_string(number) + ": " + CleanText(in.name) + " (" +
         rigidsum::ShapeName(in.code) + "), " + Short(units.Weight(computed.results.components[number - 1].weight)) +
         " " + units.MassName();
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
void WarningMark(Svg& svg, const ViewBox& box, Labels& labels, const ComponentDrawing& d, int number,
                 double dot_radius) {
  const bool at_cg = AllFinite(d.cg);
  if (!at_cg && !AllFinite(d.first_point)) return;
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

}  // namespace

// The frame, the grid and ticks, the lines through the origin and the titles
// of one view. The ticks are round values of the length unit of `units`,
// each placed at its value in inches.
void ViewFrame(Svg& svg, const ViewBox& box, const SheetUnits& units) {
  const int right_axis = RIGHT_AXIS[box.view], up_axis = UP_AXIS[box.view];
  const double right_hi = box.right_lo + box.width / box.scale;
  const double up_lo = box.up_hi - box.height / box.scale;
  const double bottom = box.top + box.height, far_right = box.left + box.width;
  svg << "<g font-family=\"sans-serif\" font-size=\"10\" fill=\"#444\">\n";

  const double right_lo_u = units.Length(box.right_lo), right_hi_u = units.Length(right_hi);
  const double step_right = TickStep(right_hi_u - right_lo_u, static_cast<int>(box.width / 90));
  for (double k = std::ceil(right_lo_u / step_right); k * step_right <= right_hi_u; ++k) {
    const double x = box.X(units.InchesOf(k * step_right));
    Line(svg, x, box.top, x, bottom, "stroke=\"#ececec\"");
    Line(svg, x, bottom, x, bottom + 5, "stroke=\"#888\"");
    TextAt(svg, x, bottom + 17, "text-anchor=\"middle\"", Short(k * step_right));
  }
  const double up_lo_u = units.Length(up_lo), up_hi_u = units.Length(box.up_hi);
  const double step_up = TickStep(up_hi_u - up_lo_u, static_cast<int>(box.height / 55));
  for (double k = std::ceil(up_lo_u / step_up); k * step_up <= up_hi_u; ++k) {
    const double y = box.Y(units.InchesOf(k * step_up));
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
         std::string(AXIS_NAMES[right_axis]) + " (" + units.LengthName() + ")");
  svg << "<text x=\"0\" y=\"0\" text-anchor=\"middle\" font-size=\"11\" transform=\"translate(";
  svg.Px(box.left - 52) << ",";
  svg.Px(box.top + box.height / 2) << ") rotate(-90)\">" << AXIS_NAMES[up_axis] << " (" << units.LengthName()
                              << ")</text>\n";
  TextAt(svg, box.left, box.top - 9, "font-size=\"12\" font-weight=\"bold\" fill=\"#222\"",
         VIEW_TITLES[box.view]);
  svg << "</g>\n";
}

// Outlines, then the CG dots with their numbers on top of every outline.
void Components(Svg& svg, const ViewBox& box, const ComputedStructure& computed,
                const std::vector<ComponentDrawing>& drawn, double heaviest, const SheetUnits& units) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const char* colour = drawn[i].colour;
    svg << "<g fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.2\" "
        << "stroke-linejoin=\"round\">\n<title>";
    svg.Text(ComponentTitle(computed, static_cast<int>(i) + 1, units)) << "</title>\n";
    Polylines(svg, box, drawn[i].outline[box.view]);
    svg << "</g>\n";
  }
  Labels labels;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (drawn[i].warning)
      WarningMark(svg, box, labels, drawn[i], number, DotRadius(computed.results.components[i].weight, heaviest));
    if (!AllFinite(drawn[i].cg)) continue;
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
  if (!AllFinite(cg)) return;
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

}  // namespace rigidsum_view::sheet
