// Fuzz target: the free-format value reader on one data line, as ParseText
// reads it inside a record, both kinds of line: the line as the code line (a
// code and six numbers) before a plain point line, and as the point line
// (nine coordinates) after a plain code line. The line is the input up to
// its first line end. Reading must stop on that line or read the record;
// checking the values without keeping them (keep_at_most 0) must stop at the
// same place for the same reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rigidsum/reading.h"

using namespace rigidsum;

namespace {

bool SameStop(const ReadStop& a, const ReadStop& b) {
  return a.reason == b.reason && a.line == b.line && a.item == b.item && a.text == b.text &&
         a.values == b.values && a.needed == b.needed && a.past_column_80 == b.past_column_80 &&
         a.blank_tail == b.blank_tail && a.error == b.error;
}

// `record` holds the fuzzed line as its line 2 (code line) or 3 (point line).
void Check(const std::string& record, bool code_line, std::string_view line) {
  ReadOptions options;
  const Reading kept = ParseText(record, options);
  options.keep_at_most = 0;
  const Reading checked = ParseText(record, options);
  if (!SameStop(kept.stop, checked.stop) || kept.count != checked.count || kept.line_count != checked.line_count)
    __builtin_trap();
  if (!checked.components.empty()) __builtin_trap();

  const ReadStop& stop = kept.stop;
  const long fuzzed_line = code_line ? 2 : 3;
  const int needed = code_line ? 7 : 9;
  if (stop.reason == StopReason::None) {
    if (kept.count != 1 || kept.components.size() != 1 || kept.line_count != 3) __builtin_trap();
    if (code_line && line.find_first_not_of(" \t") == std::string_view::npos) __builtin_trap();
    return;
  }
  if (kept.count != 0 || !kept.components.empty() || stop.line != fuzzed_line || stop.needed != needed)
    __builtin_trap();
  switch (stop.reason) {
    case StopReason::NotANumber:
      if (stop.item < 1 || stop.item > needed) __builtin_trap();
      if (stop.text.size() > line.size() || line.find(stop.text) == std::string_view::npos) __builtin_trap();
      break;
    case StopReason::CodeNotWhole:
      if (!code_line || stop.item != 1 || stop.text.empty()) __builtin_trap();
      break;
    case StopReason::TooFewValues:
      if (stop.values < 0 || stop.values >= needed) __builtin_trap();
      break;
    default: __builtin_trap();  // a line of a record in memory cannot end the file or fail a read
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find_first_of("\r\n"));
  const std::string text(line);
  Check("Nose cone\n" + text + "\n30 0 0 50 0 0 0 0 0\n", true, line);
  Check("Nose cone\n3 0.1 5 4 3 2.5 0\n" + text + "\n", false, line);
  return 0;
}
