// Sets of problems and exceptions (Flags<E>) in the tests: a set written out
// from its members, and a set shown by its members' names when a comparison
// fails.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "rigidsum/computation.h"
#include "rigidsum/flags.h"

namespace rigidsum {

// The set of the values given: FlagSet(FpException::Invalid, FpException::Overflow).
template <typename E, typename... More>
constexpr Flags<E> FlagSet(E first, More... more) {
  Flags<E> set;
  set.Add(first);
  (set.Add(more), ...);
  return set;
}

inline const char* FlagName(ComponentProblem p) {
  switch (p) {
    case ComponentProblem::UnknownShapeCode: return "UnknownShapeCode";
    case ComponentProblem::DenseRhoTakenAsDensity: return "DenseRhoTakenAsDensity";
    case ComponentProblem::InputNotFinite: return "InputNotFinite";
    case ComponentProblem::TooLarge: return "TooLarge";
    case ComponentProblem::CoincidentPoints: return "CoincidentPoints";
    case ComponentProblem::ThirdPointOnAxis: return "ThirdPointOnAxis";
    case ComponentProblem::NotFinite: return "NotFinite";
    case ComponentProblem::NegativeRhoTakenAsDensity: return "NegativeRhoTakenAsDensity";
    case ComponentProblem::NegativeDimension: return "NegativeDimension";
  }
  return nullptr;
}

inline const char* FlagName(StructureProblem p) {
  switch (p) {
    case StructureProblem::NoComponent: return "NoComponent";
    case StructureProblem::WeightNotPositive: return "WeightNotPositive";
    case StructureProblem::TotalsNotFinite: return "TotalsNotFinite";
    case StructureProblem::NegativeMoment: return "NegativeMoment";
    case StructureProblem::MomentsUnbalanced: return "MomentsUnbalanced";
  }
  return nullptr;
}

inline const char* FlagName(FpException e) {
  switch (e) {
    case FpException::Invalid: return "Invalid";
    case FpException::DivideByZero: return "DivideByZero";
    case FpException::Overflow: return "Overflow";
    case FpException::Underflow: return "Underflow";
    case FpException::Denormal: return "Denormal";
  }
  return nullptr;
}

// "{Invalid, DivideByZero}"; a bit no value has shows as its number.
template <typename E>
std::string FlagsText(Flags<E> flags) {
  std::string text = "{";
  for (int bit = 0; bit < 32; ++bit) {
    const std::uint32_t value = std::uint32_t{1} << bit;
    if ((flags.bits & value) == 0) continue;
    if (text.size() > 1) text += ", ";
    const char* name = FlagName(static_cast<E>(value));
    text += name != nullptr ? std::string(name) : "bit " + std::to_string(bit);
  }
  return text + "}";
}

// How gtest prints a set.
template <typename E>
void PrintTo(const Flags<E>& flags, std::ostream* os) {
  *os << FlagsText(flags);
}

}  // namespace rigidsum
