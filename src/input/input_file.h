// The two passes over a component input file. A component is three lines:
// its name; the shape code and six numbers; the nine coordinates of P1, P2
// and P3. The scan pass hands every line it reads to the echo (the report's
// copy of the input) while it counts the complete components, and finds
// where and why it stopped; the read pass then reads exactly that many
// components from the start. Both see only the first 80 characters of a line.
#pragma once

#include <cstdint>
#include <vector>

#include "input/line_reader.h"
#include "rigidsum/reading.h"

namespace rigidsum {

// What the scan read from the two data lines of a complete component, for
// a second pass over the same file: the code, rho and a to e, the nine
// coordinates, and the scan's line checksum after each data line. A second
// pass whose own checksum is the same after that line has read, byte for
// byte, the lines the scan read up to there, and takes these values
// instead of converting the line's text again.
struct ScannedValues {
  std::int32_t code;
  double values[15];  // rho, a to e; P1, P2, P3
  std::uint64_t after_code_line;
  std::uint64_t after_point_line;
};

// Reads records up to the first incomplete or unreadable one, handing each
// line read to `echo` (when given) and keeping the first `keep_at_most`
// complete components in `keep` (when given; otherwise their values are only
// checked). Sets `stop`, and `lines` to the number of lines read (and
// echoed); when the scan stopped early it reads on, without handing those
// lines on, to tell whether only blank lines follow. Returns the count of
// complete components.
// Every line it accepts that holds a value to spare is noted in `surplus`
// (when given), and every value it accepts cut at column 80 in `cut` (when
// given). With a checksum on the reader, its mark is left at the end
// of the last complete component, and when `scanned` is given (not with
// `keep`), the values of the first complete components are kept there, as
// many as its capacity, which the caller reserves (it never grows): the
// other lines' values are only checked.
long ReadAndScanInputData(LineReader& input, LineSink* echo, std::vector<Component>* keep,
                          std::size_t keep_at_most, ReadStop& stop, long& lines,
                          std::vector<SurplusValue>* surplus = nullptr,
                          std::vector<ScannedValues>* scanned = nullptr, std::vector<CutValue>* cut = nullptr);

// Reads components 1 to ncomp from the start of the file into `table`.
// Returns true, or false with `failure` set when a value cannot be read, a
// read fails or the file ends early (possible only if the file changed since
// the scan). With `scanned` (the scan's values) and a checksum on the reader
// (started anew at the start of the file), a data line whose checksum is the
// scan's takes the scan's values; the others are read as always.
bool ReadComponentTable(LineReader& input, long ncomp, std::vector<Component>& table, Reread& failure,
                        const std::vector<ScannedValues>* scanned = nullptr);

// Reads a data line into the component: the code and rho, a..e (7 items) or
// the nine coordinates. Returns a FreeFormatStatus with `item` and `bad` as
// ReadFreeFormat sets them.
int ReadCodeLine(std::string_view text, Component& cp, int& item, std::string_view* bad = nullptr,
                 std::string_view* surplus = nullptr);
int ReadPointLine(std::string_view text, Component& cp, int& item, std::string_view* bad = nullptr,
                  std::string_view* surplus = nullptr);

}  // namespace rigidsum
