// A component as an input file or a program gives it: its name, its shape
// code with rho and the five dimensions a to e, and the three points that
// place and orient it. Lengths are in inches and weights in pounds.
#pragma once

#include <cstdint>
#include <string>

namespace rigidsum {

// The console program's table holds this many components; the library has
// no limit of its own.
constexpr int MAX_COMPONENTS = 200;

// lb*in^2 in one slug*ft^2, as the program has always used it (the exact
// figure is 4633.06).
constexpr double SLUG_FT2_FACTOR = 4632;

// The columns of an input line that are read, names included.
constexpr int LINE_WIDTH = 80;

struct Point {
  double x = 0, y = 0, z = 0;  // in, structure axes
};

// The shape codes: 1 point mass, 2 tube, 3 cone frustum, 4 torus, 5 straight
// bar, 6 thin ring, 7 spherical cap shell, 8 sphere, 9 hemisphere, 10 box,
// 11 trapezoidal plate, 12 panel pair, 13 curved shell panel. Any other code
// gives a component of no weight. docs/shapes.md tells what rho and a to e
// mean for each code.
struct Component {
  std::string name;             // the name line without its trailing blanks
  std::int32_t code = 0;        // shape code
  double rho = 0;               // density (lb/in^3) or, for some codes, the weight (lb)
  double a = 0, b = 0, c = 0, d = 0, e = 0;  // dimensions, as the shape code says
  Point p1, p2, p3;             // P1 to P2 is the element's x axis; P3 = (0, 0, 0) asks
                                // for the default third point
};

}  // namespace rigidsum
