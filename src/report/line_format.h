// Line layouts shared by the console, the results report and the trace: the
// free-format record of text, integer and double items, the labelled record,
// and the fixed eigen and matrix-row records. Each record is written in
// place, at a pointer with room for the size it announces beforehand, and
// the writer returns the record's end; the files (out_file.h) and the trace
// in memory make that room. Every digit comes from std::to_chars, which
// rounds correctly (or, with a standard library that has none for doubles,
// from snprintf, which does too: base/std_compat.h); nothing here
// generates digits itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rigidsum {

constexpr int FREE_INTEGER_WIDTH = 11;
constexpr int FREE_DOUBLE_WIDTH = 25;
constexpr int LABELLED_FIELD_WIDTH = 13;

// Writes the free double field into field[0..24]:
//   1.0    -> "  1.0000000000000000     "
//   0.1    -> " 0.10000000000000001     "
//   1.0e17 -> "  1.0000000000000000E+017"
//   NaN    -> "                      NaN"
void FormatFreeDouble(double value, char field[FREE_DOUBLE_WIDTH]);

// A free-format record: one blank, then the items, each but the first after
// one blank, except a text item that follows text. Integers take 11
// columns, doubles 25:
//   "Component ", 1, "  weight=", 1.0
//     -> " Component            1   weight=   1.0000000000000000     "
struct FreeRecord {
  char* end;  // where the next item goes
  bool has_items = false;
  bool after_text = false;
};

inline void PutItem(FreeRecord& record, std::string_view text) {
  if (record.has_items && !record.after_text) *record.end++ = ' ';
  std::memcpy(record.end, text.data(), text.size());
  record.end += text.size();
  record.has_items = true;
  record.after_text = true;
}
inline void PutItem(FreeRecord& record, const char* text) { PutItem(record, std::string_view(text)); }
void PutItem(FreeRecord& record, std::int32_t value);
void PutItem(FreeRecord& record, double value);

// The most an item takes, with the blank before it. A character array holds
// at most N - 1 characters: a bound that needs no strlen.
constexpr std::size_t FreeItemSize(std::string_view text) { return text.size() + 1; }
template <std::size_t N>
constexpr std::size_t FreeItemSize(const char (&)[N]) { return N; }
constexpr std::size_t FreeItemSize(std::int32_t) { return FREE_INTEGER_WIDTH + 1; }
constexpr std::size_t FreeItemSize(double) { return FREE_DOUBLE_WIDTH + 1; }

template <typename... Items>
constexpr std::size_t FreeSize(const Items&... items) {
  return (std::size_t{1} + ... + FreeItemSize(items));
}

// The record of the items at `out`, which has room for FreeSize(items...).
template <typename... Items>
char* PutFree(char* out, const Items&... items) {
  *out++ = ' ';
  FreeRecord record{out};
  (PutItem(record, items), ...);
  return record.end;
}

// A labelled record: the label with no leading blank, then each value in a
// 13-column field:
//   "xl", {10.0} -> "xl  1.00000E+01"
constexpr std::size_t LabelledSize(std::string_view label, std::size_t count) {
  return label.size() + LABELLED_FIELD_WIDTH * count;
}
char* PutLabelled(char* out, std::string_view label, const double* values, std::size_t count);

// " eigenvalue  " index(3) value(15), " eigenvector " index(3) 3 x value(15),
// and the matrix row of three 15-column fields and nothing else. An index
// that does not fit its 3 columns is "***".
//   PutEigenvalue(1, 2.0) -> " eigenvalue    1    2.00000E+00"
constexpr std::size_t EIGENVALUE_SIZE = 13 + 3 + 15;
constexpr std::size_t EIGENVECTOR_SIZE = 13 + 3 + 3 * 15;
constexpr std::size_t MATRIX_ROW_SIZE = 3 * 15;
char* PutEigenvalue(char* out, int index, double value);
char* PutEigenvector(char* out, int index, double x, double y, double z);
char* PutMatrixRow(char* out, double a, double b, double c);

}  // namespace rigidsum
