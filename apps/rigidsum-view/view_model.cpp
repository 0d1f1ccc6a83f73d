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
  // Two kinds of failure come back separately: the returned code means the file could not be
  // opened or read, while `error` tells what is wrong in its contents. The contents are looked at
  // only after the code is clear.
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
  model.reading.count = static_cast<long>(read.components.size());
  // Exactly 200 components pass and 201 are refused. The test comes before the move below, so a
  // refused model hands over its count but no components.
  if (model.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(model.input_name, model.reading.count);
    return LOAD_TOO_MANY;
  }
  model.reading.components = std::move(read.components);
  model.results = rigidsum::Compute(model.reading.components);
  return LOAD_OK;
}

}  // namespace

// One metric unit is enough: a model with lengths in inches and masses in anything but pounds
// counts as metric. Without `from_model` the units are not consulted.
bool MetricModel(const ViewModel& model) {
  using rigidsum::LengthUnit;
  const rigidsum::ModelUnits& u = model.model_units;
  return model.from_model && (u.length == LengthUnit::Millimetre || u.length == LengthUnit::Centimetre ||
                              u.length == LengthUnit::Metre || u.mass != rigidsum::MassUnit::Pound);
}

// Converts only the results; the reading and `model_units` in the copy stay as they were read.
// Pass a model whose `si` is not yet set, as the flag is not checked here before converting.
ViewModel InSiUnits(const ViewModel& model) {
  ViewModel si = model;
  si.si = true;
  si.results = rigidsum::InSi(model.results);
  return si;
}

int LoadModel(const std::string& path, ViewModel& model, std::string& message) {
  if (rigidsum::IsModelFile(path)) return LoadModelFile(path, model, message);
  // Components past rigidsum's limit are counted, not kept: such a file is refused.
  rigidsum::ReadOptions options;
  options.keep_at_most = rigidsum::RIGIDSUM_TABLE_SIZE;
  // The callback both opens and reads, so the attempt that succeeds has already filled
  // `model.reading`. A failure is reported under the path as given, not under the name tried.
  const rigidsum::NamedInput opened = rigidsum::OpenNamed(
      path, [&](const std::string& name) { return rigidsum::ReadFile(name, model.reading, options); });
  model.input_name = opened.name;
  if (!opened.opened) {
    message = rigidsum::CannotOpenFileText(path, opened.error);
    return LOAD_CANNOT_OPEN;
  }
  // The test uses `count`, not the size of the vector: with 201 components in the file at most 200
  // are kept, and computing those would give totals for a truncated structure.
  if (model.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(model.input_name, model.reading.count);
    return LOAD_TOO_MANY;
  }
  model.results = rigidsum::Compute(model.reading.components);
  return LOAD_OK;
}

// `number` counts from 1, as the warnings print it, and must not exceed the number of components:
// component 2 is at index 1 of both vectors, which run in the same order.
std::vector<std::string> ComponentWarningsOf(const ViewModel& model, int number) {
  return rigidsum::ComponentWarnings(number, model.reading.components[number - 1],
                                     model.results.components[number - 1]);
}

bool PrincipalAxesUsable(const ViewModel& model) {
  return model.results.structure.principal.status == rigidsum::SolverStatus::Converged;
}

}  // namespace rigidsum_view
