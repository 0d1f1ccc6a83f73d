// Writing components as an input file (InputText, see rigidsum/model.h):
// every number std::to_chars's shortest text that reads back as the same
// double, except where an input line would pass column 80: there the
// longest values give up digits, one at a time, until the line fits.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/std_compat.h"
#include "input/line_reader.h"
#include "model/model_shapes.h"
#include "rigidsum/model.h"
#include "shapes/element.h"
#include "shapes/shape_rules.h"

namespace rigidsum {
namespace {

// One value of an input line: its text at `digits` significant digits, 0
// for the shortest.
struct Item {
  double value = 0;
  bool finite = true;
  int digits = 0;      // 0: the shortest
  int shortest = 0;    // significant digits of the shortest text
  std::string text;
};

int SignificantDigits(std::string_view text) {
  int count = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++count;
  }
  return count == 0 ? 1 : count;
}

void FormatItem(Item& item) {
  char buffer[64];
  if (!item.finite) return;
  const auto r = item.digits == 0
                     ? compat::to_chars(buffer, buffer + sizeof buffer, item.value)
                     : compat::to_chars(buffer, buffer + sizeof buffer, item.value, compat::chars_format::general,
                                        item.digits);
  item.text.assign(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

Item MakeItem(double v) {
  Item item;
  item.value = v;
  if (std::isnan(v)) {
    item.finite = false;
    item.text.assign(1, '0');
  } else if (std::isinf(v)) {
    item.finite = false;
    const std::string_view text = v > 0 ? "1E999" : "-1E999";  // read back as the infinity
    item.text.assign(text.data(), text.size());
  } else {
    FormatItem(item);
    item.shortest = SignificantDigits(item.text);
  }
  return item;
}

std::size_t LineLength(const std::string& head, const Item* items, int count) {
  std::size_t n = head.size();
  for (int i = 0; i < count; ++i) n += (n > 0 ? 1 : 0) + items[i].text.size();
  return n;
}

// Takes digits from the longest values until the line fits in 80 columns;
// appends the names of the values that lost some to `rounded`.
void FitLine(const std::string& head, Item* items, int count, const char* const* names,
             std::vector<std::string>& rounded) {
  auto digits = [](const Item& item) { return item.digits == 0 ? item.shortest : item.digits; };
  while (LineLength(head, items, count) > static_cast<std::size_t>(LINE_WIDTH)) {
    int longest = -1;
    for (int i = 0; i < count; ++i) {
      if (!items[i].finite || digits(items[i]) <= 1) continue;
      if (longest < 0 || digits(items[i]) > digits(items[longest]) ||
          (digits(items[i]) == digits(items[longest]) && items[i].text.size() > items[longest].text.size()))
        longest = i;
    }
    if (longest < 0) break;
    Item& item = items[longest];
    item.digits = digits(item) - 1;
    FormatItem(item);
  }
  for (int i = 0; i < count; ++i)
    if (items[i].digits != 0) rounded.push_back(names[i]);
}

void AppendLine(std::string& out, const std::string& head, const Item* items, int count) {
  out += head;
  for (int i = 0; i < count; ++i) {
    if (!head.empty() || i > 0) out += ' ';
    out += items[i].text;
  }
  out += '\n';
}

NameProblem NameProblemOf(const std::string& name, bool first) {
  if (name.find_first_of("\r\n") != std::string::npos) return NameProblem::LineBreak;
  if (name.size() > static_cast<std::size_t>(LINE_WIDTH)) return NameProblem::TooLong;
  if (!name.empty() && name.back() == ' ') return NameProblem::TrailingBlank;
  if (first && name.compare(0, 3, "\xEF\xBB\xBF") == 0) return NameProblem::ByteOrderMark;
  return NameProblem::None;
}

// rho as an input file gives it, and what that changes.
double InputRho(const Component& cp, InputNote& note) {
  const ShapeVariant* v = VariantOf(cp);
  if (v == nullptr || v->rho != RhoTakes::Either || cp.rho_kind == RhoKind::ByRule) return cp.rho;
  const bool wanted = cp.rho_kind == RhoKind::Density;
  if (RhoIsDensity(RhoKind::ByRule, cp.rho) == wanted) return cp.rho;
  // The other of the two, as the shape makes it from the volume.
  const Element el = EvaluatedElement(cp, ShapeForCode(cp.code), nullptr);
  const double other = wanted ? el.weight : el.rho;
  note.rho_given = cp.rho;
  if (RhoIsDensity(RhoKind::ByRule, other) != wanted) {
    note.changes.Add(wanted ? InputChange::DensityAsWeight : InputChange::WeightAsDensity);
    note.rho_written = other;
    return other;
  }
  note.changes.Add(InputChange::RhoMeaningChanged);
  note.rho_written = cp.rho;
  return cp.rho;
}

}  // namespace

InputConversion InputText(const std::vector<Component>& components) {
  InputConversion conversion;
  static const char* const CODE_NAMES[6] = {"rho", "a", "b", "c", "d", "e"};
  static const char* const POINT_NAMES[9] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3"};
  std::string& out = conversion.text;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& cp = components[i];
    const long number = static_cast<long>(i) + 1;
    if (const NameProblem p = NameProblemOf(cp.name, i == 0); p != NameProblem::None) {
      conversion.problem = p;
      conversion.component = number;
      out.clear();
      conversion.notes.clear();
      return conversion;
    }
    if (!cp.group.empty()) conversion.groups_dropped = true;
    InputNote note;
    note.component = number;
    Item values[6] = {MakeItem(InputRho(cp, note)), MakeItem(cp.a), MakeItem(cp.b),
                      MakeItem(cp.c),               MakeItem(cp.d), MakeItem(cp.e)};
    Item points[9] = {MakeItem(cp.p1.x), MakeItem(cp.p1.y), MakeItem(cp.p1.z),
                      MakeItem(cp.p2.x), MakeItem(cp.p2.y), MakeItem(cp.p2.z),
                      MakeItem(cp.p3.x), MakeItem(cp.p3.y), MakeItem(cp.p3.z)};
    for (int k = 0; k < 6; ++k)
      if (std::isnan(values[k].value)) note.not_numbers.push_back(CODE_NAMES[k]);
    for (int k = 0; k < 9; ++k)
      if (std::isnan(points[k].value)) note.not_numbers.push_back(POINT_NAMES[k]);
    if (!note.not_numbers.empty()) note.changes.Add(InputChange::NotANumber);
    const std::string code = std::to_string(cp.code);
    FitLine(code, values, 6, CODE_NAMES, note.rounded);
    FitLine("", points, 9, POINT_NAMES, note.rounded);
    if (!note.rounded.empty()) note.changes.Add(InputChange::Rounded);
    out += cp.name;
    out += '\n';
    AppendLine(out, code, values, 6);
    AppendLine(out, "", points, 9);
    if (!note.changes.Empty()) conversion.notes.push_back(std::move(note));
  }
  return conversion;
}

}  // namespace rigidsum
