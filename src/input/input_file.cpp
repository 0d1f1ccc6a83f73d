// The scan and read passes: see input_file.h.
#include "input/input_file.h"

#include <cstdint>

#include "base/text.h"
#include "input/free_format.h"

namespace rigidsum {
namespace {

constexpr int CODE_LINE_VALUES = 7;   // the code, rho and a to e
constexpr int POINT_LINE_VALUES = 9;  // P1, P2 and P3

// The line as read: its padding holds only blanks, which no item reads.
std::string_view Text(const LineReader& input, const char text[LINE_WIDTH]) {
  return {text, static_cast<std::size_t>(input.length)};
}

bool IsBlankLine(const LineReader& input, const char text[LINE_WIDTH]) {
  if (input.past_width) return false;
  for (int i = 0; i < input.length; ++i)
    if (text[i] != ' ' && text[i] != '\t') return false;
  return true;
}

// The scan's progress through one record: how many of its lines were read
// and whether they all were blank.
struct Record {
  LineReader& input;
  LineSink* echo;
  char text[LINE_WIDTH];  // the last line read (not cleared: ReadLine fills it)
  bool blank = true;

  Record(LineReader& reader, LineSink* sink) : input(reader), echo(sink) {}

  // Reads one line and hands it, without trailing blanks, to the echo.
  bool Next() {
    if (!ReadLine(input, text)) return false;
    const std::string_view trimmed = TrimmedName(text, input.length);
    if (echo != nullptr) echo->Line(trimmed);
    if (blank) blank = IsBlankLine(input, text);
    return true;
  }
};

// Where a line that ReadFreeFormat refused stopped the scan.
void SetLineStop(ReadStop& stop, const LineReader& input, int status, int item,
                 std::string_view bad, bool code_line) {
  stop.line = input.line_number;
  stop.needed = code_line ? CODE_LINE_VALUES : POINT_LINE_VALUES;
  stop.past_column_80 = input.past_width;
  if (status == FREE_SHORT) {
    stop.reason = StopReason::TooFewValues;
    stop.values = item - 1;
    return;
  }
  stop.item = item;
  stop.text = std::string(bad);
  // "3.0" or "1e3" as the code: a number, but not a whole one.
  stop.reason = code_line && item == 1 && IsReal(bad) ? StopReason::CodeNotWhole : StopReason::NotANumber;
}

// After an early stop: true when every line left holds only blanks and tabs.
bool OnlyBlankLinesLeft(LineReader& input) {
  char text[LINE_WIDTH];
  while (ReadLine(input, text))
    if (!IsBlankLine(input, text)) return false;
  return input.error == 0;
}

// Reads one data line: converts its values into `cp` when a component is
// being kept, or into `values` when its values are (the code into `code`),
// or else checks them. Returns a FreeFormatStatus.
int ScanDataLine(const Record& r, bool code_line, Component* cp, ScannedValues* values, int& item,
                 std::string_view& bad, std::string_view& surplus) {
  const std::string_view line = Text(r.input, r.text);
  if (cp != nullptr)
    return code_line ? ReadCodeLine(line, *cp, item, &bad, &surplus)
                     : ReadPointLine(line, *cp, item, &bad, &surplus);
  if (values != nullptr) {
    std::int32_t unused = 0;
    return code_line ? ReadFreeFormat(line, true, values->code, values->values, CODE_LINE_VALUES, item, &bad, &surplus)
                     : ReadFreeFormat(line, false, unused, values->values + CODE_LINE_VALUES - 1, POINT_LINE_VALUES,
                                      item, &bad, &surplus);
  }
  return CheckFreeFormat(line, code_line, code_line ? CODE_LINE_VALUES : POINT_LINE_VALUES, item, &bad,
                         &surplus);
}

// The values the scan kept of a code line (the code, rho and a to e) or
// of a point line (P1, P2, P3), into `cp`.
void TakeScannedLine(const ScannedValues& s, bool code_line, Component& cp) {
  const double* v = s.values;
  if (code_line) {
    cp.code = s.code;
    cp.rho = v[0], cp.a = v[1], cp.b = v[2], cp.c = v[3], cp.d = v[4], cp.e = v[5];
  } else {
    cp.p1 = {v[6], v[7], v[8]};
    cp.p2 = {v[9], v[10], v[11]};
    cp.p3 = {v[12], v[13], v[14]};
  }
}

// A value of a line that stands in column 80 and runs on past it: noted in
// `cut` as read and as written.
void NoteCutValue(const LineReader& input, const char text[LINE_WIDTH], int needed, std::vector<CutValue>& cut) {
  if (input.run_on_length == 0 || input.length < LINE_WIDTH) return;
  const char last = text[LINE_WIDTH - 1];
  if (last == ' ' || last == '\t' || last == ',' || last == '/') return;
  std::string_view item;
  const int value = ValueAtEnd(Text(input, text), needed, item);
  if (value == 0) return;
  cut.push_back({input.line_number, value, std::string(item),
                 std::string(item) + std::string(input.run_on, static_cast<std::size_t>(input.run_on_length))});
}

}  // namespace

int ReadCodeLine(std::string_view text, Component& cp, int& item, std::string_view* bad,
                 std::string_view* surplus) {
  double v[6];
  std::int32_t code = 0;
  int status = ReadFreeFormat(text, true, code, v, CODE_LINE_VALUES, item, bad, surplus);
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

int ReadPointLine(std::string_view text, Component& cp, int& item, std::string_view* bad,
                  std::string_view* surplus) {
  double v[9];
  std::int32_t unused = 0;
  int status = ReadFreeFormat(text, false, unused, v, POINT_LINE_VALUES, item, bad, surplus);
  if (status != FREE_OK) return status;
  cp.p1 = {v[0], v[1], v[2]};
  cp.p2 = {v[3], v[4], v[5]};
  cp.p3 = {v[6], v[7], v[8]};
  return FREE_OK;
}

long ReadAndScanInputData(LineReader& input, LineSink* echo, std::vector<Component>* keep,
                          std::size_t keep_at_most, ReadStop& stop, long& lines,
                          std::vector<SurplusValue>* surplus, std::vector<ScannedValues>* scanned,
                          std::vector<CutValue>* cut) {
  stop = ReadStop{};
  long kgood = 0;
  Component cp;
  ScannedValues values;
  if (keep != nullptr || input.checksum == nullptr) scanned = nullptr;
  for (;;) {
    Record r(input, echo);
    Component* into = keep != nullptr && static_cast<std::size_t>(kgood) < keep_at_most ? &cp : nullptr;
    ScannedValues* values_into = scanned != nullptr && scanned->size() < scanned->capacity() ? &values : nullptr;
    int item = 0;
    std::string_view bad;
    int status = FREE_OK;
    bool complete = false;
    int lines_read = 0;
    // The name line, the code line, the point line.
    for (int part = 0; part < 3; ++part) {
      if (!r.Next()) break;
      ++lines_read;
      if (part == 0) {
        if (into != nullptr) into->name = std::string(TrimmedName(r.text, input.length));
        continue;
      }
      std::string_view extra;
      status = ScanDataLine(r, part == 1, into, values_into, item, bad, extra);
      if (status != FREE_OK) {
        SetLineStop(stop, input, status, item, bad, part == 1);
        break;
      }
      if (values_into != nullptr) (part == 1 ? values.after_code_line : values.after_point_line) = input.checksum->hash;
      const int needed = part == 1 ? CODE_LINE_VALUES : POINT_LINE_VALUES;
      if (cut != nullptr) NoteCutValue(input, r.text, needed, *cut);
      if (!extra.empty() && surplus != nullptr)
        surplus->push_back({input.line_number, needed + 1, std::string(extra), needed});
      complete = part == 2;
    }
    lines = input.line_number;
    if (complete) {
      if (input.checksum != nullptr) Mark(*input.checksum);  // what the read pass will read
      // Counting goes on past any table's size; the caller refuses such a file.
      if (kgood < INT32_MAX) ++kgood;
      if (into != nullptr) keep->push_back(cp);
      if (values_into != nullptr) scanned->push_back(values);
      continue;
    }
    if (status == FREE_OK) {  // the file ended, or a read failed
      if (input.error != 0) {
        stop.reason = StopReason::ReadError;
        stop.error = std::error_code(input.error, std::system_category());
        stop.line = input.line_number + 1;
        return kgood;
      }
      if (lines_read == 0) return kgood;  // right after a complete component
      stop.reason = StopReason::EndsInComponent;
      stop.line = input.line_number + 1;
      stop.needed = lines_read == 1 ? CODE_LINE_VALUES : POINT_LINE_VALUES;
    }
    stop.blank_tail = r.blank && OnlyBlankLinesLeft(input);
    return kgood;
  }
}

bool ReadComponentTable(LineReader& input, long ncomp, std::vector<Component>& table, Reread& failure,
                        const std::vector<ScannedValues>* scanned) {
  char text[LINE_WIDTH];
  table.clear();
  table.reserve(static_cast<std::size_t>(ncomp));
  // Until a line differs from the scan's, the scan's values serve.
  const std::size_t same = input.checksum != nullptr && scanned != nullptr ? scanned->size() : 0;
  bool in_step = same > 0;
  for (long i = 1; i <= ncomp; ++i) {
    const ScannedValues* values = in_step && static_cast<std::size_t>(i) <= same ? &(*scanned)[i - 1] : nullptr;
    Component cp;
    for (int part = 0; part < 3; ++part) {
      if (!ReadLine(input, text)) {
        failure.line = input.line_number + 1;
        failure.status = input.error != 0 ? RereadStatus::ReadError : RereadStatus::EndsEarly;
        if (input.error != 0) failure.error = std::error_code(input.error, std::system_category());
        return false;
      }
      if (part == 0) {
        cp.name = std::string(TrimmedName(text, input.length));
        continue;
      }
      if (values != nullptr &&
          input.checksum->hash == (part == 1 ? values->after_code_line : values->after_point_line)) {
        TakeScannedLine(*values, part == 1, cp);  // the very lines the scan read: its values
        continue;
      }
      values = nullptr;  // from this line on, the file is not what the scan read
      in_step = false;
      const int status = part == 1 ? ReadCodeLine(Text(input, text), cp, failure.item)
                                   : ReadPointLine(Text(input, text), cp, failure.item);
      if (status != FREE_OK) {
        failure.line = input.line_number;
        failure.status = RereadStatus::NotANumber;
        return false;
      }
    }
    table.push_back(std::move(cp));
  }
  return true;
}

}  // namespace rigidsum
