// The sheet's units: see sheet_units.h.
#include "sheet_units.h"

#include "rigidsum/si_results.h"

namespace rigidsum_view {

using rigidsum::ResultQuantity;

// Turns the results' numbers into the units the sheet writes and supplies the matching names.
// SheetUnitsOf chooses the units once; after that each method tests the same report flag, so a
// number and its label can't disagree. With the flag set values pass through untouched, otherwise
// the library converts them by model. InchesOf goes the other way, from a written length to
// inches.
double SheetUnits::Length(double in) const {
  return report ? in : rigidsum::InModelUnits(in, ResultQuantity::Length, model);
}

double SheetUnits::Weight(double lb) const {
  return report ? lb : rigidsum::InModelUnits(lb, ResultQuantity::Weight, model);
}

double SheetUnits::Inertia(double report_unit) const {
  return report ? report_unit : rigidsum::InModelUnits(report_unit, ResultQuantity::Inertia, model);
}

double SheetUnits::InchesOf(double length) const {
  return report ? length : rigidsum::InchesFrom(length, model.length);
}

std::string SheetUnits::LengthName() const { return report ? "in" : rigidsum::LengthUnitName(model.length); }

std::string SheetUnits::MassName() const { return report ? "lb" : rigidsum::MassUnitName(model.mass); }

std::string SheetUnits::InertiaName() const {
  return report ? "slug*ft^2" : MassName() + "*" + LengthName() + "^2";
}

const char* SheetUnits::LengthWords() const {
  if (report) return "inches";
  switch (model.length) {
    case rigidsum::LengthUnit::Inch: return "inches";
    case rigidsum::LengthUnit::Foot: return "feet";
    case rigidsum::LengthUnit::Millimetre: return "millimetres";
    case rigidsum::LengthUnit::Centimetre: return "centimetres";
    case rigidsum::LengthUnit::Metre: return "metres";
  }
  // Reached only if model.length holds none of the values listed.
  return "";
}

SheetUnits SheetUnitsOf(const ComputedStructure& computed, std::string_view option) {
  SheetUnits units;
  // The option is tested before the model, so "report" wins even for a model in mm and kg. Any
  // value other than "report" and "si" falls through to the model's own units.
  if (option == "report") return units;
  if (option == "si") {
    units.report = false;
    units.model.length = rigidsum::LengthUnit::Metre;
    units.model.mass = rigidsum::MassUnit::Kilogram;
    return units;
  }
  const rigidsum::ModelUnits& own = computed.model_units;
  // Both units must match to keep the report's: a model in inches and grams goes on below and is
  // written in in and g.
  if (!computed.from_model || (own.length == rigidsum::LengthUnit::Inch && own.mass == rigidsum::MassUnit::Pound))
    return units;
  units.report = false;
  units.model.length = own.length;
  units.model.mass = own.mass;
  return units;
}

}  // namespace rigidsum_view
