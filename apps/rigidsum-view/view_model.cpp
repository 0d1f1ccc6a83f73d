// One reading and one computation for rigidsum-view: see view_model.h.
#include "view_model.h"

#include "common/named_input.h"

namespace rigidsum_view {

int LoadModel(const std::string& path, ViewModel& model, std::string& message) {
  // Components past rigidsum's limit are counted, not kept: such a file is refused.
  rigidsum::ReadOptions options;
  options.keep_at_most = rigidsum::RIGIDSUM_TABLE_SIZE;
  const rigidsum::NamedInput opened = rigidsum::OpenNamed(
      path, [&](const std::string& name) { return rigidsum::ReadFile(name, model.reading, options); });
  model.input_name = opened.name;
  if (!opened.opened) {
    message = rigidsum::CannotOpenFileText(path, opened.error);
    return LOAD_CANNOT_OPEN;
  }
  if (model.reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {
    message = rigidsum::TooManyComponentsText(model.input_name, model.reading.count);
    return LOAD_TOO_MANY;
  }
  model.results = rigidsum::Compute(model.reading.components);
  return LOAD_OK;
}

std::vector<std::string> ComponentWarningsOf(const ViewModel& model, int number) {
  return rigidsum::ComponentWarnings(number, model.reading.components[number - 1],
                                     model.results.components[number - 1]);
}

bool PrincipalAxesUsable(const ViewModel& model) {
  return model.results.structure.principal.status == rigidsum::SolverStatus::Converged;
}

}  // namespace rigidsum_view
