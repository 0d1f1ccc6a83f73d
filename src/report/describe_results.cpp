// The words of what a computation could not do, of the structure's totals
// and of the floating-point exceptions: see rigidsum/describe.h. Nothing here
// computes: the problems come from the computation, and each text is made
// from them in one place.
#include "rigidsum/describe.h"

#include <cmath>

#include "assembly/dimension_signs.h"
#include "assembly/fp_flags.h"
#include "report/describe_parts.h"

namespace rigidsum {
namespace {

// "the outer radius a = -2 is negative, which it cannot be (it is used as
// given)", naming each size of the component's shape that is negative.
std::string NegativeSizesText(const Component& component) {
  static constexpr char NAMES[] = "abcde";
  // Bit i of the mask stands for size i, with a at bit 0, so a mask of 5 (binary 101) names a and
  // c. The letters, the values below and the bits must keep the same order.
  const std::uint32_t negative = NegativeSizes(component);
  const double values[DIMENSION_COUNT] = {component.a, component.b, component.c, component.d, component.e};
  std::vector<std::string> named;
  for (int i = 0; i < DIMENSION_COUNT; ++i)
    if ((negative >> i) & 1u)
      named.push_back("the " + std::string(SizeMeaning(component, i)) + " " + NAMES[i] + " = " +
                      Shortest(values[i]));
  std::string text;
  // The last of several names is joined by "and", the earlier ones by commas: "x, y and z". A
  // single name gets no joiner, because i == 0 is tested first.
  for (std::size_t i = 0; i < named.size(); ++i)
    text += (i == 0 ? "" : i + 1 == named.size() ? " and " : ", ") + named[i];
  return text + (named.size() == 1 ? " is negative, which it cannot be (it is used as given)"
                                   : " are negative, which they cannot be (they are used as given)");
}

// The result must be the one computed for this component, since two of the texts quote its weight.
// The rho is shown in its shortest form, so that users recognise what they gave, while the
// computed weight is cut to six digits.
std::string ProblemText(ComponentProblem problem, const Component& component, const ComponentResult& result) {
  switch (problem) {
    case ComponentProblem::UnknownShapeCode:
      return "shape code " + std::to_string(component.code) +
             " is not one of 1 to 13, so it adds nothing to the totals";
    case ComponentProblem::DenseRhoTakenAsDensity:
      return "rho " + Shortest(component.rho) +
             " is taken as a density (lb/in^3), denser than copper, which makes the weight " +
             SixDigits(result.weight) + " lb; a weight of 0.4 lb or less cannot be given as rho (give the density)";
    case ComponentProblem::NegativeRhoTakenAsDensity:
      return "rho " + Shortest(component.rho) + " is taken as a density (lb/in^3), which makes the weight " +
             SixDigits(result.weight) + " lb; a negative weight is given in a model file (weight = " +
             Shortest(component.rho) + ")";
    case ComponentProblem::NegativeDimension: return NegativeSizesText(component);
    case ComponentProblem::InputNotFinite: return "an input value is not a finite number";
    case ComponentProblem::TooLarge: return "a value is too large to compute with";
    case ComponentProblem::CoincidentPoints: return "P1 and P2 coincide";
    case ComponentProblem::ThirdPointOnAxis: return "the third point lies on the axis";
    case ComponentProblem::NotFinite: return "its weight, inertias or centre of gravity are not finite";
  }
  return "";
}

// This is the order in which a component's problems are told, whatever order they were found in.
// ComponentProblemTexts walks this list and not the bits, so a new problem needs an entry here as
// well as a case in ProblemText, or it stays silent.
constexpr ComponentProblem PROBLEM_ORDER[] = {
    ComponentProblem::UnknownShapeCode, ComponentProblem::DenseRhoTakenAsDensity,
    ComponentProblem::NegativeRhoTakenAsDensity, ComponentProblem::NegativeDimension,
    ComponentProblem::InputNotFinite,   ComponentProblem::TooLarge,
    ComponentProblem::CoincidentPoints, ComponentProblem::ThirdPointOnAxis,
    ComponentProblem::NotFinite,
};

// An empty file name means there is no file to name, so the sentence speaks of the structure
// instead.
std::string NoComponentText(std::string_view file) {
  if (file.empty()) return "the structure has no component";
  return std::string(file) + ": no complete component";
}

// That the totals are not finite numbers, naming which.
std::string NotFiniteTotalsText(const StructureResult& s) {
  const FpFlagsKept flags;  // a subnormal weight compared with 0 would raise one
  auto finite = [](std::initializer_list<double> values) {
    for (double v : values)
      if (!std::isfinite(v)) return false;
    return true;
  };
  const Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  std::vector<std::string> which;
  if (!std::isfinite(s.weight)) which.push_back("weight");
  if (!finite({s.cg.x, s.cg.y, s.cg.z})) which.push_back("CG");
  if (!finite({I0.xx, I0.yy, I0.zz, I0.xy, I0.xz, I0.yz, I.xx, I.yy, I.zz, I.xy, I.xz, I.yz}))
    which.push_back("inertias");
  // which[0] exists only if at least one total is not finite. The caller ensures this by coming
  // here only under TotalsNotFinite.
  std::string text = "the system's " + which[0];
  for (std::size_t i = 1; i < which.size(); ++i) text += (i + 1 == which.size() ? " and " : ", ") + which[i];
  // "inertias" is plural even when it stands alone, so the singular verb is used only for a lone
  // weight or a lone CG.
  const bool one = which.size() == 1 && which[0] != "inertias";
  text += one ? " is not a finite number" : " are not finite numbers";
  if (s.weight == 0) text += " (its weight is zero, so it has no CG)";
  return text;
}

// `weight` names the weight: "the system weight", "its weight".
std::string ImplausibleTotalsText(Flags<StructureProblem> problems, const char* weight = "the system weight") {
  std::string which;
  // Puts the separator in front of each reason but the first, so it does not matter which of the
  // tests below come true.
  auto add = [&which](const std::string& text) { which += (which.empty() ? "" : "; ") + text; };
  if (problems.Has(StructureProblem::WeightNotPositive)) add(std::string(weight) + " is not positive");
  if (problems.Has(StructureProblem::NegativeMoment)) add("a principal moment is negative");
  if (problems.Has(StructureProblem::MomentsUnbalanced))
    add("the two smaller principal moments add up to less than the largest");
  return "the totals are not physically possible: " + which +
         " (a hole, or a part of negative weight, larger than what it is cut from?)";
}

// The structure's own warnings.
std::vector<std::string> WholeStructureWarnings(const Results& results, std::string_view file) {
  // At most one warning comes out, and the order of the tests decides which: no component at all,
  // then totals that are not finite, then totals that are impossible. Each of the first two
  // returns early, because the later tests mean nothing without finite totals.
  std::vector<std::string> warnings;
  const Flags<StructureProblem> p = results.structure.problems;
  if (p.Has(StructureProblem::NoComponent)) {
    warnings.push_back(NoComponentText(file));
    return warnings;
  }
  if (p.Has(StructureProblem::TotalsNotFinite)) {
    // A component's own warning says why already.
    for (const ComponentResult& c : results.components)
      if ((c.problems.bits & NOT_FINITE_CAUSES.bits) != 0) return warnings;
    // Reached when no component explains the failure itself, for example when weights of 5 and -5
    // lb add up to 0 and leave the structure without a CG.
    warnings.push_back(NotFiniteTotalsText(results.structure));
    return warnings;
  }
  // The flags are gathered in a new set instead of passing p on, because the weight's flag counts
  // only under the condition below.
  Flags<StructureProblem> implausible;
  for (StructureProblem q : {StructureProblem::NegativeMoment, StructureProblem::MomentsUnbalanced})
    if (p.Has(q)) implausible.Add(q);
  // A weight that is not positive is no structure's only when the totals are
  // finite and the solver converged, as the other two are looked for.
  const bool checked = results.structure.principal.status == SolverStatus::Converged;
  if (checked && p.Has(StructureProblem::WeightNotPositive)) implausible.Add(StructureProblem::WeightNotPositive);
  // All the flags share one warning, with its reasons joined inside it.
  if (!implausible.Empty()) warnings.push_back(ImplausibleTotalsText(implausible));
  return warnings;
}

// The warnings of the groups whose totals are not physically possible.
void AddGroupWarnings(const Results& results, std::vector<std::string>& warnings) {
  // A group's flags are used as they stand, without the look at the solver's status that the
  // structure's weight gets. Each group with a flag gets one warning, which starts with its path.
  for (const GroupResult& g : results.groups)
    if (!g.problems.Empty())
      warnings.push_back("group " + g.path + ": " + ImplausibleTotalsText(g.problems, "its weight"));
}

}  // namespace

// The texts carry no component label, so a caller can place them under a heading of its own;
// ComponentWarnings adds the label. There is one text for each problem, in the order of
// PROBLEM_ORDER.
std::vector<std::string> ComponentProblemTexts(const Component& component, const ComponentResult& result) {
  std::vector<std::string> causes;
  if (result.problems.Empty()) return causes;  // nearly every component
  for (ComponentProblem p : PROBLEM_ORDER)
    if (result.problems.Has(p)) causes.push_back(ProblemText(p, component, result));
  return causes;
}

std::vector<std::string> ComponentWarnings(long number, const Component& component, const ComponentResult& result) {
  std::vector<std::string> warnings = ComponentProblemTexts(component, result);
  if (warnings.empty()) return warnings;
  const std::string who = "component " + std::to_string(number) + " (" + component.name + "): ";
  // Each warning gets the label, so that it can still be understood apart from the others.
  for (std::string& w : warnings) w.insert(0, who);
  return warnings;
}

// The groups are looked at even when the structure's own warnings ended early, and their warnings
// come after it.
std::vector<std::string> StructureWarnings(const Results& results, std::string_view file) {
  std::vector<std::string> warnings = WholeStructureWarnings(results, file);
  AddGroupWarnings(results, warnings);
  return warnings;
}

// Empty as soon as one component was read. The words are those of the structure's warning, since
// both come from NoComponentText.
std::string NoCompleteComponentText(std::string_view file, const Reading& reading) {
  return reading.count == 0 ? NoComponentText(file) : "";
}

std::string FloatingPointNote(Flags<FpException> raised) {
#if defined(RIGIDSUM_NO_FP_FLAGS)
  (void)raised;  // always empty: which exceptions were raised is not known
  return "Note: the floating-point exceptions are not known in WebAssembly";
#else
  static constexpr struct {
    FpException e;
    const char* name;
  } NAMES[] = {
      {FpException::Invalid, " IEEE_INVALID_FLAG"},     {FpException::DivideByZero, " IEEE_DIVIDE_BY_ZERO"},
      {FpException::Overflow, " IEEE_OVERFLOW_FLAG"},   {FpException::Underflow, " IEEE_UNDERFLOW_FLAG"},
      {FpException::Denormal, " IEEE_DENORMAL"},
  };
  // Each name in the table starts with a space, so the names follow the colon directly: Invalid
  // and Overflow give ": IEEE_INVALID_FLAG IEEE_OVERFLOW_FLAG". The table's order is the order
  // shown. With nothing raised the result is empty, with no opening words.
  std::string names;
  for (const auto& n : NAMES)
    if (raised.Has(n.e)) names += n.name;
  if (names.empty()) return names;
  return "Note: The following floating-point exceptions are signalling:" + names;
#endif
}

// The names are string literals, so the pointer stays valid and must not be freed. A value without
// a case gives an empty string, not null.
const char* FpExceptionName(FpException e) {
  switch (e) {
    case FpException::Invalid: return "invalid";
    case FpException::DivideByZero: return "divide_by_zero";
    case FpException::Overflow: return "overflow";
    case FpException::Underflow: return "underflow";
    case FpException::Denormal: return "denormal";
  }
  return "";
}

// Meant for at least one name: an empty list would leave the text ending after the colon.
std::string NotFiniteValuesText(const std::vector<std::string>& names) {
  std::string text = "not finite: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

std::string SolverStoppedText(int unconverged) {
  return "the eigen solver stopped at ierr=" + std::to_string(unconverged) + ": no principal moments or axes";
}

}  // namespace rigidsum
