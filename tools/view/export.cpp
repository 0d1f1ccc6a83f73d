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

// Turns a finished ViewModel into export text, each helper appending to the one string passed down
// to it. Results are first flattened into tables of name and value; the JSON writer and the check
// for non-finite values loop over the same system table, so a warning names a value just as the
// JSON does. RunWarnings goes whole into the JSON, while the CSV puts component warnings on their
// own rows and keeps only the system ones for its last row. Both exporters read the inputs and the
// results by the same index, so the two component lists must run in step.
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
  // CsvExport writes this table by position under a fixed header, so a change of order here must
  // be made in the header too.
  const Named values[10] = {{"weight", cp.weight}, {"xcg", cp.xcg},     {"ycg", cp.ycg},
                            {"zcg", cp.zcg},       {"IxxCO", cp.IxxCO}, {"IyyCO", cp.IyyCO},
                            {"IzzCO", cp.IzzCO},   {"IxyCO", cp.IxyCO}, {"IyzCO", cp.IyzCO},
                            {"IxzCO", cp.IxzCO}};
  for (int i = 0; i < 10; ++i) v[i] = values[i];
}

// The products run xy, xz, yz here, unlike the component table, so this order does not fit the CSV
// columns.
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
    // JSON has no literal for NaN or infinity; null keeps the document parseable and the member
    // present.
    out += "null";
  }
}

// The name is written without escaping, so it must hold no quote or backslash.
void JsonMember(std::string& out, const char* name, double value) {
  out += '"';
  out += name;
  out += "\": ";
  JsonNumber(out, value);
}

// The comma comes first and is written even for a non-finite value, so the field stays empty and
// later columns keep their places.
void CsvNumber(std::string& out, double value) {
  out += ',';
  if (std::isfinite(value)) AppendExact(out, value);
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
  // A nonzero ierr means there are no principal values to show, so neither eigval nor arr is read.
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
      // Axes are the columns of arr: axis k is arr[0][k], arr[1][k], arr[2][k], and belongs to
      // eigval[k].
      JsonNumber(out, r.arr[row][k]);
    }
    out += "]}";
  }
  out += "\n    ]";
}

}  // namespace

std::vector<std::string> RunWarnings(const ViewModel& model) {
  const std::vector<ComponentResult>& components = model.results.components;
  const SystemResult& r = model.results.system;
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].warning != rigidsum::WARN_NONE)
      warnings.push_back(ComponentWarningText(model, static_cast<int>(i) + 1));

  Named values[13];
  SystemValues(r, values);
  std::string names;
  for (const Named& v : values) {
    if (std::isfinite(v.value)) continue;
    names += names.empty() ? "" : ", ";
    names += v.name;
  }
  // Checked only when ierr is 0, because a solver stop gets its own warning below. With xbar also
  // bad, the text ends "xbar, principal".
  if (r.ierr == 0 && !PrincipalAxesUsable(model)) names += names.empty() ? "principal" : ", principal";
  if (!names.empty()) warnings.push_back("system: not finite: " + names);
  if (r.ierr != 0)
    warnings.push_back("system: the eigen solver stopped at ierr=" + std::to_string(r.ierr) +
                       ": no principal moments or axes");
  return warnings;
}

std::string JsonExport(const ViewModel& model) {
  const std::vector<ComponentResult>& components = model.results.components;
  const SystemResult& r = model.results.system;
  std::string out = "{\n  \"program\": \"rigidsum-view " RIGIDSUM_VERSION "\",\n  \"input\": ";
  AppendJsonString(out, CleanText(model.input_name));
  out += ",\n  \"units\": {\"length\": \"in\", \"weight\": \"lb\", \"inertia\": \"slug*ft^2\"},\n";
  out += "  \"tensor\": ";
  AppendJsonString(out, TENSOR_NOTE);
  out += ",\n  \"components\": [";
  for (std::size_t i = 0; i < components.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    JsonComponent(out, static_cast<int>(i) + 1, model.reading.components[i], components[i]);
  }
  // With no components the bracket closes on the same line, giving "components": [].
  out += !components.empty() ? "\n  ],\n" : "],\n";

  out += "  \"system\": {\n";
  Named values[13];
  SystemValues(r, values);
  for (const Named& v : values) {
    out += "    ";
    JsonMember(out, v.name, v.value);
    // Each value can end with a comma because ierr and principal always follow.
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
      "IxzCO [slug*ft^2],warning\n";
  for (std::size_t i = 0; i < components.size(); ++i) {
    const rigidsum::Component& in = model.reading.components[i];
    const int number = static_cast<int>(i) + 1;
    out += std::to_string(number) + ',';
    AppendCsvField(out, CleanText(in.name));
    out += ',' + std::to_string(in.code) + ',';
    // The shape name goes in unquoted, which relies on it holding no comma, quote or line break.
    out += rigidsum::ShapeName(in.code);
    Named values[10];
    ComponentValues(components[i], values);
    for (const Named& v : values) CsvNumber(out, v.value);
    out += ',';
    AppendCsvField(out, CleanText(ComponentWarningText(model, number)));
    out += '\n';
  }
  // The system row: its tensor about its own CG, in the components' columns.
  const SystemResult& s = model.results.system;
  // Fills the number column and leaves name, code and shape empty; the comma before the weight
  // comes from CsvNumber.
  out += "system,,,";
  // Listed by hand to match the header's xy, yz, xz order.
  for (double v : {s.wtot, s.xbar, s.ybar, s.zbar, s.Ixx, s.Iyy, s.Izz, s.Ixy, s.Iyz, s.Ixz})
    CsvNumber(out, v);
  out += ',';
  std::string system_warnings;
  for (const std::string& w : RunWarnings(model)) {
    // The prefix written by RunWarnings is the only mark of a system warning. Its 8 characters are
    // then cut, so "system: not finite: xbar" becomes "not finite: xbar"; a new wording of the
    // prefix must change both places.
    if (w.compare(0, 8, "system: ") != 0) continue;
    system_warnings += system_warnings.empty() ? "" : "; ";
    system_warnings += w.substr(8);
  }
  AppendCsvField(out, CleanText(system_warnings));
  out += '\n';
  return out;
}

}  // namespace rigidsum_view
