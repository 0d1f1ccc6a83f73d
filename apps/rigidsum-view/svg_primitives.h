// The pieces of SVG the sheet is made of: text built piece by piece, with
// coordinates to two decimals and clean text escaped; numbers for labels;
// lines and text at a point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text_out.h"

namespace rigidsum_view::sheet {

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

// `value` rounded to `digits` significant digits for a label ("not
// finite" for a value that is not a finite number).
std::string Short(double value, int digits = 6);

// A line from (x1, y1) to (x2, y2), and clean text at (x, y), each with
// `attributes` as they are.
void Line(Svg& svg, double x1, double y1, double x2, double y2, std::string_view attributes);
void TextAt(Svg& svg, double x, double y, std::string_view attributes, std::string_view clean);

// The number of characters (not bytes) of clean UTF-8 text: the legend's
// columns are set in a monospace font and placed by that count.
std::size_t Characters(std::string_view clean);

}  // namespace rigidsum_view::sheet
