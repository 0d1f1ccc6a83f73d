// SVG pieces of the sheet: see svg_primitives.h.
#include "svg_primitives.h"

#include <cmath>
#include <string>

namespace rigidsum_view::sheet {

std::string Short(double value, int digits) {
  if (!std::isfinite(value)) return "not finite";
  std::string s;
  AppendShort(s, value, digits);
  return s;
}

void Line(Svg& svg, double x1, double y1, double x2, double y2, std::string_view attributes) {
  svg << "<line x1=\"";
  svg.Px(x1) << "\" y1=\"";
  svg.Px(y1) << "\" x2=\"";
  svg.Px(x2) << "\" y2=\"";
  svg.Px(y2) << "\" " << attributes << "/>\n";
}

// The `clean` argument goes through Svg::Text and is escaped there, while `attributes` is copied
// verbatim, so callers must pass `attributes` as finished, well-formed markup.
void TextAt(Svg& svg, double x, double y, std::string_view attributes, std::string_view clean) {
  svg << "<text x=\"";
  svg.Px(x) << "\" y=\"";
  svg.Px(y) << "\" " << attributes << ">";
  svg.Text(clean) << "</text>\n";
}

std::size_t Characters(std::string_view clean) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and add nothing, so the two bytes C3 A9 of one
  // accented letter count as 1.
  for (unsigned char c : clean) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace rigidsum_view::sheet
