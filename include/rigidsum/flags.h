// A set of the values of an enum class whose values are single bits, such as
// the problems a component can have several of at once:
//   if (result.problems.Has(ComponentProblem::CoincidentPoints)) ...
#pragma once

#include <cstdint>

#include "rigidsum/config.h"

namespace rigidsum {

template <typename E>
struct Flags {
  std::uint32_t bits = 0;

  constexpr bool Has(E value) const { return (bits & static_cast<std::uint32_t>(value)) != 0; }
  constexpr bool Empty() const { return bits == 0; }
  constexpr void Add(E value) { bits |= static_cast<std::uint32_t>(value); }
  constexpr bool operator==(Flags other) const { return bits == other.bits; }
  constexpr bool operator!=(Flags other) const { return bits != other.bits; }
};

}  // namespace rigidsum
