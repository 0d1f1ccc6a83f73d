// The shapes and variants a model names, with the keys of their dimensions:
// which of a to e each key gives, in which quantity (for the conversion of
// units), which are optional, which slots copy another or are fixed, and
// whether rho is a weight, a density or either, and which named keys
// cannot be negative. The model's reader and its
// writer share this table, so that a component written reads back the same.
#pragma once

#include <cstdint>

#include "rigidsum/component.h"

namespace rigidsum {

// What a value measures, for the conversion of units.
enum class Quantity : std::uint8_t {
  Plain,        // no unit (an angle in radians, an unused value): taken as given
  Length,       // length
  Area,         // length^2
  Length4,      // length^4 (a section's second moment of area)
  PointMoment,  // a point mass's moment: mass*length^2, or the report's slug*ft^2 in in and lb
};

enum class RhoTakes : std::uint8_t { Either, Weight, Density };

constexpr int SLOTS = 5;  // a to e

struct ShapeVariant {
  const char* name;                // the model's `shape`
  std::int32_t code;
  RhoTakes rho;
  const char* keys[SLOTS];         // the named key of a to e; nullptr: none
  Quantity quantity[SLOTS];        // of a to e, named or expert
  std::uint8_t optional;           // bit i: the key of slot i may be left out (0)
  signed char copy_of[SLOTS];      // the slot whose value this one takes; -1: none
  std::uint8_t fixed;              // bit i: slot i takes fixed_value[i]
  double fixed_value[SLOTS];
  bool radius_from_points;         // a is the distance P1-P2 (the hemispherical shell)
  bool p2_optional;                // P2 may be left out: (0, 0, 0)
  std::uint8_t nonnegative;        // bit i: slot i's named key cannot be negative
};

constexpr int VARIANT_COUNT = 18;
extern const ShapeVariant VARIANTS[VARIANT_COUNT];

// The variant of that name, or nullptr.
const ShapeVariant* VariantNamed(const char* name, std::size_t length);

// The variant a component's values make (codes 2, 3, 8, 9 and 10 have two),
// or nullptr for a code outside 1 to 13.
const ShapeVariant* VariantOf(const Component& cp);

}  // namespace rigidsum
