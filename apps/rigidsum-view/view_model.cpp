// One reading and one computation for rigidsum-view: see view_model.h.
#include "view_model.h"

#include "common/named_input.h"

namespace rigidsum_view {

namespace {

// A model file read whole and computed, as LoadModel does an input file.
int LoadModelFile(const std::string& path, ViewModel& model, std::string& message) {
  rigidsum::Model read;
  rigidsum::ModelError error;
  model.input_name = path;
  // Two kinds of failure come back apart: the returned code is for a file that does not open,
  // `error` for one that opens but holds a mistake. The code is tested first.
  if (const std::error_code e = rigidsum::ReadModelFile(path, read, error)) {
    message = rigidsum::CannotOpenFileText(path, e);
    return LOAD_CANNOT_OPEN;
  }
  if (error.kind != rigidsum::ModelErrorKind::None) {
    message = rigidsum::ModelErrorText(path, error);
    return LOAD_BAD_MODEL;
  }
  model.from_model = true;
  model.model_units = read.units;
  // The count is taken while `read` still holds its components, and before the limit is tested, so
  // a refused model reports its true count and leaves `model.reading.components` unfilled.
  model.reading.count = static_cast<long>(read.components.size());
  if (model.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(model.input_name, model.reading.count);
    return LOAD_TOO_MANY;
  }
  model.reading.components = std::move(read.components);
  model.results = rigidsum::Compute(model.reading.components);
  return LOAD_OK;
}

rigidsum::Vec3 Metres(const rigidsum::Vec3& v) {
  return {rigidsum::MFromIn(v.x), rigidsum::MFromIn(v.y), rigidsum::MFromIn(v.z)};
}

// Goes through lb*in^2, the unit rigidsum/units.h converts from; tensor entries and principal
// moments both pass through here.
double KgM2(double report_unit) { return rigidsum::KgM2FromLbIn2(rigidsum::LbIn2FromReportUnit(report_unit)); }

// Converts all nine entries, relying on no symmetry.
rigidsum::Mat3 KgM2(const rigidsum::Mat3& m) {
  return {KgM2(m.xx), KgM2(m.xy), KgM2(m.xz), KgM2(m.yx), KgM2(m.yy), KgM2(m.yz), KgM2(m.zx), KgM2(m.zy), KgM2(m.zz)};
}

}  // namespace

// One metric unit is enough: a model in inches and kilograms counts as metric. An input file that
// is no model gives false whatever `model_units` holds.
bool MetricModel(const ViewModel& model) {
  using rigidsum::LengthUnit;
  const rigidsum::ModelUnits& u = model.model_units;
  return model.from_model && (u.length == LengthUnit::Millimetre || u.length == LengthUnit::Centimetre ||
                              u.length == LengthUnit::Metre || u.mass != rigidsum::MassUnit::Pound);
}

// Expects results still in report units: `si` is set but not tested, so a second call on the
// returned model would scale everything twice.
ViewModel InSiUnits(const ViewModel& model) {
  ViewModel si = model;
  si.si = true;
  for (rigidsum::ComponentResult& c : si.results.components) {
    c.weight = rigidsum::KgFromLb(c.weight);
    c.cg = Metres(c.cg);
    c.inertia = KgM2(c.inertia);
  }
  rigidsum::StructureResult& s = si.results.structure;
  s.weight = rigidsum::KgFromLb(s.weight);
  s.cg = Metres(s.cg);
  s.inertia_origin = KgM2(s.inertia_origin);
  s.inertia_cg = KgM2(s.inertia_cg);
  // Only the moments carry a unit; the rest of `principal`, its status included, stays as copied.
  s.principal.moments = {KgM2(s.principal.moments.x), KgM2(s.principal.moments.y), KgM2(s.principal.moments.z)};
  for (rigidsum::GroupResult& g : si.results.groups) {
    g.weight = rigidsum::KgFromLb(g.weight);
    g.cg = Metres(g.cg);
    g.inertia_cg = KgM2(g.inertia_cg);
    g.inertia_origin = KgM2(g.inertia_origin);
  }
  return si;
}

int LoadModel(const std::string& path, ViewModel& model, std::string& message) {
  if (rigidsum::IsModelFile(path)) return LoadModelFile(path, model, message);
  // Components past rigidsum's limit are counted, not kept: such a file is refused.
  rigidsum::ReadOptions options;
  options.keep_at_most = rigidsum::RIGIDSUM_TABLE_SIZE;
  const rigidsum::NamedInput opened = rigidsum::OpenNamed(
      path, [&](const std::string& name) { return rigidsum::ReadFile(name, model.reading, options); });
  // Set before the tests below, so the caller has the name on failure too.
  model.input_name = opened.name;
  if (!opened.opened) {
    message = rigidsum::CannotOpenFileText(path, opened.error);
    return LOAD_CANNOT_OPEN;
  }
  // The count can exceed the components kept, so this must return before Compute, which would
  // otherwise give totals of a cut-off structure.
  if (model.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(model.input_name, model.reading.count);
    return LOAD_TOO_MANY;
  }
  model.results = rigidsum::Compute(model.reading.components);
  return LOAD_OK;
}

// `number` must lie between 1 and the component count, and the model must have been computed: both
// vectors are indexed at `number - 1` without a check.
std::vector<std::string> ComponentWarningsOf(const ViewModel& model, int number) {
  return rigidsum::ComponentWarnings(number, model.reading.components[number - 1],
                                     model.results.components[number - 1]);
}

bool PrincipalAxesUsable(const ViewModel& model) {
  return model.results.structure.principal.status == rigidsum::SolverStatus::Converged;
}

}  // namespace rigidsum_view
