// Line layouts shared by the console, the results report and the trace: the
// free-format record of text, integer and double items, the labelled record,
// and the fixed eigen and matrix-row records. Every digit comes from
// std::to_chars, which rounds correctly; nothing here generates digits itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace rigidsum {

// Longest record the program builds is about 110 characters; the solver's
// trace of a larger matrix may run longer, so leave ample room.
constexpr int LINE_CAPACITY = 1024;

constexpr int FREE_INTEGER_WIDTH = 11;
constexpr int FREE_DOUBLE_WIDTH = 25;
constexpr int LABELLED_FIELD_WIDTH = 13;

// One output record under construction, without its line end. Items that
// would overflow LINE_CAPACITY are cut (no record of the program comes near).
struct Line {
  char text[LINE_CAPACITY];
  int length = 0;
  bool has_items = false;  // a free-format item has been written
  bool after_text = false;  // the last free-format item was text

  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Writes the free double field into field[0..24]:
//   1.0    -> "  1.0000000000000000     "
//   0.1    -> " 0.10000000000000001     "
//   1.0e17 -> "  1.0000000000000000E+017"
//   NaN    -> "                      NaN"
void FormatFreeDouble(double value, char field[FREE_DOUBLE_WIDTH]);

// Writes a scientific field with 5 digits after the point, right-justified in
// width columns (13 or 15):  1.0 -> "  1.00000E+00",  1e-300 -> "  1.00000-300".
void FormatScientific(double value, int width, char* field);

// Free-format items. The record starts with one blank; each item but the
// first is preceded by one blank, except a text item that follows text.
void FreeText(Line& line, std::string_view text);
void FreeInteger(Line& line, std::int32_t value);   // 11 columns
void FreeDouble(Line& line, double value);          // 25 columns

// The 13-column fields formatted last, by their value's bits, for a writer
// to reuse. A component's report block repeats the values its placement has
// just written to the trace, zeros and unit cosines recur everywhere, and
// structures repeat their parts: a hit copies 13 characters where a
// conversion costs some four hundred instructions. The digits still come
// from to_chars, once per value. A memo belongs to the writers of one run
// (the report and the trace share one); 256 fields take 6 KiB.
struct FieldMemo {
  struct Field {
    std::uint64_t bits;
    char text[LABELLED_FIELD_WIDTH];
    bool used;
  };
  Field slot[256] = {};
};

// A label with no leading blank, then each value in a 13-column field.
//   LabelledLine("xl", {10.0}) -> "xl  1.00000E+01"
Line LabelledLine(std::string_view label, std::initializer_list<double> values);
Line LabelledLine(std::string_view label, const double* values, std::size_t count);

// The same record written at `out`, which has room for LabelledSize
// characters, its fields taken from `memo` where it holds them (none when
// null); returns the end of the record.
constexpr std::size_t LabelledSize(std::string_view label, std::size_t count) {
  return label.size() + LABELLED_FIELD_WIDTH * count;
}
char* PutLabelled(char* out, std::string_view label, const double* values, std::size_t count,
                  FieldMemo* memo);

// " eigenvalue  " index(3) value(15) and " eigenvector " index(3) 3 x value(15).
Line EigenvalueLine(int index, double value);
Line EigenvectorLine(int index, double x, double y, double z);

// Three 15-column scientific fields and nothing else.
Line MatrixRowLine(double a, double b, double c);

// Free-format record builders for the common shapes of record.
inline void AppendItem(Line& line, std::string_view text) { FreeText(line, text); }
inline void AppendItem(Line& line, const char* text) { FreeText(line, text); }
inline void AppendItem(Line& line, std::int32_t value) { FreeInteger(line, value); }
inline void AppendItem(Line& line, double value) { FreeDouble(line, value); }

template <typename... Items>
Line FreeLine(const Items&... items) {
  Line line;
  line.text[0] = ' ';
  line.length = 1;
  (AppendItem(line, items), ...);
  return line;
}

// A free-format record written straight into room made for it: the leading
// blank and FreeItemSize for each item. Same layout as the Line items above.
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

}  // namespace rigidsum
