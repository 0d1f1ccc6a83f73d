// The structure that rigidsum-view draws and exports: the components of an
// input file or a model file as the library reads them, and the library's
// computation of them. The reading is left as it is: the drawing takes each component's
// dimensions and points from it (a swept plate moves its points in the
// computation), and its third point from the computation's result.
#pragma once

#include <string>
#include <vector>

#include "rigidsum/rigidsum.h"

namespace rigidsum_view {

// An input read and computed: what was read, and its results.
struct ComputedStructure {
  std::string input_name;     // the file that was opened
  rigidsum::Reading reading;  // the components as read (of a model: its components, no lines)
  rigidsum::Results results;  // one result a component in the same order, the system, the groups
  bool from_model = false;    // the input is a model file, in `model_units`
  rigidsum::ModelUnits model_units;
  bool si = false;            // results converted to m, kg and kg*m^2 (InSiUnits), for the exports
};

// LoadStructure's results.
enum LoadStatus {
  LOAD_OK = 0,
  LOAD_CANNOT_OPEN = 1,  // neither the name nor the name with ".inp" opens
  LOAD_TOO_MANY = 2,     // more complete components than rigidsum's table holds
  LOAD_BAD_MODEL = 3,    // a model file with an error
};

// Opens `path` (or, as rigidsum's dialogue does, `path` with ".inp" added;
// a model file, rigidsum::IsModelFile, as it is named),
// reads it, computes it and fills `computed`. Reading keeps the components
// before the first record that is not complete, as rigidsum does. On failure
// `message` is one line without the program's prefix, for example
// "cannot open in.inp: No such file or directory".
int LoadStructure(const std::string& path, ComputedStructure& computed, std::string& message);

// The warnings of component `number` (1-based), the texts of rigidsum's
// warning lines: a shape code outside 1 to 13, then why its results are not
// all finite ("component 3 (Fuel tank): P1 and P2 coincide"); none when its
// code is known and its results are finite.
std::vector<std::string> ComponentWarningsOf(const ComputedStructure& computed, int number);

// True when the input is a model file in metric units (a length in mm, cm
// or m, or a mass in kg or g): its exports are then in SI unless asked
// otherwise.
bool MetricModel(const ComputedStructure& computed);

// The same with every result in SI, as rigidsum::InSi converts them
// (rigidsum/si_results.h): lengths in m, weights in kg, inertias (the
// report's slug*ft^2, back to lb*in^2) in kg*m^2; `si` set. The reading is
// left in inches and pounds.
ComputedStructure InSiUnits(const ComputedStructure& computed);

// True when the eigen solver succeeded and its moments and axes are finite.
bool PrincipalAxesUsable(const ComputedStructure& computed);

}  // namespace rigidsum_view
