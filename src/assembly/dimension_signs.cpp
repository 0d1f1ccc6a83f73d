// The sizes among each shape's dimensions: see dimension_signs.h. The table
// is the list docs/input.md gives, in the words of docs/shapes.md.
#include "assembly/dimension_signs.h"

#include <cstdint>
#include <cstring>

#include "assembly/fp_flags.h"

namespace rigidsum {
namespace {

// Which variant of a shape an entry is for: any, the thin-walled one (code
// 2, 3 and 8 with a = b, code 10 with a = d) or the other.
enum class Variant { Any, Thin, Thick };

struct Size {
  int code;
  Variant variant;
  int dimension;  // 0 for a ... 4 for e
  const char* meaning;
};

constexpr Size SIZES[] = {
    {1, Variant::Any, 0, "moment of inertia about x'"},
    {1, Variant::Any, 1, "moment of inertia about y'"},
    {1, Variant::Any, 2, "moment of inertia about z'"},
    {2, Variant::Thick, 0, "outer radius"},
    {2, Variant::Thin, 0, "radius of the wall"},
    {3, Variant::Thick, 0, "outer radius at P1"},
    {3, Variant::Thick, 2, "outer radius at P2"},
    {3, Variant::Thin, 0, "radius at P1"},
    {3, Variant::Thin, 2, "radius at P2"},
    {3, Variant::Thin, 4, "wall thickness"},
    {4, Variant::Any, 0, "outer radius"},
    {5, Variant::Any, 0, "cross-sectional area"},
    {5, Variant::Any, 1, "second moment of area about y'"},
    {5, Variant::Any, 2, "second moment of area about z'"},
    {7, Variant::Any, 1, "wall thickness"},
    {7, Variant::Any, 2, "radius of the outer sphere"},
    {8, Variant::Thick, 0, "outer radius"},
    {8, Variant::Thin, 0, "radius of the shell"},
    {10, Variant::Thick, 0, "outer side along z'"},
    {10, Variant::Thick, 1, "outer side along y'"},
    {10, Variant::Thick, 2, "cavity length along x'"},
    {10, Variant::Thick, 4, "cavity side along y'"},
    {10, Variant::Thin, 0, "side along z'"},
    {10, Variant::Thin, 1, "side along y'"},
    {11, Variant::Any, 0, "thickness"},
    {11, Variant::Any, 1, "root chord"},
    {11, Variant::Any, 4, "tip chord"},
    {12, Variant::Any, 0, "thickness"},
    {12, Variant::Any, 1, "root chord of each panel"},
    {12, Variant::Any, 3, "half-gap between the panels' roots"},
    {12, Variant::Any, 4, "tip chord of each panel"},
    {13, Variant::Any, 0, "radius of the arc"},
    {13, Variant::Any, 1, "wall thickness"},
    {13, Variant::Any, 2, "half-angle of the arc"},
};

double Dimension(const Component& cp, int dimension) {
  const double values[DIMENSION_COUNT] = {cp.a, cp.b, cp.c, cp.d, cp.e};
  return values[dimension];
}

// Below zero, told from the bits alone: no comparison, so no flag (a
// subnormal compared raises the denormal-operand flag).
bool Negative(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  return (bits >> 63) != 0 && magnitude != 0 && magnitude <= 0x7FF0000000000000u;
}

// The shape's variant, decided by the comparison the shape makes itself, on
// the same values (so the same flags).
bool Thin(const Component& cp) {
  const FpFlagsKept flags;
  return cp.code == 10 ? cp.a == cp.d : cp.a == cp.b;
}

bool Applies(const Size& s, const Component& cp) {
  if (s.code != cp.code) return false;
  if (s.variant == Variant::Any) return true;
  return Thin(cp) == (s.variant == Variant::Thin);
}

}  // namespace

std::uint32_t NegativeSizes(const Component& cp) {
  if (!Negative(cp.a) && !Negative(cp.b) && !Negative(cp.c) && !Negative(cp.d) && !Negative(cp.e)) return 0;  // nearly always
  std::uint32_t bits = 0;
  for (const Size& s : SIZES)
    if (Applies(s, cp) && Negative(Dimension(cp, s.dimension))) bits |= 1u << s.dimension;
  return bits;
}

const char* SizeMeaning(const Component& cp, int dimension) {
  for (const Size& s : SIZES)
    if (s.dimension == dimension && Applies(s, cp)) return s.meaning;
  return nullptr;
}

}  // namespace rigidsum
