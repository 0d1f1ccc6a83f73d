// One reading and one computation for rigidsum-view: see view_model.h.
#include "view/view_model.h"

#include <cmath>

namespace rigidsum_view {

int LoadModel(const std::string& path, ViewModel& model, std::string& message) {
  // Components past rigidsum's limit are counted, not kept: such a file is refused.
  rigidsum::ReadOptions options;
  options.keep_echo = false;
  options.keep_at_most = rigidsum::MAX_COMPONENTS;
  model.input_name = path;
  const int error = rigidsum::ReadFile(path, model.reading, options);
  if (error != 0) {
    model.input_name = path + ".inp";
    if (rigidsum::ReadFile(model.input_name, model.reading, options) != 0) {
      message = "cannot open " + path + ": " + rigidsum::FileErrorText(error);
      return LOAD_CANNOT_OPEN;
    }
  }
  if (model.reading.count > rigidsum::MAX_COMPONENTS) {
    message = model.input_name + ": " + std::to_string(model.reading.count) +
              " complete components, more than the limit of " +
              std::to_string(rigidsum::MAX_COMPONENTS);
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
  const rigidsum::SystemResult& s = model.results.system;
  if (s.ierr != 0) return false;
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(s.eigval[k])) return false;
    for (int row = 0; row < 3; ++row)
      if (!std::isfinite(s.arr[row][k])) return false;
  }
  return true;
}

}  // namespace rigidsum_view
