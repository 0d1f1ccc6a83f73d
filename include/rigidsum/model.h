// Model files: a structure's components in TOML, by name and in the units
// the file chooses, with comments, an explicit weight or density, and groups.
// Reading converts every value once, into the inches, pounds and lb/in^3 of
// a Component, with the exact factors (0.0254 m/in, 0.45359237 kg/lb); the
// components then compute as any others. docs/model.md describes the format.
//
//   rigidsum::Model model;
//   rigidsum::ModelError error;
//   if (std::error_code e = rigidsum::ReadModelFile("plane.toml", model, error)) { /* e.message() */ }
//   else if (error.kind != rigidsum::ModelErrorKind::None) {
//     for (const std::string& line : rigidsum::ModelErrorLines("plane.toml", error)) { /* each fault */ }
//   }
//   rigidsum::Results r = rigidsum::Compute(model.components);
//
// Converting the other way: ModelText writes the model of any components
// (an input file's, say) so that it reads back to the very same doubles,
// and InputText writes the input file of a model's components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rigidsum/component.h"
#include "rigidsum/config.h"
#include "rigidsum/flags.h"
#include "rigidsum/units.h"

namespace rigidsum {

enum class LengthUnit : std::uint8_t { Inch, Foot, Millimetre, Centimetre, Metre };
enum class MassUnit : std::uint8_t { Pound, Kilogram, Gram };
// The densities' unit: the mass unit per cubic length unit, or one named.
enum class DensityUnit : std::uint8_t { MassPerCubicLength, KilogramPerCubicMetre, GramPerCubicCentimetre,
                                        PoundPerCubicInch };

// The unit of a point mass's own moments: none named (a model whose point
// masses give no moments), or one of these.
enum class InertiaUnit : std::uint8_t { None, SlugSquareFoot, PoundSquareInch, KilogramSquareMetre,
                                        KilogramSquareMillimetre, GramSquareCentimetre };

struct ModelUnits {
  LengthUnit length = LengthUnit::Inch;
  MassUnit mass = MassUnit::Pound;
  DensityUnit density = DensityUnit::MassPerCubicLength;
  InertiaUnit inertia = InertiaUnit::None;
};

// The names a model gives the units: "in", "ft", "mm", "cm", "m"; "lb",
// "kg", "g"; "kg/m3", "g/cm3", "lb/in3" (and "" for MassPerCubicLength).
RIGIDSUM_API const char* LengthUnitName(LengthUnit unit);
RIGIDSUM_API const char* MassUnitName(MassUnit unit);
RIGIDSUM_API const char* DensityUnitName(DensityUnit unit);
// "slug*ft^2", "lb*in^2", "kg*m^2", "kg*mm^2", "g*cm^2" (and "" for None);
// a model may also write them without the "^".
RIGIDSUM_API const char* InertiaUnitName(InertiaUnit unit);

// A value of the model's units in the library's: a length in inches, a mass
// in pounds, a density in lb/in^3. One division (or multiplication) by the
// exact factor for a length or a mass (x / 25.4 for mm, x * 12 for ft,
// x / 0.45359237 for kg); a density is its mass converted, then divided by
// the length's factor three times.
RIGIDSUM_API double InchesFrom(double value, LengthUnit unit);
RIGIDSUM_API double PoundsFrom(double value, MassUnit unit);
RIGIDSUM_API double PoundsPerCubicInchFrom(double value, const ModelUnits& units);
// A point mass's own moment in the report's slug*ft^2: as given in
// slug*ft^2; otherwise its mass made pounds, divided twice by the length's
// factor (lb*in^2), then divided by 4632.
RIGIDSUM_API double SlugSquareFeetFrom(double value, InertiaUnit unit);

// The other way: a value of the results, of quantity `q` in the library's
// unit (rigidsum/units.h), in the model's units: a length in `units.length`,
// a weight in `units.mass`, an inertia in the mass unit times the length
// unit squared (the report's slug*ft^2 made lb*in^2 first, times 4632; then
// the mass converted, then the length twice). Each step is one
// multiplication or division by the exact factor, the same as SiValue's for
// kg and m (x * 25.4 for mm, x / 12 for ft, x * 0.45359237 for kg);
// `units.density` and `units.inertia` play no part. What has no unit is
// returned as it is. rigidsum/si_results.h converts whole results with it.
//   InModelUnits(1, ResultQuantity::Length, {LengthUnit::Millimetre})  -> 25.4
//   InModelUnits(1, ResultQuantity::Inertia, {LengthUnit::Inch})       -> 4632 (lb*in^2)
RIGIDSUM_API double InModelUnits(double value, ResultQuantity q, const ModelUnits& units);

// What is wrong with a model. A fault of the TOML stops the reading there;
// the checks go on past a fault and find each one of the file.
enum class ModelErrorKind : std::uint32_t {
  None = 0,
  Syntax = 1,            // not TOML (`detail`: the TOML reader's description)
  UnknownKey = 2,        // `key` is no key of its table (of this shape, for a component)
  MissingKey = 3,        // `key` is required and absent
  WrongType = 4,         // `key` holds a value of the wrong type (`detail`: the type it needs)
  DensityAndWeight = 5,  // both `density` and `weight`
  RhoNotTaken = 6,       // `key` (density or weight) is not the one this shape takes
  UnknownShape = 7,      // `detail`: the shape name given
  UnknownUnit = 8,       // `key` names no unit the model knows (`detail`: the name)
  VariantMismatch = 9,   // the values make another variant of the shape (`detail`: which)
  CodeOutOfRange = 10,   // `code` is not a whole number of 32 bits
  BadGroup = 11,         // `group` is not a path of non-empty names joined by "/"
  NegativeDimension = 12,   // `key` is a dimension that cannot be negative, and is
  InertiaUnitMissing = 13,  // `key`, a point mass's own moment, without [units] `inertia`
  TooDeep = 14,             // tables and arrays nested past MODEL_NESTING_MAX, from where the bound is passed
  GroupTooLong = 15,        // `group` has more than GROUP_DEPTH_MAX levels or GROUP_LENGTH_MAX bytes
};

// The longest group path a model may give: its levels (names) and bytes.
constexpr std::size_t GROUP_DEPTH_MAX = 32;
constexpr std::size_t GROUP_LENGTH_MAX = 1024;

// The deepest nesting of tables and arrays a model file may have, counting
// a header's and a dotted key's keys, arrays and inline tables together
// (a model needs 3: the root, [[component]] and its key).
constexpr int MODEL_NESTING_MAX = 32;

// The most faults one reading reports.
constexpr std::size_t MODEL_ERRORS_MAX = 20;

struct ModelError {
  ModelErrorKind kind = ModelErrorKind::None;
  long line = 0, column = 0;  // 1-based, where in the file; 0 when not known
  long component = 0;         // 1-based number of the [[component]] table; 0: outside one
  std::string name;           // that component's name, when it has one
  std::string key;
  std::string detail;
  std::string suggestion;  // UnknownKey, UnknownShape, UnknownUnit: the nearest valid name, or ""
  // The file's further faults, in file order after this one (this one's
  // own are empty): together at most MODEL_ERRORS_MAX.
  std::vector<ModelError> more;
};

struct Model {
  ModelUnits units;
  std::vector<Component> components;  // in file order, in inches, pounds and lb/in^3
};

// Reads a model's text. On a fault the error says what and where (the
// first in the file; `more` the others), and the model's components are
// those before the first faulty one.
RIGIDSUM_API ModelError ParseModel(std::string_view text, Model& model);

// Reads the model file at `path`: an error code when it cannot be read (as
// ReadFile's), otherwise `error` says whether the model is good.
RIGIDSUM_API std::error_code ReadModelFile(const std::string& path, Model& model, ModelError& error);

// False when this build of the library reads no models (it was built
// without the TOML reader): ParseModel then gives Syntax, with that said.
RIGIDSUM_API bool ModelsSupported();

// True when the file at `path` is a model: its name ends in ".toml", or its
// first 4 KiB hold a line that is "[[component]]" or "[units]" (blanks and a
// trailing comment around it allowed). An input file whose name line is
// one of these is taken for a model. Only a regular file is looked into: a
// FIFO or a device is no model (and is not waited for).
RIGIDSUM_API bool IsModelFile(const std::string& path);
RIGIDSUM_API bool LooksLikeModel(std::string_view start);

// ---- Writing a model.

// Why a component cannot be written as a model.
enum class ModelWriteProblem : std::uint32_t {
  None = 0,
  NameNotUtf8 = 1,  // its name holds bytes that are not UTF-8, which TOML cannot hold
};
struct ModelWriteError {
  ModelWriteProblem problem = ModelWriteProblem::None;
  long component = 0;  // 1-based
};

// The model of `components`, in inches and pounds: each with its shape and
// variant named and its dimensions by name when its values fit them
// (otherwise, or where a key that cannot be negative would be negative, by
// `code` and `a` to `e`), a point mass's moments in slug*ft^2 (`inertia` in
// [units] when one has a moment), rho as `density` or `weight` as the
// 0.4 rule (or its RhoKind) makes it, every number the shortest text that
// reads back as the same double. Fails on the first component that cannot
// be written; `text` then holds nothing.
RIGIDSUM_API ModelWriteError ModelText(const std::vector<Component>& components, std::string& text);

// The components (1-based) whose rho the 0.4 rule reads as a weight where
// the shape could take a density: an input file's rho above 0.4 of a shape
// that takes either, which ModelText writes as a `weight`.
RIGIDSUM_API std::vector<long> RhoTakenAsWeight(const std::vector<Component>& components);

// ---- Writing an input file.

// Why a component's name cannot go into an input file.
enum class NameProblem : std::uint32_t {
  None = 0,
  TooLong = 1,        // more than 80 bytes: the rest would not be read
  LineBreak = 2,      // a CR or LF: the name would end there
  TrailingBlank = 3,  // ends in a blank, which reading drops
  ByteOrderMark = 4,  // the first name starts with a UTF-8 byte-order mark, which reading skips
};

// What an input file could not say of one component exactly as its model
// means it (one note for each such component).
enum class InputChange : std::uint32_t {
  WeightAsDensity = 1u << 0,  // a weight of 0.4 lb or less: written as the density it makes
  DensityAsWeight = 1u << 1,  // a density above 0.4: written as the weight it makes
  RhoMeaningChanged = 1u << 2,  // neither fits the 0.4 rule: rho written as given, read the other way
  Rounded = 1u << 3,          // values given fewer digits than they need, to fit 80 columns
  NotANumber = 1u << 4,       // a value that is not a number, written as 0
};
struct InputNote {
  long component = 0;     // 1-based
  Flags<InputChange> changes;
  double rho_given = 0, rho_written = 0;  // WeightAsDensity, DensityAsWeight
  std::vector<std::string> not_numbers;  // NotANumber: the values' names ("rho", "a" ... "x1" ... "z3")
  std::vector<std::string> rounded;      // Rounded: the values' names
};

struct InputConversion {
  NameProblem problem = NameProblem::None;
  long component = 0;  // the component whose name does not fit
  std::string text;    // the input file, three lines a component, each ending in "\n"
  std::vector<InputNote> notes;
  bool groups_dropped = false;  // some component has a group, which an input file cannot hold
};

// The input file of `components`: each line within the 80 columns that are
// read, each value the shortest text that reads back as the same double or,
// where a line would not fit, the most digits that fit (infinities as 1E999,
// which reads back as an infinity).
RIGIDSUM_API InputConversion InputText(const std::vector<Component>& components);

}  // namespace rigidsum
