// The layouts of report/line_format.h as strings, for the tests to spell
// out whole records and fields: each is made by the very layout function
// the report and the trace write with.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/line_format.h"

namespace rigidsum {

// A free-format record (PutFree) as a string:
//   FreeText("Component ", 1, "  weight=", 1.0)
//     -> " Component            1   weight=   1.0000000000000000     "
template <typename... Items>
std::string FreeText(const Items&... items) {
  std::string text(FreeSize(items...), ' ');
  text.resize(static_cast<std::size_t>(PutFree(text.data(), items...) - text.data()));
  return text;
}

// A labelled record (PutLabelled) as a string:
//   LabelledText("xl", {10.0}) -> "xl  1.00000E+01"
inline std::string LabelledText(std::string_view label, std::initializer_list<double> values) {
  std::string text(LabelledSize(label, values.size()), ' ');
  PutLabelled(text.data(), label, values.begin(), values.size());
  return text;
}

// One scientific field of a width the layouts use: 13 columns, a field of
// a labelled record; 15 (any other width), a field of a matrix row and of
// the eigen records.
//   1.0 -> "  1.00000E+00" (13),  "    1.00000E+00" (15)
inline std::string ScientificText(double value, int width) {
  if (width == LABELLED_FIELD_WIDTH) return LabelledText("", {value});
  char row[MATRIX_ROW_SIZE];
  PutMatrixRow(row, value, 0, 0);
  return {row, MATRIX_ROW_SIZE / 3};
}

}  // namespace rigidsum
