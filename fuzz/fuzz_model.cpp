// Fuzz target: the model reader. Any bytes read as a model give a model or
// an error, never a crash. The two readers agree: on a document the fast
// reader takes, toml++ gives the same units and components (every double's
// bits; of a NaN, its sign) or the same errors in the same places (the
// whole list, at most MODEL_ERRORS_MAX, in the same order), and where
// toml++'s guard refuses the text, an error of the same kind. A model read
// back from its ModelText gives the very same components (names, groups,
// kinds of rho, every double's bits); and its input file is made without a
// fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/readers.h"
#include "model/tomlpp33_guard.h"
#include "rigidsum/model.h"

using namespace rigidsum;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Names, groups, codes, kinds of rho and every double's bits; two NaNs are
// the same when `nan_sign` is false or their signs are (ModelText writes
// the sign, never the payload).
bool Same(const Component& x, const Component& y, bool nan_sign) {
  bool same = x.name == y.name && x.group == y.group && x.code == y.code && x.rho_kind == y.rho_kind;
  const double xs[] = {x.rho, x.a, x.b, x.c, x.d, x.e, x.p1.x, x.p1.y, x.p1.z, x.p2.x, x.p2.y, x.p2.z, x.p3.x, x.p3.y, x.p3.z};
  const double ys[] = {y.rho, y.a, y.b, y.c, y.d, y.e, y.p1.x, y.p1.y, y.p1.z, y.p2.x, y.p2.y, y.p2.z, y.p3.x, y.p3.y, y.p3.z};
  for (int i = 0; i < 15; ++i) {
    const bool both_nan = std::isnan(xs[i]) && std::isnan(ys[i]);
    same = same && (SameBits(xs[i], ys[i]) || (both_nan && (!nan_sign || std::signbit(xs[i]) == std::signbit(ys[i]))));
  }
  return same;
}

bool SameModel(const Model& x, const Model& y) {
  if (x.units.length != y.units.length || x.units.mass != y.units.mass || x.units.density != y.units.density ||
      x.units.inertia != y.units.inertia)
    return false;
  if (x.components.size() != y.components.size()) return false;
  for (std::size_t i = 0; i < x.components.size(); ++i)
    if (!Same(x.components[i], y.components[i], true)) return false;
  return true;
}

// The same fault, with the same suggestion; and the same further faults,
// one for one, in the same order.
bool SameError(const ModelError& x, const ModelError& y) {
  if (!(x.kind == y.kind && x.line == y.line && x.column == y.column && x.component == y.component &&
        x.name == y.name && x.key == y.key && x.detail == y.detail && x.suggestion == y.suggestion))
    return false;
  if (x.more.size() != y.more.size() || x.more.size() >= MODEL_ERRORS_MAX) return false;
  for (std::size_t i = 0; i < x.more.size(); ++i)
    if (!x.more[i].more.empty() || !SameError(x.more[i], y.more[i])) return false;
  return true;
}

// The fast reader against toml++ on the same text.
void CompareReaders(std::string_view text) {
  Model fast;
  ModelError fast_error;
  if (!model_file::ParseModelFast(text, fast, fast_error)) return;  // toml++'s alone
  Model full;
  const ModelError full_error = model_file::ParseModelWithToml(text, full);
  model_file::Pos refused;
  std::string why;
  bool too_deep = false;
  (void)model_file::SafeForToml(text, refused, why, too_deep);
  if (refused.line > 0) {  // toml++ is not given the text: its guard's error is all there is
    if (fast_error.kind != full_error.kind) std::abort();
    return;
  }
  if (!SameError(fast_error, full_error) || !SameModel(fast, full)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ModelsSupported()) CompareReaders(text);
  Model model;
  const ModelError error = ParseModel(text, model);
  if (error.kind != ModelErrorKind::None) return 0;
  std::string written;
  if (ModelText(model.components, written).problem != ModelWriteProblem::None) return 0;
  Model again;
  const ModelError back = ParseModel(written, again);
  if (back.kind != ModelErrorKind::None || again.components.size() != model.components.size()) std::abort();
  // ModelText writes inches and pounds: a model in other units reads back
  // to the same doubles all the same, since they are written as converted.
  for (std::size_t i = 0; i < model.components.size(); ++i)
    if (!Same(model.components[i], again.components[i], false)) std::abort();
  (void)InputText(model.components);
  return 0;
}
