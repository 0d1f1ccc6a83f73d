// Computing a structure: each component evaluated as its shape in its own
// axes, placed in the structure's axes, and summed into the system's weight,
// centre of gravity and inertias; then the principal moments and axes.
//
// Units: lengths in inches, weights in pounds. The inertias in the
// structure's axes, of a component or of the system, are in slug*ft^2 (lb*in^2
// divided by SLUG_FT2_FACTOR); an element's own moments (IxxCG, IyyCG, IzzCG)
// are in lb*in^2. Off-diagonal terms are elements of the inertia tensor, that
// is minus the product integrals: IxyCO = -integral of (x - xcg)(y - ycg) dm.
//
// The numbers are exactly those rigidsum.out prints: the same code computes
// both. Nothing here throws, exits or writes anything but the trace, and two
// computations may run at once on two threads.
#pragma once

#include <cstddef>
#include <vector>

#include "rigidsum/component.h"
#include "rigidsum/trace.h"

namespace rigidsum {

// The QL iterations the eigen solver allows for each eigenvalue.
constexpr int QL_MAX_ITERATIONS = 30;

// Why a component's results are not all finite numbers.
// The first cause that applies, in this order: WARN_INPUT_NOT_FINITE,
// WARN_TOO_LARGE, WARN_COINCIDENT_POINTS, WARN_THIRD_POINT_ON_AXIS,
// WARN_NOT_FINITE.
enum ComponentWarning {
  WARN_NONE = 0,                 // they are
  WARN_COINCIDENT_POINTS = 1,    // P1 and P2 coincide (lgth 0 after the shape)
  WARN_THIRD_POINT_ON_AXIS = 2,  // the third point lies on the axis: no plane for y and z
  WARN_NOT_FINITE = 3,           // a zero divisor in the shape
  WARN_TOO_LARGE = 4,            // P1 and P2 lie too far apart to square their distance
  WARN_INPUT_NOT_FINITE = 5,     // rho, a dimension or a coordinate is infinite or not a number
};

// The cause as the warning line gives it, e.g. "P1 and P2 coincide"; "" for WARN_NONE.
const char* WarningText(int warning);

struct ComponentResult {
  double weight = 0;                       // lb
  double xcg = 0, ycg = 0, zcg = 0;        // in: the CG in the structure's axes
  double IxxCO = 0, IyyCO = 0, IzzCO = 0;  // slug*ft^2, about its CG, structure axes
  double IxyCO = 0, IyzCO = 0, IxzCO = 0;  // slug*ft^2, tensor elements about its CG
  double IxxCG = 0, IyyCG = 0, IzzCG = 0;  // lb*in^2, about its CG in its own axes
  double xl = 0;                           // in: the CG's distance from P1 along its x axis
  double lgth = 0;                         // in: the axis length the placement used
  Point p1, p2, p3;  // the points the placement used: codes 1, 8 and 11 move P1
                     // or P2, and a P3 of (0, 0, 0) becomes the default third point
  int warning = WARN_NONE;
  bool dense_rho = false;  // rho above 0.33 taken as a density by the 0.4 rule: more
                           // likely a weight of 0.4 lb or less, which rho cannot give
};

struct SystemResult {
  double wtot = 0;                          // lb: the structure's weight
  double sumwx = 0, sumwy = 0, sumwz = 0;   // lb*in: sums of weight times xcg, ycg, zcg
  double Ixx0 = 0, Iyy0 = 0, Izz0 = 0;      // slug*ft^2, about the axes through the origin
  double Ixy0 = 0, Ixz0 = 0, Iyz0 = 0;      // slug*ft^2, tensor elements about the origin (the
                                            // report prints none of them)
  double xbar = 0, ybar = 0, zbar = 0;      // in: the CG (not numbers for a weight of 0)
  double Ixx = 0, Iyy = 0, Izz = 0;         // slug*ft^2, about axes through the CG
  double Ixy = 0, Ixz = 0, Iyz = 0;         // slug*ft^2, tensor elements about the CG
  // The eigen solver's results, usable when ierr is 0: eigval the principal
  // moments in ascending order (slug*ft^2), column k of arr the direction
  // cosines of principal axis k. Otherwise ierr is the 1-based index of the
  // eigenvalue whose iteration reached the limit.
  double eigval[3] = {};
  double arr[3][3] = {};
  int ierr = 0;
};

// Floating-point exceptions, as bits of Results::fp_exceptions.
enum FpException : unsigned {
  FP_INVALID = 1,
  FP_DIVIDE_BY_ZERO = 2,
  FP_OVERFLOW = 4,
  FP_UNDERFLOW = 8,
  FP_DENORMAL = 16,  // the denormal-operand flag, on processors that keep one (x86)
};

struct Results {
  std::vector<ComponentResult> components;  // in the order given
  SystemResult system;
  unsigned fp_exceptions = 0;  // FpException bits raised while computing (inexact is not kept)
};

struct ComputeOptions {
  TraceSink* trace = nullptr;  // receives every record of rigidsum.dbg, in order
  int ql_iteration_limit = QL_MAX_ITERATIONS;
};

// Computes the structure made of `count` components. The caller's
// floating-point flags are left as they were, plus those the computation raised.
Results Compute(const Component* components, std::size_t count, const ComputeOptions& options = {});

inline Results Compute(const std::vector<Component>& components, const ComputeOptions& options = {}) {
  return Compute(components.data(), components.size(), options);
}

// The same computation into `results`, whose memory is kept and reused: a
// program that computes many structures in turn (a sweep) allocates, and
// has the system map pages, only for the largest.
void Compute(const Component* components, std::size_t count, Results& results,
             const ComputeOptions& options = {});

// The same computation one component at a time, for callers that act on each
// component as it is placed:
//   Computation c;  c.options.trace = &trace;
//   for (const Component& cp : components) Use(AddComponent(c, cp));
//   FinishComputation(c);          // c.results as Compute returns them
// Each call adds the flags it raised to c.results.fp_exceptions.
struct Computation {
  ComputeOptions options;
  Results results;
};

// Evaluates, places and sums one more component; the reference is valid
// until the next call.
const ComponentResult& AddComponent(Computation& computation, const Component& component);

// The system's CG, its inertias about it and its principal axes.
void FinishComputation(Computation& computation);

// Totals that no real structure has, as bits; typically a hole, or a part
// of negative weight, larger than what it is cut from.
enum ImplausibleTotals : unsigned {
  TOTALS_WEIGHT_NOT_POSITIVE = 1,  // the system weight is 0 or negative
  TOTALS_NEGATIVE_MOMENT = 2,      // a principal moment is below -1e-4 times the largest
  TOTALS_MOMENTS_UNBALANCED = 4,   // the two smaller principal moments add up to less than
                                   // the largest by more than 1e-4 times the largest
};

// Which of those the system has: checked only when the solver succeeded and
// every total is finite (0 otherwise). Raises no floating-point flag.
unsigned ImplausibleTotalsOf(const SystemResult& system);

// The axes of an element as the placement forms them from its three points,
// as unit vectors in the structure's axes: x from P1 towards P2, z along
// x cross (P3 - P1), y = z cross x, towards P3. P3 is taken as given (the
// placement first replaces a P3 of (0, 0, 0); ComponentResult::p3 is the
// point it used). Not numbers when P1 = P2 or P3 lies on the axis.
struct Axes {
  Point x, y, z;
};
Axes ElementAxesOf(const Point& p1, const Point& p2, const Point& p3);

// The name of a shape code, e.g. "tube" for 2; "no shape" outside 1 to 13.
const char* ShapeName(int code);

// The floating-point exceptions raised so far on this thread (the flags), as
// FpException bits; ClearFpExceptions lowers them.
unsigned RaisedFpExceptions();
void ClearFpExceptions();

}  // namespace rigidsum
