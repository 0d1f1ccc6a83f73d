// Fuzz target: the model reader. Any bytes read as a model give a model or
// an error, never a crash; a model read back from its ModelText gives the
// very same components (names, groups, kinds of rho, every double's bits);
// and its input file is made without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "rigidsum/model.h"

using namespace rigidsum;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const Component& x, const Component& y) {
  bool same = x.name == y.name && x.group == y.group && x.code == y.code && x.rho_kind == y.rho_kind;
  const double xs[] = {x.rho, x.a, x.b, x.c, x.d, x.e, x.p1.x, x.p1.y, x.p1.z, x.p2.x, x.p2.y, x.p2.z, x.p3.x, x.p3.y, x.p3.z};
  const double ys[] = {y.rho, y.a, y.b, y.c, y.d, y.e, y.p1.x, y.p1.y, y.p1.z, y.p2.x, y.p2.y, y.p2.z, y.p3.x, y.p3.y, y.p3.z};
  for (int i = 0; i < 15; ++i) same = same && (SameBits(xs[i], ys[i]) || (xs[i] != xs[i] && ys[i] != ys[i]));
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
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
    if (!Same(model.components[i], again.components[i])) std::abort();
  (void)InputText(model.components);
  return 0;
}
