// The run's warnings: see view_warnings.h.
#include "view_warnings.h"

#include <cmath>

#include "export_values.h"

namespace rigidsum_view {
namespace {

using export_values::FieldValue;
using export_values::Ierr;
using rigidsum::StructureResult;

// The system's warnings that rigidsum has no line for (its report shows the
// values themselves): the totals that are not finite, and a solver failure.
std::vector<std::string> OwnSystemWarnings(const ComputedStructure& computed) {
  const StructureResult& r = computed.results.structure;
  std::vector<std::string> warnings;
  // The loop below reads all 13 entries, so this size has to agree with what SystemValues fills
  // in.
  FieldValue values[13];
  export_values::SystemValues(r, values);
  std::vector<std::string> names;
  for (const FieldValue& v : values)
    if (!std::isfinite(v.value)) names.push_back(v.name);
  // Axes that are unusable although the solver reported no error are listed as one more name. With
  // a nonzero ierr the line further down tells of it instead, so the same failure is not reported
  // twice.
  if (Ierr(r) == 0 && !PrincipalAxesUsable(computed)) names.push_back("principal");
  if (!names.empty()) warnings.push_back(rigidsum::NotFiniteValuesText(names));
  if (Ierr(r) != 0) warnings.push_back(rigidsum::SolverStoppedText(Ierr(r)));
  return warnings;
}

}  // namespace

// The order of these blocks is the order the header promises, so a new source of warnings has to
// go in at its place.
std::vector<std::string> RunWarnings(const ComputedStructure& computed) {
  std::vector<std::string> warnings = rigidsum::ReadingWarnings(computed.input_name, computed.reading);
  for (std::size_t i = 0; i < computed.results.components.size(); ++i)
    for (std::string& w : ComponentWarningsOf(computed, static_cast<int>(i) + 1)) warnings.push_back(std::move(w));
  // The prefix is added here and not in OwnSystemWarnings, because SystemWarningsOf needs the same
  // lines without it.
  for (const std::string& w : OwnSystemWarnings(computed)) warnings.push_back("system: " + w);
  for (std::string& w : rigidsum::StructureWarnings(computed.results, computed.input_name))
    warnings.push_back(std::move(w));
  return warnings;
}

// Repeats the last two steps of RunWarnings, so a change to the system's warnings there belongs
// here too.
std::vector<std::string> SystemWarningsOf(const ComputedStructure& computed) {
  std::vector<std::string> warnings = OwnSystemWarnings(computed);
  for (std::string& w : rigidsum::StructureWarnings(computed.results, computed.input_name))
    warnings.push_back(std::move(w));
  return warnings;
}

}  // namespace rigidsum_view
