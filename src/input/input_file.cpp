// The scan and read passes: see input_file.h.
#include "input/input_file.h"

#include <cstring>

#include "input/free_format.h"

namespace rigidsum {
namespace {

// The line as read: its padding holds only blanks, which no item reads.
std::string_view Text(const LineReader& input, const char text[LINE_WIDTH]) {
  return {text, static_cast<std::size_t>(input.length)};
}

// Reads one line and copies it, without trailing blanks, into the report.
bool EchoLine(LineReader& input, OutFile& report, char text[LINE_WIDTH]) {
  if (!ReadLine(input, text)) return false;
  WriteFree(report, TrimmedName(text, input.length));
  return true;
}

}  // namespace

int ReadCodeLine(std::string_view text, Component& cp, int& item) {
  double v[6];
  std::int32_t code = 0;
  int status = ReadFreeFormat(text, true, code, v, 7, item);
  if (status != FREE_OK) return status;
  cp.code = code;
  cp.rho = v[0];
  cp.a = v[1];
  cp.b = v[2];
  cp.c = v[3];
  cp.d = v[4];
  cp.e = v[5];
  return FREE_OK;
}

int ReadPointLine(std::string_view text, Component& cp, int& item) {
  double v[9];
  std::int32_t unused = 0;
  int status = ReadFreeFormat(text, false, unused, v, 9, item);
  if (status != FREE_OK) return status;
  cp.x1 = v[0], cp.y1 = v[1], cp.z1 = v[2];
  cp.x2 = v[3], cp.y2 = v[4], cp.z2 = v[5];
  cp.x3 = v[6], cp.y3 = v[7], cp.z3 = v[8];
  return FREE_OK;
}

int ReadAndScanInputData(LineReader& input, OutFile& report, OutFile& console) {
  WriteFree(report, "INPUT DATA");
  std::int32_t kgood = 0;
  char text[LINE_WIDTH];
  int item = 0;
  while (EchoLine(input, report, text)) {
    if (!EchoLine(input, report, text)) break;
    if (CheckFreeFormat(Text(input, text), true, 7, item) != FREE_OK) break;
    if (!EchoLine(input, report, text)) break;
    if (CheckFreeFormat(Text(input, text), false, 9, item) != FREE_OK) break;
    // Counting goes on past the table's size; the driver refuses such a file.
    if (kgood < INT32_MAX) ++kgood;
  }
  WriteFree(console, kgood, " objects read from input file");
  WriteFree(report, kgood, " objects read from input file");
  return kgood;
}

int ReadComponentTable(LineReader& input, ComponentTable& table, int ncomp, ReadFailure& failure) {
  char text[LINE_WIDTH];
  for (int i = 1; i <= ncomp && i <= MAX_COMPONENTS; ++i) {
    Component& cp = table.at(i);
    for (int part = 0; part < 3; ++part) {
      if (!ReadLine(input, text)) {
        failure.line = input.line_number + 1;
        failure.error = input.error;
        failure.end_of_file = input.error == 0;
        return 1;
      }
      int status = FREE_OK;
      if (part == 0) std::memcpy(cp.name, text, NAME_LENGTH);
      if (part == 1) status = ReadCodeLine(Text(input, text), cp, failure.item);
      if (part == 2) status = ReadPointLine(Text(input, text), cp, failure.item);
      if (status != FREE_OK) {
        failure.line = input.line_number;
        return 1;
      }
    }
  }
  // The driver refuses larger counts; the table never claims more than it holds.
  table.ncomp = ncomp < MAX_COMPONENTS ? ncomp : MAX_COMPONENTS;
  return 0;
}

}  // namespace rigidsum
