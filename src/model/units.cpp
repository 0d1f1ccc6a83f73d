// The units a model is written in: their names, and each value converted
// once into the inches, pounds and lb/in^3 of a Component with the exact
// factors, and a result converted back from the library's units into the
// model's (see rigidsum/model.h).
#include "rigidsum/model.h"

namespace rigidsum {

const char* LengthUnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return "in";
    case LengthUnit::Foot: return "ft";
    case LengthUnit::Millimetre: return "mm";
    case LengthUnit::Centimetre: return "cm";
    case LengthUnit::Metre: return "m";
  }
  return "";
}

const char* MassUnitName(MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return "lb";
    case MassUnit::Kilogram: return "kg";
    case MassUnit::Gram: return "g";
  }
  return "";
}

const char* DensityUnitName(DensityUnit unit) {
  switch (unit) {
    case DensityUnit::MassPerCubicLength: return "";
    case DensityUnit::KilogramPerCubicMetre: return "kg/m3";
    case DensityUnit::GramPerCubicCentimetre: return "g/cm3";
    case DensityUnit::PoundPerCubicInch: return "lb/in3";
  }
  return "";
}

const char* InertiaUnitName(InertiaUnit unit) {
  switch (unit) {
    case InertiaUnit::None: return "";
    case InertiaUnit::SlugSquareFoot: return "slug*ft^2";
    case InertiaUnit::PoundSquareInch: return "lb*in^2";
    case InertiaUnit::KilogramSquareMetre: return "kg*m^2";
    case InertiaUnit::KilogramSquareMillimetre: return "kg*mm^2";
    case InertiaUnit::GramSquareCentimetre: return "g*cm^2";
  }
  return "";
}

double InchesFrom(double value, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return value;
    case LengthUnit::Foot: return value * 12;
    case LengthUnit::Millimetre: return value / 25.4;
    case LengthUnit::Centimetre: return value / 2.54;
    case LengthUnit::Metre: return value / 0.0254;
  }
  return value;
}

double PoundsFrom(double value, MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return value;
    case MassUnit::Kilogram: return value / 0.45359237;
    case MassUnit::Gram: return value / 453.59237;
  }
  return value;
}

namespace {

// A length in inches in `unit`.
double LengthIn(double in, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return in;
    case LengthUnit::Foot: return in / 12;
    case LengthUnit::Millimetre: return in * 25.4;
    case LengthUnit::Centimetre: return in * 2.54;
    case LengthUnit::Metre: return MFromIn(in);
  }
  return in;
}

// A weight in pounds in `unit`.
double MassIn(double lb, MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return lb;
    case MassUnit::Kilogram: return KgFromLb(lb);
    case MassUnit::Gram: return lb * 453.59237;
  }
  return lb;
}

// A value per cubic `unit` as per cubic inch: the length's factor divided
// out three times (per mm: times 25.4 three times).
double PerCubicInch(double value, LengthUnit unit) {
  for (int i = 0; i < 3; ++i) {
    switch (unit) {
      case LengthUnit::Inch: break;
      case LengthUnit::Foot: value = value / 12; break;
      case LengthUnit::Millimetre: value = value * 25.4; break;
      case LengthUnit::Centimetre: value = value * 2.54; break;
      case LengthUnit::Metre: value = value * 0.0254; break;
    }
  }
  return value;
}

}  // namespace

double PoundsPerCubicInchFrom(double value, const ModelUnits& units) {
  switch (units.density) {
    case DensityUnit::MassPerCubicLength: return PerCubicInch(PoundsFrom(value, units.mass), units.length);
    case DensityUnit::KilogramPerCubicMetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Kilogram), LengthUnit::Metre);
    case DensityUnit::GramPerCubicCentimetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Gram), LengthUnit::Centimetre);
    case DensityUnit::PoundPerCubicInch: return value;
  }
  return value;
}

double SlugSquareFeetFrom(double value, InertiaUnit unit) {
  // mass*length^2 as lb*in^2: the mass in pounds, then the length's factor
  // twice, each as a length is converted; then the report's unit.
  const auto from = [value](MassUnit mass, LengthUnit length) {
    return InchesFrom(InchesFrom(PoundsFrom(value, mass), length), length) / 4632;
  };
  switch (unit) {
    case InertiaUnit::None:
    case InertiaUnit::SlugSquareFoot: return value;
    case InertiaUnit::PoundSquareInch: return from(MassUnit::Pound, LengthUnit::Inch);
    case InertiaUnit::KilogramSquareMetre: return from(MassUnit::Kilogram, LengthUnit::Metre);
    case InertiaUnit::KilogramSquareMillimetre: return from(MassUnit::Kilogram, LengthUnit::Millimetre);
    case InertiaUnit::GramSquareCentimetre: return from(MassUnit::Gram, LengthUnit::Centimetre);
  }
  return value;
}

double InModelUnits(double value, ResultQuantity q, const ModelUnits& units) {
  switch (q) {
    case ResultQuantity::Weight: return MassIn(value, units.mass);
    case ResultQuantity::Length: return LengthIn(value, units.length);
    case ResultQuantity::Inertia:
      return LengthIn(LengthIn(MassIn(LbIn2FromReportUnit(value), units.mass), units.length), units.length);
    case ResultQuantity::InertiaLbIn2: return LengthIn(LengthIn(MassIn(value, units.mass), units.length), units.length);
    case ResultQuantity::NoUnit: return value;
  }
  return value;
}

}  // namespace rigidsum
