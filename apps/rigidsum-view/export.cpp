// JSON and CSV export: see export.h.
#include "view/export.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "view/text_out.h"

namespace rigidsum_view {
namespace {

using rigidsum::ComponentResult;
using rigidsum::SystemResult;

constexpr const char* TENSOR_NOTE =
    "The off-diagonal inertia terms (IxyCO, IyzCO, IxzCO, Ixy, Ixz, Iyz) are elements of the "
    "inertia tensor: minus the product integrals, for example Ixy = -(sum of (x - xbar)(y - ybar) "
    "dm) about the system CG.";

struct Named {
  const char* name;
  double value;
};

// The component values in export order (the report's: products xy, yz, xz).
void ComponentValues(const ComponentResult& cp, Named (&v)[10]) {
  const Named values[10] = {{"weight", cp.weight}, {"xcg", cp.xcg},     {"ycg", cp.ycg},
                            {"zcg", cp.zcg},       {"IxxCO", cp.IxxCO}, {"IyyCO", cp.IyyCO},
                            {"IzzCO", cp.IzzCO},   {"IxyCO", cp.IxyCO}, {"IyzCO", cp.IyzCO},
                            {"IxzCO", cp.IxzCO}};
  for (int i = 0; i < 10; ++i) v[i] = values[i];
}

void SystemValues(const SystemResult& s, Named (&v)[13]) {
  const Named values[13] = {{"weight", s.wtot}, {"xbar", s.xbar}, {"ybar", s.ybar},
                            {"zbar", s.zbar},   {"Ixx0", s.Ixx0}, {"Iyy0", s.Iyy0},
                            {"Izz0", s.Izz0},   {"Ixx", s.Ixx},   {"Iyy", s.Iyy},
                            {"Izz", s.Izz},     {"Ixy", s.Ixy},   {"Ixz", s.Ixz},
                            {"Iyz", s.Iyz}};
  for (int i = 0; i < 13; ++i) v[i] = values[i];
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
  Named values[10];
  ComponentValues(cp, values);
  for (const Named& v : values) {
    out += ", ";
    JsonMember(out, v.name, v.value);
  }
  out += '}';
}

void JsonPrincipal(std::string& out, const ViewModel& model) {
  const SystemResult& r = model.results.system;
  if (r.ierr != 0) {
    out += "null";
    return;
  }
  out += '[';
  for (int k = 0; k < 3; ++k) {
    out += k == 0 ? "\n      {" : ",\n      {";
    JsonMember(out, "moment", r.eigval[k]);
    out += ", \"axis\": [";
    for (int row = 0; row < 3; ++row) {
      if (row > 0) out += ", ";
      JsonNumber(out, r.arr[row][k]);
    }
    out += "]}";
  }
  out += "\n    ]";
}

// The system's warnings that rigidsum has no line for (its report shows the
// values themselves): the totals that are not finite, and a solver failure.
std::vector<std::string> OwnSystemWarnings(const ViewModel& model) {
  const SystemResult& r = model.results.system;
  std::vector<std::string> warnings;
  Named values[13];
  SystemValues(r, values);
  std::string names;
  for (const Named& v : values) {
    if (std::isfinite(v.value)) continue;
    names += names.empty() ? "" : ", ";
    names += v.name;
  }
  if (r.ierr == 0 && !PrincipalAxesUsable(model)) names += names.empty() ? "principal" : ", principal";
  if (!names.empty()) warnings.push_back("not finite: " + names);
  if (r.ierr != 0)
    warnings.push_back("the eigen solver stopped at ierr=" + std::to_string(r.ierr) +
                       ": no principal moments or axes");
  return warnings;
}

// The reading's stop cause as one word.
const char* StopReasonWord(rigidsum::ReadStopReason reason) {
  switch (reason) {
    case rigidsum::STOP_NONE: return "none";
    case rigidsum::STOP_NOT_A_NUMBER: return "not-a-number";
    case rigidsum::STOP_CODE_NOT_WHOLE: return "code-not-whole";
    case rigidsum::STOP_TOO_FEW_VALUES: return "too-few-values";
    case rigidsum::STOP_ENDS_IN_COMPONENT: return "ends-in-component";
    case rigidsum::STOP_READ_ERROR: return "read-error";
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
  if (stop.reason == rigidsum::STOP_NONE || stop.blank_tail) {
    out += "null";
    return;
  }
  const bool at_item = stop.reason == rigidsum::STOP_NOT_A_NUMBER || stop.reason == rigidsum::STOP_CODE_NOT_WHOLE;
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
  out += stop.reason == rigidsum::STOP_TOO_FEW_VALUES ? std::to_string(stop.values) : "null";
  out += ", \"needed\": ";
  out += stop.needed != 0 ? std::to_string(stop.needed) : "null";
  out += ", \"past_column_80\": ";
  out += stop.past_column_80 ? "true" : "false";
  out += ", \"error\": ";
  if (stop.reason == rigidsum::STOP_READ_ERROR) {
    AppendJsonString(out, CleanText(rigidsum::FileErrorText(stop.error)));
  } else {
    out += "null";
  }
  out += '}';
}

void JsonRead(std::string& out, const rigidsum::Reading& reading) {
  out += "  \"read\": {\n    \"components\": " + std::to_string(reading.count) +
         ",\n    \"lines\": " + std::to_string(reading.lines) + ",\n    \"stop\": ";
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

}  // namespace

std::vector<std::string> RunWarnings(const ViewModel& model) {
  std::vector<std::string> warnings = rigidsum::ReadingWarnings(model.input_name, model.reading);
  for (std::size_t i = 0; i < model.results.components.size(); ++i)
    for (std::string& w : ComponentWarningsOf(model, static_cast<int>(i) + 1)) warnings.push_back(std::move(w));
  for (const std::string& w : OwnSystemWarnings(model)) warnings.push_back("system: " + w);
  for (std::string& w : rigidsum::SystemWarnings(model.input_name, model.reading, model.results))
    warnings.push_back(std::move(w));
  return warnings;
}

std::vector<std::string> SystemWarningsOf(const ViewModel& model) {
  std::vector<std::string> warnings = OwnSystemWarnings(model);
  for (std::string& w : rigidsum::SystemWarnings(model.input_name, model.reading, model.results))
    warnings.push_back(std::move(w));
  return warnings;
}

std::string JsonExport(const ViewModel& model) {
  const std::vector<ComponentResult>& components = model.results.components;
  const SystemResult& r = model.results.system;
  std::string out = "{\n  \"program\": \"rigidsum-view " RIGIDSUM_VERSION "\",\n  \"input\": ";
  AppendJsonString(out, CleanText(model.input_name));
  out += ",\n";
  JsonRead(out, model.reading);
  out += "  \"units\": {\"length\": \"in\", \"weight\": \"lb\", \"inertia\": \"slug*ft^2\"},\n";
  out += "  \"tensor\": ";
  AppendJsonString(out, TENSOR_NOTE);
  out += ",\n  \"components\": [";
  for (std::size_t i = 0; i < components.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    JsonComponent(out, static_cast<int>(i) + 1, model.reading.components[i], components[i]);
  }
  out += !components.empty() ? "\n  ],\n" : "],\n";

  out += "  \"system\": {\n";
  Named values[13];
  SystemValues(r, values);
  for (const Named& v : values) {
    out += "    ";
    JsonMember(out, v.name, v.value);
    out += ",\n";
  }
  out += "    \"ierr\": " + std::to_string(r.ierr) + ",\n    \"principal\": ";
  JsonPrincipal(out, model);
  out += "\n  },\n  \"warnings\": [";
  const std::vector<std::string> warnings = RunWarnings(model);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    AppendJsonString(out, CleanText(warnings[i]));
  }
  out += warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

std::string CsvExport(const ViewModel& model) {
  const std::vector<ComponentResult>& components = model.results.components;
  std::string out =
      "number,name,code,shape,weight [lb],xcg [in],ycg [in],zcg [in],IxxCO [slug*ft^2],"
      "IyyCO [slug*ft^2],IzzCO [slug*ft^2],IxyCO [slug*ft^2],IyzCO [slug*ft^2],"
      "IxzCO [slug*ft^2],warning,Ixx0 [slug*ft^2],Iyy0 [slug*ft^2],Izz0 [slug*ft^2],"
      "principal moment 1 [slug*ft^2],principal moment 2 [slug*ft^2],principal moment 3 [slug*ft^2]\n";
  for (std::size_t i = 0; i < components.size(); ++i) {
    const rigidsum::Component& in = model.reading.components[i];
    const int number = static_cast<int>(i) + 1;
    out += std::to_string(number) + ',';
    AppendCsvField(out, CleanText(in.name));
    out += ',' + std::to_string(in.code) + ',';
    out += rigidsum::ShapeName(in.code);
    Named values[10];
    ComponentValues(components[i], values);
    for (const Named& v : values) CsvNumber(out, v.value);
    out += ',';
    AppendCsvField(out, CleanText(Joined(ComponentWarningsOf(model, number))));
    out += ",,,,,,\n";  // the system's columns
  }
  // The system row: its tensor about its own CG, in the components' columns.
  const SystemResult& s = model.results.system;
  out += "system,,,";
  for (double v : {s.wtot, s.xbar, s.ybar, s.zbar, s.Ixx, s.Iyy, s.Izz, s.Ixy, s.Iyz, s.Ixz})
    CsvNumber(out, v);
  out += ',';
  AppendCsvField(out, CleanText(Joined(SystemWarningsOf(model))));
  for (double v : {s.Ixx0, s.Iyy0, s.Izz0}) CsvNumber(out, v);
  // The moments are the solver's only when it succeeded.
  for (double v : s.eigval) CsvNumber(out, s.ierr == 0 ? v : NAN);
  out += '\n';
  return out;
}

}  // namespace rigidsum_view
