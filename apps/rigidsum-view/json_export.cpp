// The JSON export: see export.h.
#include <cmath>
#include <string>
#include <vector>

#include "export.h"
#include "export_values.h"
#include "text_out.h"
#include "view_warnings.h"

namespace rigidsum_view {
namespace {

using export_values::FieldValue;
using export_values::Ierr;
using export_values::Moment;
using rigidsum::ComponentResult;
using rigidsum::StructureResult;

constexpr const char* TENSOR_NOTE =
    "The off-diagonal inertia terms (IxyCO, IyzCO, IxzCO, Ixy, Ixz, Iyz) are elements of the "
    "inertia tensor: minus the product integrals, for example Ixy = -(sum of (x - xbar)(y - ybar) "
    "dm) about the system CG.";

void JsonNumber(std::string& out, double value) {
  if (std::isfinite(value)) {
    AppendExact(out, value);
  } else {
    out += "null";
  }
}

void JsonMember(std::string& out, const char* name, double value) {
  out += '"';
  out += name;
  out += "\": ";
  JsonNumber(out, value);
}

void JsonComponent(std::string& out, int number, const rigidsum::Component& in,
                   const ComponentResult& cp) {
  out += "    {\"number\": " + std::to_string(number) + ", \"name\": ";
  AppendJsonString(out, CleanText(in.name));
  out += ", \"code\": " + std::to_string(in.code) + ", \"shape\": ";
  AppendJsonString(out, rigidsum::ShapeName(in.code));
  FieldValue values[10];
  export_values::ComponentValues(cp, values);
  for (const FieldValue& v : values) {
    out += ", ";
    JsonMember(out, v.name, v.value);
  }
  out += '}';
}

void JsonPrincipal(std::string& out, const ComputedStructure& computed) {
  const StructureResult& r = computed.results.structure;
  if (Ierr(r) != 0) {
    out += "null";
    return;
  }
  out += '[';
  for (int k = 0; k < 3; ++k) {
    out += k == 0 ? "\n      {" : ",\n      {";
    JsonMember(out, "moment", Moment(r.principal, k));
    out += ", \"axis\": [";
    for (int row = 0; row < 3; ++row) {
      if (row > 0) out += ", ";
      JsonNumber(out, rigidsum::At(r.principal.axes, row, k));
    }
    out += "]}";
  }
  out += "\n    ]";
}

// The reading's stop cause as one word.
const char* StopReasonWord(rigidsum::StopReason reason) {
  using rigidsum::StopReason;
  switch (reason) {
    case StopReason::None: return "none";
    case StopReason::NotANumber: return "not-a-number";
    case StopReason::CodeNotWhole: return "code-not-whole";
    case StopReason::TooFewValues: return "too-few-values";
    case StopReason::EndsInComponent: return "ends-in-component";
    case StopReason::ReadError: return "read-error";
  }
  return "unknown";
}

// An item of an input line, as text that is valid in JSON.
void JsonItemText(std::string& out, const std::string& text) { AppendJsonString(out, CleanText(text)); }

// Where and why the reading stopped; null when it read to the end, or only
// blank lines were left. A member that does not apply to the cause is null:
// the item and its text for a line short of values, the file's end or a
// failed read; the values but for a short line; the error but for a failed read.
void JsonStop(std::string& out, const rigidsum::ReadStop& stop) {
  using rigidsum::StopReason;
  if (stop.reason == StopReason::None || stop.blank_tail) {
    out += "null";
    return;
  }
  const bool at_item = stop.reason == StopReason::NotANumber || stop.reason == StopReason::CodeNotWhole;
  out += "{\"line\": " + std::to_string(stop.line) + ", \"item\": ";
  out += at_item ? std::to_string(stop.item) : "null";
  out += ", \"text\": ";
  if (at_item) {
    JsonItemText(out, stop.text);
  } else {
    out += "null";
  }
  out += ", \"reason\": \"";
  out += StopReasonWord(stop.reason);
  out += "\", \"values\": ";
  out += stop.reason == StopReason::TooFewValues ? std::to_string(stop.values) : "null";
  out += ", \"needed\": ";
  out += stop.needed != 0 ? std::to_string(stop.needed) : "null";
  out += ", \"past_column_80\": ";
  out += stop.past_column_80 ? "true" : "false";
  out += ", \"error\": ";
  if (stop.reason == StopReason::ReadError) {
    AppendJsonString(out, CleanText(stop.error.message()));
  } else {
    out += "null";
  }
  out += '}';
}

void JsonRead(std::string& out, const rigidsum::Reading& reading) {
  out += "  \"read\": {\n    \"components\": " + std::to_string(reading.count) +
         ",\n    \"lines\": " + std::to_string(reading.line_count) + ",\n    \"stop\": ";
  JsonStop(out, reading.stop);
  out += ",\n    \"surplus\": [";
  for (std::size_t i = 0; i < reading.surplus.size(); ++i) {
    const rigidsum::SurplusValue& s = reading.surplus[i];
    out += i == 0 ? "\n      " : ",\n      ";
    out += "{\"line\": " + std::to_string(s.line) + ", \"item\": " + std::to_string(s.item) + ", \"text\": ";
    JsonItemText(out, s.text);
    out += ", \"needed\": " + std::to_string(s.needed) + '}';
  }
  out += reading.surplus.empty() ? "]\n  },\n" : "\n    ]\n  },\n";
}

// ---- Units and groups: only a model file has groups, and only --units si
// (or a model file in metric units) changes the units: an input file's
// exports are in the report's units and have no groups.

std::string UnitsMember(const ComputedStructure& computed) {
  using rigidsum::ResultQuantity;
  auto unit = [&computed](ResultQuantity q) { return rigidsum::UnitName(q, computed.si); };
  return std::string("  \"units\": {\"length\": \"") + unit(ResultQuantity::Length) + "\", \"weight\": \"" +
         unit(ResultQuantity::Weight) + "\", \"inertia\": \"" + unit(ResultQuantity::Inertia) + "\"},\n";
}

// The numbers (1-based) of the components of a group.
std::vector<int> GroupMembers(const ComputedStructure& computed, const std::string& path) {
  std::vector<int> numbers;
  const std::vector<rigidsum::Component>& components = computed.reading.components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& g = components[i].group;
    if (g == path || (g.size() > path.size() && g.compare(0, path.size(), path) == 0 && g[path.size()] == '/'))
      numbers.push_back(static_cast<int>(i) + 1);
  }
  return numbers;
}

// "groups": one object a group, in the library's order, with the numbers
// of its components, its weight, CG and tensors about its CG and about the
// origin; nothing at all when there is no group.
void JsonGroups(std::string& out, const ComputedStructure& computed) {
  const std::vector<rigidsum::GroupResult>& groups = computed.results.groups;
  if (groups.empty()) return;
  out += "  \"groups\": [";
  for (std::size_t i = 0; i < groups.size(); ++i) {
    out += i == 0 ? "\n    {\"path\": " : ",\n    {\"path\": ";
    AppendJsonString(out, CleanText(groups[i].path));
    out += ", \"components\": [";
    const std::vector<int> members = GroupMembers(computed, groups[i].path);
    for (std::size_t k = 0; k < members.size(); ++k) out += (k == 0 ? "" : ", ") + std::to_string(members[k]);
    out += ']';
    FieldValue values[16];
    export_values::GroupValues(groups[i], values);
    for (const FieldValue& v : values) {
      out += ", ";
      JsonMember(out, v.name, v.value);
    }
    out += '}';
  }
  out += "\n  ],\n";
}

}  // namespace

