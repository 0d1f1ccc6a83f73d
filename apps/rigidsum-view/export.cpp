// JSON and CSV export: see export.h.
#include "export.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "text_out.h"

namespace rigidsum_view {
namespace {

using rigidsum::ComponentResult;
using rigidsum::StructureResult;

constexpr const char* TENSOR_NOTE =
    "The off-diagonal inertia terms (IxyCO, IyzCO, IxzCO, Ixy, Ixz, Iyz) are elements of the "
    "inertia tensor: minus the product integrals, for example Ixy = -(sum of (x - xbar)(y - ybar) "
    "dm) about the system CG.";

// A value and the name of its field in the export (its JSON member, its column).
struct FieldValue {
  const char* name;
  double value;
};

// The component values in export order (the report's: products xy, yz, xz).
void ComponentValues(const ComponentResult& cp, FieldValue (&v)[10]) {
  const rigidsum::Mat3& I = cp.inertia;
  const FieldValue values[10] = {{"weight", cp.weight}, {"xcg", cp.cg.x},  {"ycg", cp.cg.y},  {"zcg", cp.cg.z},
                            {"IxxCO", I.xx},       {"IyyCO", I.yy},   {"IzzCO", I.zz},   {"IxyCO", I.xy},
                            {"IyzCO", I.yz},       {"IxzCO", I.xz}};
  for (int i = 0; i < 10; ++i) v[i] = values[i];
}

void SystemValues(const StructureResult& s, FieldValue (&v)[13]) {
  const rigidsum::Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  const FieldValue values[13] = {{"weight", s.weight}, {"xbar", s.cg.x}, {"ybar", s.cg.y}, {"zbar", s.cg.z},
                            {"Ixx0", I0.xx},      {"Iyy0", I0.yy},  {"Izz0", I0.zz},  {"Ixx", I.xx},
                            {"Iyy", I.yy},        {"Izz", I.zz},    {"Ixy", I.xy},    {"Ixz", I.xz},
                            {"Iyz", I.yz}};
  for (int i = 0; i < 13; ++i) v[i] = values[i];
}

// The report's "ierr": the 1-based index of the eigenvalue whose iteration
// reached the limit, 0 when the solver did not stop there.
int Ierr(const StructureResult& s) {
  const rigidsum::PrincipalAxes& p = s.principal;
  return p.status == rigidsum::SolverStatus::IterationLimit ? p.unconverged : 0;
}

// Principal moment k (0 to 2, ascending).
double Moment(const rigidsum::PrincipalAxes& p, int k) {
  const double moments[3] = {p.moments.x, p.moments.y, p.moments.z};
  return moments[k];
}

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

void CsvNumber(std::string& out, double value) {
  out += ',';
  if (std::isfinite(value)) AppendExact(out, value);
}

// Warnings as one CSV field: "first; second".
std::string Joined(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& w : warnings) {
    text += text.empty() ? "" : "; ";
    text += w;
  }
  return text;
}

void JsonComponent(std::string& out, int number, const rigidsum::Component& in,
                   const ComponentResult& cp) {
  out += "    {\"number\": " + std::to_string(number) + ", \"name\": ";
  AppendJsonString(out, CleanText(in.name));
  out += ", \"code\": " + std::to_string(in.code) + ", \"shape\": ";
  AppendJsonString(out, rigidsum::ShapeName(in.code));
  FieldValue values[10];
  ComponentValues(cp, values);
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

// The system's warnings that rigidsum has no line for (its report shows the
// values themselves): the totals that are not finite, and a solver failure.
std::vector<std::string> OwnSystemWarnings(const ComputedStructure& computed) {
  const StructureResult& r = computed.results.structure;
  std::vector<std::string> warnings;
  FieldValue values[13];
  SystemValues(r, values);
  std::vector<std::string> names;
  for (const FieldValue& v : values)
    if (!std::isfinite(v.value)) names.push_back(v.name);
  if (Ierr(r) == 0 && !PrincipalAxesUsable(computed)) names.push_back("principal");
  if (!names.empty()) warnings.push_back(rigidsum::NotFiniteValuesText(names));
  if (Ierr(r) != 0) warnings.push_back(rigidsum::SolverStoppedText(Ierr(r)));
  return warnings;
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

// ---- Units and groups: only a model has groups, and only --units si (or a
// metric model) changes the units, so that an input file's exports stay as
// they always were.

std::string UnitsMember(const ComputedStructure& computed) {
  using rigidsum::ResultQuantity;
  using rigidsum::UnitName;
  return std::string("  \"units\": {\"length\": \"") + UnitName(ResultQuantity::Length, computed.si) + "\", \"weight\": \"" +
         UnitName(ResultQuantity::Weight, computed.si) + "\", \"inertia\": \"" + UnitName(ResultQuantity::Inertia, computed.si) +
         "\"},\n";
}

std::string CsvHeader(const ComputedStructure& computed) {
  using rigidsum::ResultQuantity;
  auto unit = [&computed](ResultQuantity q) { return std::string(" [") + rigidsum::UnitName(q, computed.si) + "]"; };
  const std::string length = unit(ResultQuantity::Length), weight = unit(ResultQuantity::Weight), inertia = unit(ResultQuantity::Inertia);
  std::string out = "number,name,code,shape,weight" + weight;
  for (const char* name : {"xcg", "ycg", "zcg"}) out += std::string(",") + name + length;
  for (const char* name : {"IxxCO", "IyyCO", "IzzCO", "IxyCO", "IyzCO", "IxzCO"}) out += std::string(",") + name + inertia;
  out += ",warning";
  for (const char* name : {"Ixx0", "Iyy0", "Izz0", "principal moment 1", "principal moment 2", "principal moment 3"})
    out += std::string(",") + name + inertia;
  return out + "\n";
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

void GroupValues(const rigidsum::GroupResult& g, FieldValue (&v)[16]) {
  const rigidsum::Mat3 &I0 = g.inertia_origin, &I = g.inertia_cg;
  const FieldValue values[16] = {{"weight", g.weight}, {"xcg", g.cg.x},  {"ycg", g.cg.y},  {"zcg", g.cg.z},
                            {"Ixx", I.xx},        {"Iyy", I.yy},    {"Izz", I.zz},    {"Ixy", I.xy},
                            {"Ixz", I.xz},        {"Iyz", I.yz},    {"Ixx0", I0.xx},  {"Iyy0", I0.yy},
                            {"Izz0", I0.zz},      {"Ixy0", I0.xy},  {"Ixz0", I0.xz},  {"Iyz0", I0.yz}};
  for (int i = 0; i < 16; ++i) v[i] = values[i];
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
    GroupValues(groups[i], values);
    for (const FieldValue& v : values) {
      out += ", ";
      JsonMember(out, v.name, v.value);
    }
    out += '}';
  }
  out += "\n  ],\n";
}

// One row a group after the system's: "group" and its path, its weight, CG
// and tensor about its CG in the components' columns, its moments about the
// origin in the system's.
void CsvGroupRows(std::string& out, const ComputedStructure& computed) {
  for (const rigidsum::GroupResult& g : computed.results.groups) {
    const rigidsum::Mat3 &I0 = g.inertia_origin, &I = g.inertia_cg;
    out += "group,";
    AppendCsvField(out, CleanText(g.path));
    out += ",,";
    for (double v : {g.weight, g.cg.x, g.cg.y, g.cg.z, I.xx, I.yy, I.zz, I.xy, I.yz, I.xz}) CsvNumber(out, v);
    out += ',';
    for (double v : {I0.xx, I0.yy, I0.zz}) CsvNumber(out, v);
    out += ",,,\n";
  }
}

}  // namespace

std::vector<std::string> RunWarnings(const ComputedStructure& computed) {
  std::vector<std::string> warnings = rigidsum::ReadingWarnings(computed.input_name, computed.reading);
  for (std::size_t i = 0; i < computed.results.components.size(); ++i)
    for (std::string& w : ComponentWarningsOf(computed, static_cast<int>(i) + 1)) warnings.push_back(std::move(w));
  for (const std::string& w : OwnSystemWarnings(computed)) warnings.push_back("system: " + w);
  for (std::string& w : rigidsum::StructureWarnings(computed.results, computed.input_name))
    warnings.push_back(std::move(w));
  return warnings;
}

std::vector<std::string> SystemWarningsOf(const ComputedStructure& computed) {
  std::vector<std::string> warnings = OwnSystemWarnings(computed);
  for (std::string& w : rigidsum::StructureWarnings(computed.results, computed.input_name))
    warnings.push_back(std::move(w));
  return warnings;
}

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
  SystemValues(r, values);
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

std::string CsvExport(const ComputedStructure& computed) {
  const std::vector<ComponentResult>& components = computed.results.components;
  std::string out = CsvHeader(computed);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const rigidsum::Component& in = computed.reading.components[i];
    const int number = static_cast<int>(i) + 1;
    out += std::to_string(number) + ',';
    AppendCsvField(out, CleanText(in.name));
    out += ',' + std::to_string(in.code) + ',';
    out += rigidsum::ShapeName(in.code);
    FieldValue values[10];
    ComponentValues(components[i], values);
    for (const FieldValue& v : values) CsvNumber(out, v.value);
    out += ',';
    AppendCsvField(out, CleanText(Joined(ComponentWarningsOf(computed, number))));
    out += ",,,,,,\n";  // the system's columns
  }
  // The system row: its tensor about its own CG, in the components' columns.
  const StructureResult& s = computed.results.structure;
  const rigidsum::Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  out += "system,,,";
  for (double v : {s.weight, s.cg.x, s.cg.y, s.cg.z, I.xx, I.yy, I.zz, I.xy, I.yz, I.xz}) CsvNumber(out, v);
  out += ',';
  AppendCsvField(out, CleanText(Joined(SystemWarningsOf(computed))));
  for (double v : {I0.xx, I0.yy, I0.zz}) CsvNumber(out, v);
  // The moments are the solver's only when it did not stop at its limit.
  for (int k = 0; k < 3; ++k) CsvNumber(out, Ierr(s) == 0 ? Moment(s.principal, k) : NAN);
  out += '\n';
  CsvGroupRows(out, computed);
  return out;
}

}  // namespace rigidsum_view
