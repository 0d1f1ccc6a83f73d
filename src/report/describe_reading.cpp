// The words of what a reading left out, and where and why it stopped: see
// rigidsum/describe.h.
#include "rigidsum/describe.h"

#include <climits>
#include <cstdio>

namespace rigidsum {
namespace {

constexpr std::size_t QUOTED_ITEM_LENGTH = 20;

std::string Plural(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char* LineKind(int needed) { return needed == 7 ? "code line" : "point line"; }

// Text where a code line or a point line should begin is most likely a
// record out of step, or a comment the input format does not have.
std::string LikelyCause(const ReadStop& stop) {
  if (stop.item != 1) return "";
  if (stop.text[0] == '#') return " (the input has no comment lines)";
  return " (a line missing, or one too many, above it?)";
}

// Why the reading stopped at its line, e.g. "3 values where 7 are needed".
std::string StopCause(const ReadStop& stop) {
  switch (stop.reason) {
    case StopReason::None: return "";
    case StopReason::NotANumber:
      if (stop.text.empty()) return "item " + std::to_string(stop.item) + " is empty (nothing between two commas)";
      return "item " + std::to_string(stop.item) + ", " + QuotedItem(stop.text) + ", is not a number" +
             LikelyCause(stop);
    case StopReason::CodeNotWhole: return "the shape code " + QuotedItem(stop.text) + " is not a whole number";
    case StopReason::TooFewValues: {
      std::string cause = "the " + std::string(LineKind(stop.needed)) + " holds " +
                          Plural(stop.values, "value", "values") + " where " + std::to_string(stop.needed) +
                          " are needed";
      if (stop.past_column_80) cause += " (only the first 80 columns of a line are read)";
      return cause;
    }
    case StopReason::EndsInComponent:
      return "the file ends inside a component, before its " + std::string(LineKind(stop.needed));
    case StopReason::ReadError: return "cannot be read: " + stop.error.message();
  }
  return "";
}

}  // namespace

std::string CutValueText(const CutValue& cut) {
  return "line " + std::to_string(cut.line) + ": item " + std::to_string(cut.item) + ", " + QuotedItem(cut.written) +
         ", is read as " + QuotedItem(cut.read) + ": it crosses column 80";
}

std::string QuotedItem(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < QUOTED_ITEM_LENGTH; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      quoted += hex;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  if (text.size() > QUOTED_ITEM_LENGTH) quoted += "...";
  return quoted + "\"";
}

std::vector<std::string> ReadingWarnings(std::string_view file_name, const Reading& reading) {
  std::vector<std::string> warnings;
  const std::string file(file_name);
  // The surplus values and the cut ones in line order (a line's cut value,
  // among those it needs, before its surplus).
  std::size_t next_cut = 0;
  auto cut_before = [&](long line) {
    for (; next_cut < reading.cut.size() && reading.cut[next_cut].line <= line; ++next_cut)
      warnings.push_back(file + ", " + CutValueText(reading.cut[next_cut]));
  };
  for (const SurplusValue& s : reading.surplus) {
    cut_before(s.line);
    warnings.push_back(file + ", line " + std::to_string(s.line) + ": item " + std::to_string(s.item) + ", " +
                       QuotedItem(s.text) + ", is more than the " + std::to_string(s.needed) + " values the " +
                       LineKind(s.needed) + " needs and is ignored (a decimal comma reads as two values)");
  }
  cut_before(LONG_MAX);
  const ReadStop& stop = reading.stop;
  if (stop.reason != StopReason::None && !stop.blank_tail)
    warnings.push_back(file + ", " + ReadStopText(stop) + "; reading stopped there, " +
                       Plural(reading.count, "component", "components") + " read");
  return warnings;
}

std::string ReadStopText(const ReadStop& stop) {
  if (stop.reason == StopReason::None) return "the file ends after a complete component";
  return "line " + std::to_string(stop.line) + ": " + StopCause(stop);
}

}  // namespace rigidsum
