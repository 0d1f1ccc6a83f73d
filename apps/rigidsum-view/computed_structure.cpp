// One reading and one computation for rigidsum-view: see computed_structure.h.
#include "computed_structure.h"

#include "common/named_input.h"

namespace rigidsum_view {

namespace {

// A model file read whole and computed, as LoadStructure does an input file.
int LoadModelFile(const std::string& path, ComputedStructure& computed, std::string& message) {
  // The model is read into a local, so a file that fails to read or has faults leaves the reading
  // and results in `computed` untouched; only its input name is set.
  rigidsum::Model read;
  rigidsum::ModelError error;
  computed.input_name = path;
  // A file that cannot be read comes back as the error code, a fault in its content through
  // `error`, so both have to be checked before `read` is used.
  if (const std::error_code e = rigidsum::ReadModelFile(path, read, error)) {
    message = rigidsum::CannotOpenFileText(path, e);
    return LOAD_CANNOT_OPEN;
  }
  if (error.kind != rigidsum::ModelErrorKind::None) {
    message.clear();  // one line a fault (Fail writes each)
    // An empty `message` marks the first line, hence the clear above: faults A and B give "A\nB",
    // with no line end after the last.
    for (const std::string& line : rigidsum::ModelErrorLines(path, error))
      message += (message.empty() ? "" : "\n") + line;
    return LOAD_BAD_MODEL;
  }
  computed.from_model = true;
  computed.model_units = read.units;
  // Taken before the move below, after which the size of `read.components` can no longer be relied
  // on.
  computed.reading.count = static_cast<long>(read.components.size());
  if (computed.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(computed.input_name, computed.reading.count);
    return LOAD_TOO_MANY;
  }
  computed.reading.components = std::move(read.components);
  computed.results = rigidsum::Compute(computed.reading.components);
  return LOAD_OK;
}

}  // namespace

bool MetricModel(const ComputedStructure& computed) {
  using rigidsum::LengthUnit;
  // One metric unit is enough: inches with kilograms count as metric. The mass test is "not
  // pounds", so a mass unit added later would count as metric too.
  const rigidsum::ModelUnits& u = computed.model_units;
  return computed.from_model && (u.length == LengthUnit::Millimetre || u.length == LengthUnit::Centimetre ||
                              u.length == LengthUnit::Metre || u.mass != rigidsum::MassUnit::Pound);
}

ComputedStructure InSiUnits(const ComputedStructure& computed) {
  // Copies everything, so the caller's structure keeps its units. `si` is not checked first: pass
  // results that are not yet converted.
  ComputedStructure si = computed;
  si.si = true;
  si.results = rigidsum::InSi(computed.results);
  return si;
}

int LoadStructure(const std::string& path, ComputedStructure& computed, std::string& message) {
  // Decided on the name as given, before any opening, so a model file never gets the ".inp" retry.
  if (rigidsum::IsModelFile(path)) return LoadModelFile(path, computed, message);
  // Components past rigidsum's limit are counted, not kept: such a file is refused.
  rigidsum::ReadOptions options;
  options.keep_at_most = rigidsum::RIGIDSUM_TABLE_SIZE;
  // The callback may run twice, for the name and then for the name with ".inp", filling the same
  // reading.
  const rigidsum::NamedInput opened = rigidsum::OpenNamed(
      path, [&](const std::string& name) { return rigidsum::ReadFile(name, computed.reading, options); });
  computed.input_name = opened.name;
  if (!opened.opened) {
    // Reports the name as given with its own error; the reason the ".inp" name failed is not
    // mentioned.
    message = rigidsum::CannotOpenFileText(path, opened.error);
    return LOAD_CANNOT_OPEN;
  }
  // Tests the count, not the size of the kept list, which stops at the limit; computing that list
  // would give totals for only part of the structure.
  if (computed.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(computed.input_name, computed.reading.count);
    return LOAD_TOO_MANY;
  }
  computed.results = rigidsum::Compute(computed.reading.components);
  return LOAD_OK;
}

std::vector<std::string> ComponentWarningsOf(const ComputedStructure& computed, int number) {
  // `number` must be from 1 to the component count, as nothing checks it: 3 reads index 2 of both
  // lists, which share one order.
  return rigidsum::ComponentWarnings(number, computed.reading.components[number - 1],
                                     computed.results.components[number - 1]);
}

bool PrincipalAxesUsable(const ComputedStructure& computed) {
  // Every status but Converged makes the axes unusable, the iteration limit included.
  return computed.results.structure.principal.status == rigidsum::SolverStatus::Converged;
}

}  // namespace rigidsum_view
