// The CSV export: see export.h.
#include <cmath>
#include <initializer_list>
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

std::string CsvHeader(const ComputedStructure& computed) {
  using rigidsum::ResultQuantity;
  auto unit = [&computed](ResultQuantity q) { return std::string(" [") + rigidsum::UnitName(q, computed.si) + "]"; };
  const std::string length = unit(ResultQuantity::Length), weight = unit(ResultQuantity::Weight),
                    inertia = unit(ResultQuantity::Inertia);
  std::string out = "number,name,code,shape,weight" + weight;
  for (const char* name : {"xcg", "ycg", "zcg"}) out += std::string(",") + name + length;
  for (const char* name : {"IxxCO", "IyyCO", "IzzCO", "IxyCO", "IyzCO", "IxzCO"}) out += std::string(",") + name + inertia;
  out += ",warning";
  for (const char* name : {"Ixx0", "Iyy0", "Izz0", "principal moment 1", "principal moment 2", "principal moment 3"})
    out += std::string(",") + name + inertia;
  return out + "\n";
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
    export_values::ComponentValues(components[i], values);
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
