// The warnings' texts: see rigidsum/diagnostics.h.
#include "rigidsum/diagnostics.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "assembly/fp_flags.h"

namespace rigidsum {
namespace {

// Turns the outcome of reading an input file and computing its components into warning sentences,
// returned as strings for the caller to show. ReadingWarnings covers surplus items and the point
// where reading stopped, ComponentWarnings one component, and SystemWarnings the totals. The
// functions that make a single warning return an empty string when there is nothing to report, and
// SystemWarnings drops those. Item texts from the input pass through QuotedItem, which shortens
// and escapes them.
constexpr std::size_t QUOTED_ITEM_LENGTH = 20;

std::string Plural(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The count of needed values identifies the kind of line: 7 means a code line, any other count a
// point line.
const char* LineKind(int needed) { return needed == 7 ? "code line" : "point line"; }

// Text where a code line or a point line should begin is most likely a
// record out of step, or a comment the input format does not have.
std::string LikelyCause(const ReadStop& stop) {
  // Only the first item of a line gets a hint; bad text further along says nothing about records
  // being out of step.
  if (stop.item != 1) return "";
  // StopCause has already returned for an empty text, so there is a first character to look at.
  if (stop.text[0] == '#') return " (the input has no comment lines)";
  return " (a line missing, or one too many, above it?)";
}

// A number as a warning shows it: the shortest text that reads back as it
// ("0.397"), or six significant digits ("2.0004").
std::string Shortest(double value) {
  char text[32];
  // to_chars writes no terminating NUL, so the string is built from the start and the returned
  // end. The longest shortest-form double takes 24 characters, so 32 are enough.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
std::string SixDigits(double value) {
  char text[32];
  // Works like printf's %g: trailing zeros are dropped and large values turn to an exponent, so
  // 1234567 gives "1.23457e+06".
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Why the reading stopped at its line, e.g. "3 values where 7 are needed".
std::string StopCause(const ReadStop& stop) {
  switch (stop.reason) {
    case STOP_NONE: return "";
    case STOP_NOT_A_NUMBER:
      // Tested before the general case, which would quote nothing and have LikelyCause look at a
      // first character.
      if (stop.text.empty()) return "item " + std::to_string(stop.item) + " is empty (nothing between two commas)";
      return "item " + std::to_string(stop.item) + ", " + QuotedItem(stop.text) + ", is not a number" +
             LikelyCause(stop);
    case STOP_CODE_NOT_WHOLE:
      return "the shape code " + QuotedItem(stop.text) + " is not a whole number";
    case STOP_TOO_FEW_VALUES: {
      std::string cause = "the " + std::string(LineKind(stop.needed)) + " holds " +
                          Plural(stop.values, "value", "values") + " where " +
                          std::to_string(stop.needed) + " are needed";
      if (stop.past_column_80) cause += " (only the first 80 columns of a line are read)";
      return cause;
    }
    case STOP_ENDS_IN_COMPONENT:
      return "the file ends inside a component, before its " + std::string(LineKind(stop.needed));
    case STOP_READ_ERROR: return "cannot be read: " + FileErrorText(stop.error);
  }
  // Reached only by a reason that matches none of the cases above.
  return "";
}

}  // namespace

// The limit counts input characters before escaping, so the result can be longer than 20. A text
// of 21 characters shows its first 20 and then "...", inside the closing quote mark.
std::string QuotedItem(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < QUOTED_ITEM_LENGTH; ++i) {
    // Where plain char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9,
    // which the buffer below would cut to "\xFF".
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\t') {
      // Has to come before the control character branch, which would otherwise show a tab as
      // "\x09".
      quoted += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      // Exactly a backslash, an x, two hex digits and the terminating NUL.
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

// Surplus items come first, in their stored order, and the stop, if reported, is always last. A
// stop marked blank_tail gives no warning.
std::vector<std::string> ReadingWarnings(std::string_view file_name, const Reading& reading) {
  std::vector<std::string> warnings;
  const std::string file(file_name);
  for (const SurplusValue& s : reading.surplus)
    warnings.push_back(file + ", line " + std::to_string(s.line) + ": item " + std::to_string(s.item) +
                       ", " + QuotedItem(s.text) + ", is more than the " + std::to_string(s.needed) +
                       " values the " + LineKind(s.needed) +
                       " needs and is ignored (a decimal comma reads as two values)");
  const ReadStop& stop = reading.stop;
  if (stop.reason != STOP_NONE && !stop.blank_tail)
    warnings.push_back(file + ", line " + std::to_string(stop.line) + ": " + StopCause(stop) +
                       "; reading stopped there, " + Plural(reading.count, "component", "components") +
                       " read");
  return warnings;
}

// The causes are independent, so one component can return up to three, without its number or name;
// ComponentWarnings adds those.
std::vector<std::string> ComponentWarningCauses(const Component& component, const ComponentResult& result) {
  std::vector<std::string> causes;
  if (component.code < 1 || component.code > 13)
    causes.push_back("shape code " + std::to_string(component.code) +
                     " is not one of 1 to 13, so it adds nothing to the totals");
  if (result.dense_rho)
    causes.push_back("rho " + Shortest(component.rho) +
                     " is taken as a density (lb/in^3), denser than copper, which makes the weight " +
                     SixDigits(result.weight) +
                     " lb; a weight of 0.4 lb or less cannot be given as rho (give the density)");
  if (result.warning != WARN_NONE) causes.push_back(WarningText(result.warning));
  return causes;
}

std::vector<std::string> ComponentWarnings(long number, const Component& component,
                                           const ComponentResult& result) {
  std::vector<std::string> warnings = ComponentWarningCauses(component, result);
  if (warnings.empty()) return warnings;  // nearly every component
  const std::string who = "component " + std::to_string(number) + " (" + component.name + "): ";
  for (std::string& w : warnings) w.insert(0, who);
  return warnings;
}

std::vector<std::string> SystemWarnings(std::string_view file_name, const Reading& reading,
                                        const Results& results) {
  std::vector<std::string> warnings;
  // The braced list is evaluated left to right, which fixes the order of the warnings. Its
  // elements are const, so w is a copy that can be moved from.
  for (std::string w : {NoComponentWarning(file_name, reading), NotFiniteTotalsWarning(results),
                        TotalsWarning(results.system)})
    if (!w.empty()) warnings.push_back(std::move(w));
  return warnings;
}

std::string NoComponentWarning(std::string_view file_name, const Reading& reading) {
  if (reading.count != 0) return "";
  return std::string(file_name) + ": no complete component";
}

// Speaks up only when no component carries a warning of its own, since a single one there silences
// this text.
std::string NotFiniteTotalsWarning(const Results& results) {
  if (results.components.empty()) return "";  // no component: that warning says it all
  for (const ComponentResult& c : results.components)
    if (c.warning != WARN_NONE) return "";  // the component's own warning explains them
  const FpFlagsKept flags;  // a subnormal weight compared with 0 would raise one
  const SystemResult& s = results.system;
  std::vector<std::string> which;
  if (!std::isfinite(s.wtot)) which.push_back("weight");
  if (!AllFinite({s.xbar, s.ybar, s.zbar})) which.push_back("CG");
  if (!AllFinite({s.Ixx0, s.Iyy0, s.Izz0, s.Ixy0, s.Ixz0, s.Iyz0, s.Ixx, s.Iyy, s.Izz, s.Ixy, s.Ixz, s.Iyz}))
    which.push_back("inertias");
  if (which.empty()) return "";
  std::string text = "the system's " + which[0];
  // Joins with commas and a final "and": three entries give "weight, CG and inertias", two give
  // "weight and CG".
  for (std::size_t i = 1; i < which.size(); ++i) text += (i + 1 == which.size() ? " and " : ", ") + which[i];
  // "inertias" is plural, so it takes "are" even when it stands alone.
  const bool one = which.size() == 1 && which[0] != "inertias";
  text += one ? " is not a finite number" : " are not finite numbers";
  // A zero weight is itself finite, so "weight" is not in the list here; negative zero compares
  // equal and gets the same remark.
  if (s.wtot == 0) text += " (its weight is zero, so it has no CG)";
  return text;
}

// The implausible findings arrive as bits of one mask and several can be set together; their texts
// are joined with "; " in the order tested.
std::string TotalsWarning(const SystemResult& system) {
  const unsigned implausible = ImplausibleTotalsOf(system);
  if (implausible == 0) return "";
  std::string which;
  auto add = [&which](const char* text) { which += (which.empty() ? "" : "; ") + std::string(text); };
  if (implausible & TOTALS_WEIGHT_NOT_POSITIVE) add("the system weight is not positive");
  if (implausible & TOTALS_NEGATIVE_MOMENT) add("a principal moment is negative");
  if (implausible & TOTALS_MOMENTS_UNBALANCED)
    add("the two smaller principal moments add up to less than the largest");
  return "the totals are not physically possible: " + which +
         " (a hole, or a part of negative weight, larger than what it is cut from?)";
}

}  // namespace rigidsum
