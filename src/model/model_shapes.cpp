// The table of a model's shapes and variants: see model_shapes.h. The
// variants of one code follow each other, the solid (or hollow) one first,
// then the thin one that equal values select in an input file.
#include "model/model_shapes.h"

#include <array>
#include <cstring>
#include <string_view>

#include "base/distance.h"

namespace rigidsum {
namespace {

// Each slot carries a quantity even where its key is nullptr, because a value can also be given by
// its plain letter a to e: the thin ring names no key for b, yet b is an area.
constexpr Quantity P = Quantity::Plain, L = Quantity::Length, A = Quantity::Area, L4 = Quantity::Length4,
                   M = Quantity::PointMoment;
constexpr signed char N = -1;  // no copy
// Bit i stands for slot i, the same order in which the writer tests 1u << i, so SB | SC is 6 and
// means slots 1 and 2.
constexpr std::uint8_t SA = 1, SB = 2, SC = 4, SD = 8, SE = 16;  // slot bits

}  // namespace

// Values follow the field order of ShapeVariant. Rows of one code must stay adjacent with the thin
// one second, since VariantOf steps from the first to the next. The thin-walled tube's {N, 0, N,
// N, N} makes b a copy of a; the thin ring fixes b at 0 and c at 1. With fewer rows than
// VARIANT_COUNT the rest would have null names, which VariantNamed cannot measure.
const ShapeVariant VARIANTS[VARIANT_COUNT] = {
    {"point mass", 1, RhoTakes::Weight, {"moment_x", "moment_y", "moment_z", nullptr, nullptr},
     {M, M, M, P, P}, SA | SB | SC, {N, N, N, N, N}, 0, {}, false, true, SA | SB | SC},
    {"tube", 2, RhoTakes::Either, {"outer_radius", "inner_radius", "gap", nullptr, nullptr},
     {L, L, L, P, P}, SB | SC, {N, N, N, N, N}, 0, {}, false, false, SA},
    {"thin-walled tube", 2, RhoTakes::Weight, {"radius", nullptr, "gap", nullptr, nullptr},
     {L, L, L, P, P}, SC, {N, 0, N, N, N}, 0, {}, false, false, SA},
    {"cone frustum", 3, RhoTakes::Either,
     {"outer_radius_p1", "inner_radius_p1", "outer_radius_p2", "inner_radius_p2", nullptr},
     {L, L, L, L, P}, SB | SC | SD, {N, N, N, N, N}, 0, {}, false, false, SA | SC},
    {"thin conical shell", 3, RhoTakes::Density, {"radius_p1", nullptr, "radius_p2", nullptr, "thickness"},
     {L, L, L, P, L}, 0, {N, 0, N, N, N}, 0, {}, false, false, SA | SC | SE},
    {"torus", 4, RhoTakes::Density, {"outer_radius", nullptr, nullptr, "core_radius", nullptr},
     {L, P, P, L, P}, SD, {N, N, N, N, N}, 0, {}, false, false, SA},
    {"straight bar", 5, RhoTakes::Density, {"area", "second_moment_y", "second_moment_z", nullptr, nullptr},
     {A, L4, L4, P, P}, 0, {N, N, N, N, N}, 0, {}, false, false, SA | SB | SC},
    {"thin ring", 6, RhoTakes::Weight, {"radius", nullptr, nullptr, nullptr, nullptr},
     {L, A, P, P, P}, 0, {N, N, N, N, N}, SB | SC, {0, 0, 1, 0, 0}, false, false, 0},
    {"spherical cap shell", 7, RhoTakes::Either, {nullptr, "thickness", "outer_radius", nullptr, nullptr},
     {P, L, L, P, P}, 0, {N, N, N, N, N}, 0, {}, false, false, SB | SC},
    {"sphere", 8, RhoTakes::Density, {"outer_radius", "inner_radius", nullptr, nullptr, nullptr},
     {L, L, P, P, P}, SB, {N, N, N, N, N}, 0, {}, false, true, SA},
    {"spherical shell", 8, RhoTakes::Weight, {"radius", nullptr, nullptr, nullptr, nullptr},
     {L, L, P, P, P}, 0, {N, 0, N, N, N}, 0, {}, false, true, SA},
    {"hemisphere", 9, RhoTakes::Density, {"inner_radius", nullptr, nullptr, nullptr, nullptr},
     {L, P, P, P, P}, SA, {N, N, N, N, N}, 0, {}, false, false, 0},
    {"hemispherical shell", 9, RhoTakes::Weight, {nullptr, nullptr, nullptr, nullptr, nullptr},
     {L, P, P, P, P}, 0, {N, N, N, N, N}, 0, {}, true, false, 0},
    {"box", 10, RhoTakes::Either, {"side_z", "side_y", "cavity_length", "cavity_side_z", "cavity_side_y"},
     {L, L, L, L, L}, SC | SD | SE, {N, N, N, N, N}, 0, {}, false, false, SA | SB | SC | SE},
    {"thin-walled box", 10, RhoTakes::Weight, {"side_z", "side_y", nullptr, nullptr, nullptr},
     {L, L, P, L, P}, 0, {N, N, N, 0, N}, 0, {}, false, false, SA | SB},
    {"trapezoidal plate", 11, RhoTakes::Either, {"thickness", "root_chord", "tip_offset", nullptr, "tip_chord"},
     {L, L, L, P, L}, SC, {N, N, N, N, N}, 0, {}, false, false, SA | SB | SE},
    {"panel pair", 12, RhoTakes::Either, {"thickness", "root_chord", "tip_offset", "half_gap", "tip_chord"},
     {L, L, L, L, L}, SC | SD, {N, N, N, N, N}, 0, {}, false, false, SA | SB | SD | SE},
    {"curved shell panel", 13, RhoTakes::Either, {"radius", "thickness", "half_angle", nullptr, nullptr},
     {L, L, P, P, P}, 0, {N, N, N, N, N}, 0, {}, false, false, SA | SB | SC},
};

// The match is exact, case included, and name needs no terminating zero. The result points into
// the static table, so the caller must not free it.
const ShapeVariant* VariantNamed(const char* name, std::size_t length) {
  static const auto names = [] {  // their lengths measured once
    std::array<std::string_view, VARIANT_COUNT> all;
    for (int i = 0; i < VARIANT_COUNT; ++i) all[i] = VARIANTS[i].name;
    return all;
  }();
  const std::string_view wanted(name, length);
  for (int i = 0; i < VARIANT_COUNT; ++i)
    if (names[i] == wanted) return &VARIANTS[i];
  return nullptr;
}

const ShapeVariant* VariantOf(const Component& cp) {
  // Every code from 1 to 13 has a row, so this range check is what stops the search below from
  // running past the table.
  if (cp.code < 1 || cp.code > 13) return nullptr;
  int index = 0;
  while (VARIANTS[index].code != cp.code) ++index;
  bool thin = false;
  switch (cp.code) {
    // The comparison is exact, without tolerance, and a NaN never counts as thin. For code 3 only
    // the first end's radii decide; a nonzero d then fails FitsNamedKeys, and the writer falls
    // back to a to e.
    case 2: case 3: case 8: thin = cp.a == cp.b; break;
    // With P1 and P2 5 apart, a = 5 selects the shell and a = 4.9 the hemisphere.
    case 9: thin = cp.a == Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z); break;
    case 10: thin = cp.a == cp.d; break;
    default: break;
  }
  // For code 10 the search stops at index 13, the box; a equal to d moves on to 14, the
  // thin-walled box.
  return &VARIANTS[index + (thin ? 1 : 0)];
}

}  // namespace rigidsum