std::string JsonExport(const ComputedStructure& computed) {
  const std::vector<ComponentResult>& components = computed.results.components;
  const StructureResult& r = computed.results.structure;
  std::string out = std::string("{\n  \"program\": \"rigidsum-view ") + rigidsum::Version() + "\",\n  \"input\": ";
  AppendJsonString(out, CleanText(computed.input_name));
  out += ",\n";
  JsonRead(out, computed.reading);
  out += UnitsMember(computed);
  out += "  \"tensor\": ";
  AppendJsonString(out, TENSOR_NOTE);
  out += ",\n  \"components\": [";
  for (std::size_t i = 0; i < components.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    JsonComponent(out, static_cast<int>(i) + 1, computed.reading.components[i], components[i]);
  }
  out += !components.empty() ? "\n  ],\n" : "],\n";

  out += "  \"system\": {\n";
  FieldValue values[13];
  export_values::SystemValues(r, values);
  for (const FieldValue& v : values) {
    out += "    ";
    JsonMember(out, v.name, v.value);
    out += ",\n";
  }
  out += "    \"ierr\": " + std::to_string(Ierr(r)) + ",\n    \"principal\": ";
  JsonPrincipal(out, computed);
  out += "\n  },\n";
  JsonGroups(out, computed);
  out += "  \"warnings\": [";
  const std::vector<std::string> warnings = RunWarnings(computed);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    AppendJsonString(out, CleanText(warnings[i]));
  }
  out += warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace rigidsum_view
