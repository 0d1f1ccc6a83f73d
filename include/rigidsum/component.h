// A component as an input file, a model file or a program gives it: its
// name, its shape code with rho and the five dimensions a to e, and the three
// points that place and orient it; from a model also whether rho is a weight
// or a density, and the group it belongs to. Lengths are in inches and
// weights in pounds.
#pragma once

#include <cstdint>
#include <string>

#include "rigidsum/config.h"
#include "rigidsum/geometry.h"

namespace rigidsum {

// The shape codes: 1 point mass, 2 tube, 3 cone frustum, 4 torus, 5 straight
// bar, 6 thin ring, 7 spherical cap shell, 8 sphere, 9 hemisphere, 10 box,
// 11 trapezoidal plate, 12 panel pair, 13 curved shell panel. Any other code
// gives a component of no weight (ComponentProblem::UnknownShapeCode).
// docs/shapes.md tells what rho and a to e mean for each code.

// What rho is for a shape whose rho is a weight above 0.4 and a density
// otherwise (the 0.4 rule; codes 2, 3, 7, 10 to 13 in their variants that
// take either). Shapes whose rho is always one of the two ignore it.
enum class RhoKind : std::uint8_t {
  ByRule = 0,   // as an input file says it: by its size, the 0.4 rule
  Density = 1,  // a density (lb/in^3) whatever its size
  Weight = 2,   // the weight (lb) whatever its size
};

struct Component {
  std::string name;             // the name line without its trailing blanks
  std::int32_t code = 0;        // shape code
  RhoKind rho_kind = RhoKind::ByRule;  // an input file's components keep the 0.4 rule
  double rho = 0;               // density (lb/in^3) or, for some codes, the weight (lb)
  double a = 0, b = 0, c = 0, d = 0, e = 0;  // dimensions, as the shape code says
  Vec3 p1, p2, p3;              // in, structure axes: the component's x axis runs from P1
                                // towards P2; P3 = (0, 0, 0) asks for the default third point
  std::string group;            // a model's group path such as "wing/left"; empty: in no group
};

// The name of a shape code, "tube" for 2; "no shape" outside 1 to 13.
RIGIDSUM_API const char* ShapeName(int code);

}  // namespace rigidsum
