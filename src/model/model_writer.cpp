// Writing components as a model (ModelText, see rigidsum/model.h): each
// by its shape's name and keys where its values fit them, every number
// std::to_chars's shortest text that reads back as the same double.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/distance.h"
#include "base/std_compat.h"
#include "base/utf8.h"
#include "model/model_shapes.h"
#include "rigidsum/model.h"
#include "shapes/shape_rules.h"

namespace rigidsum {
namespace {

bool PositiveZero(double v) { return compat::bit_cast<std::uint64_t>(v) == 0; }
bool SameBits(double a, double b) { return compat::bit_cast<std::uint64_t>(a) == compat::bit_cast<std::uint64_t>(b); }

// A TOML basic string.
void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (ch == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static const char HEX[] = "0123456789ABCDEF";
      out += "\\u00";
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

// A TOML float that reads back as `v`: the shortest text, with ".0" where
// it would read as an integer; inf, -inf, nan, -nan.
void AppendFloat(std::string& out, double v) {
  if (std::isnan(v)) {
    out += std::signbit(v) ? "-nan" : "nan";
    return;
  }
  char buffer[64];
  const auto r = compat::to_chars(buffer, buffer + sizeof buffer, v);
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  out += text;
  if (text.find_first_of(".eEn") == std::string_view::npos) out += ".0";  // "inf" holds an n
}

void AppendKeyFloat(std::string& out, const char* key, double v) {
  out += key;
  out += " = ";
  AppendFloat(out, v);
  out += '\n';
}

void AppendPoint(std::string& out, const char* key, const Vec3& p) {
  out += key;
  out += " = [";
  AppendFloat(out, p.x);
  out += ", ";
  AppendFloat(out, p.y);
  out += ", ";
  AppendFloat(out, p.z);
  out += "]\n";
}

bool Origin(const Vec3& p) { return PositiveZero(p.x) && PositiveZero(p.y) && PositiveZero(p.z); }

// True when the variant's named keys say every one of the component's values
// (a negative value of a key that cannot be negative goes by a to e).
bool FitsNamedKeys(const Component& cp, const ShapeVariant& v) {
  const double slot[SLOTS] = {cp.a, cp.b, cp.c, cp.d, cp.e};
  for (int i = 0; i < SLOTS; ++i) {
    if (v.keys[i] != nullptr) {
      if ((v.nonnegative & (1u << i)) && slot[i] < 0) return false;  // which the named key refuses
      continue;
    }
    if (v.copy_of[i] >= 0) {
      if (!SameBits(slot[i], slot[v.copy_of[i]])) return false;
    } else if (v.fixed & (1u << i)) {
      if (!SameBits(slot[i], v.fixed_value[i])) return false;
    } else if (i == 0 && v.radius_from_points) {
      if (!SameBits(slot[0], Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z))) return false;
    } else if (!PositiveZero(slot[i])) {
      return false;
    }
  }
  return true;
}

// Whether rho goes out as a density: as the component says, or by the 0.4
// rule, where the variant takes either.
bool WritesDensity(const Component& cp, const ShapeVariant* v) {
  const RhoTakes takes = v != nullptr ? v->rho : RhoTakes::Either;
  if (takes == RhoTakes::Density) return true;
  if (takes == RhoTakes::Weight) return false;
  if (v == nullptr && cp.rho_kind == RhoKind::ByRule) return true;
  return RhoIsDensity(cp.rho_kind, cp.rho);
}

void AppendComponent(std::string& out, const Component& cp) {
  const ShapeVariant* v = VariantOf(cp);
  const bool named = v != nullptr && FitsNamedKeys(cp, *v);
  out += "\n[[component]]\nname = ";
  AppendString(out, cp.name);
  out += '\n';
  if (!cp.group.empty()) {
    out += "group = ";
    AppendString(out, cp.group);
    out += '\n';
  }
  if (named) {
    out += "shape = ";
    AppendString(out, v->name);
    out += '\n';
  } else {
    out += "code = " + std::to_string(cp.code) + "\n";
  }
  AppendKeyFloat(out, WritesDensity(cp, v) ? "density" : "weight", cp.rho);
  const double slot[SLOTS] = {cp.a, cp.b, cp.c, cp.d, cp.e};
  static const char* const EXPERT[SLOTS] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < SLOTS; ++i) {
    const char* key = named ? v->keys[i] : EXPERT[i];
    if (key == nullptr) continue;
    const bool optional = !named || (v->optional & (1u << i));
    if (optional && PositiveZero(slot[i])) continue;
    AppendKeyFloat(out, key, slot[i]);
  }
  AppendPoint(out, "p1", cp.p1);
  const bool p2_optional = named ? v->p2_optional : (cp.code == 1 || cp.code == 8);
  if (!(p2_optional && Origin(cp.p2))) AppendPoint(out, "p2", cp.p2);
  if (!Origin(cp.p3)) AppendPoint(out, "p3", cp.p3);
}

}  // namespace

ModelWriteError ModelText(const std::vector<Component>& components, std::string& text) {
  text.clear();
  ModelWriteError error;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!IsUtf8(components[i].name) || !IsUtf8(components[i].group)) {
      error.problem = ModelWriteProblem::NameNotUtf8;
      error.component = static_cast<long>(i) + 1;
      text.clear();
      return error;
    }
  }
  text.reserve(components.size() * 160);
  text += "[units]\nlength = \"in\"\nmass = \"lb\"\n";
  // A point mass's own moments are the report's slug*ft^2, as the unit says.
  for (const Component& cp : components)
    if (cp.code == 1 && (!PositiveZero(cp.a) || !PositiveZero(cp.b) || !PositiveZero(cp.c))) {
      text += "inertia = \"slug*ft^2\"\n";
      break;
    }
  for (const Component& cp : components) AppendComponent(text, cp);
  return error;
}

std::vector<long> RhoTakenAsWeight(const std::vector<Component>& components) {
  std::vector<long> taken;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& cp = components[i];
    const ShapeVariant* v = VariantOf(cp);
    if (cp.rho_kind == RhoKind::ByRule && v != nullptr && v->rho == RhoTakes::Either && !WritesDensity(cp, v))
      taken.push_back(static_cast<long>(i) + 1);
  }
  return taken;
}

}  // namespace rigidsum
