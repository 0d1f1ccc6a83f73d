// The compiled core of the Python package rigidsum (rigidsum._core): the
// library's reading, computing and runs, with NumPy arrays for the results.
// The package's __init__.py checks for NumPy and adds what is written in
// Python; docs/python.md describes it all.
#include "common.h"

namespace {

using namespace rigidsum;
namespace py = pybind11;

constexpr const char* MODULE_DOC = R"doc(The compiled core of rigidsum: import rigidsum, not this module.)doc";

py::dict ProblemBits(std::initializer_list<std::pair<const char*, std::uint32_t>> bits) {
  py::dict d;
  for (const auto& [name, bit] : bits) d[name] = bit;
  return d;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  // Every docstring starts with its own signature, in Python's terms.
  py::options options;
  options.disable_function_signatures();
  m.doc() = MODULE_DOC;
  m.attr("__version__") = RIGIDSUM_VERSION;
  m.attr("MAX_COMPONENTS") = RIGIDSUM_TABLE_SIZE;
  m.attr("SLUG_FT2_FACTOR") = SLUG_FT2_FACTOR;
  m.attr("LB_TO_KG") = KG_PER_LB;
  m.attr("IN_TO_M") = M_PER_IN;
  m.attr("SLUG_FT2_TO_KG_M2") = KG_M2_PER_SLUG_FT2;
  m.attr("QL_MAX_ITERATIONS") = QL_ITERATION_LIMIT;
  using CP = ComponentProblem;
  using SP = StructureProblem;
  auto bit = [](auto e) { return static_cast<std::uint32_t>(e); };
  m.attr("COMPONENT_PROBLEM_BITS") = ProblemBits({
      {"UNKNOWN_SHAPE_CODE", bit(CP::UnknownShapeCode)},
      {"DENSE_RHO_TAKEN_AS_DENSITY", bit(CP::DenseRhoTakenAsDensity)},
      {"INPUT_NOT_FINITE", bit(CP::InputNotFinite)},
      {"TOO_LARGE", bit(CP::TooLarge)},
      {"COINCIDENT_POINTS", bit(CP::CoincidentPoints)},
      {"THIRD_POINT_ON_AXIS", bit(CP::ThirdPointOnAxis)},
      {"NOT_FINITE", bit(CP::NotFinite)},
      {"NEGATIVE_RHO_TAKEN_AS_DENSITY", bit(CP::NegativeRhoTakenAsDensity)},
      {"NEGATIVE_DIMENSION", bit(CP::NegativeDimension)},
  });
  m.attr("STRUCTURE_PROBLEM_BITS") = ProblemBits({
      {"NO_COMPONENT", bit(SP::NoComponent)},
      {"WEIGHT_NOT_POSITIVE", bit(SP::WeightNotPositive)},
      {"TOTALS_NOT_FINITE", bit(SP::TotalsNotFinite)},
      {"NEGATIVE_MOMENT", bit(SP::NegativeMoment)},
      {"MOMENTS_UNBALANCED", bit(SP::MomentsUnbalanced)},
  });

  rigidsum_python::BindComponent(m);
  rigidsum_python::BindComponents(m);
  rigidsum_python::BindReading(m);
  rigidsum_python::BindComponentResults(m);
  rigidsum_python::BindResults(m);
  rigidsum_python::BindCompute(m);
  rigidsum_python::BindVariants(m);
  m.def(
      "shape_name", [](std::int32_t code) { return std::string(ShapeName(code)); }, py::arg("code"),
      "shape_name(code)\n--\n\nThe name of a shape code, e.g. 'tube' for 2; 'no shape' outside 1 to 13.");
}
