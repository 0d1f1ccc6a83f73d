// Computing a structure's mass properties: each component evaluated as its
// shape in its own axes, placed in the structure's axes, and summed into the
// structure's weight, centre of gravity and inertia tensors; then its
// principal moments and axes.
//
// Units (rigidsum/units.h): lengths in inches, weights in pounds, inertias
// in the report's slug*ft^2 (lb*in^2 / 4632); a component's own moments are
// also given in lb*in^2, the unit its shape computes them in. Inertia
// tensors are symmetric, with the sign convention of rigidsum/geometry.h
// (off-diagonal elements = minus the product integrals).
//
// The numbers are exactly those rigidsum.out prints: the same code computes
// both. Nothing here throws, exits or writes anything but the trace, and
// computations may run at once on several threads.
//
//   std::vector<rigidsum::Component> parts = ...;
//   rigidsum::Results r = rigidsum::Compute(parts);
//   r.structure.weight;              // lb
//   r.structure.cg.x;                // in
//   r.structure.inertia_cg.xy;       // slug*ft^2, minus the product integral about the CG
//   r.structure.principal.moments;   // ascending, when principal.status is Converged
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rigidsum/component.h"
#include "rigidsum/config.h"
#include "rigidsum/flags.h"
#include "rigidsum/geometry.h"
#include "rigidsum/trace.h"

namespace rigidsum {

// What can be wrong with one component; a component can have several.
enum class ComponentProblem : std::uint32_t {
  // Its shape code is not one of 1 to 13: it weighs nothing and adds nothing.
  UnknownShapeCode = 1u << 0,
  // rho above 0.33 and not above 0.4 taken as a density (a shape whose rho is
  // a weight above 0.4 and a density otherwise): denser than copper, more
  // likely a weight of 0.4 lb or less, which rho cannot give.
  DenseRhoTakenAsDensity = 1u << 1,
  // Why its results are not all finite numbers; only the first that applies
  // is set, in this order:
  InputNotFinite = 1u << 2,    // rho, a dimension or a coordinate is infinite or not a number
  TooLarge = 1u << 3,          // P1 and P2 lie too far apart to square their distance
  CoincidentPoints = 1u << 4,  // P1 and P2 coincide (the axis has length 0)
  ThirdPointOnAxis = 1u << 5,  // the third point lies on the axis: no plane for y and z
  NotFinite = 1u << 6,         // a zero divisor in its shape (or results too large)
  // rho below -0.4 taken as a density (a shape whose rho is a weight above
  // 0.4 and a density otherwise): more likely a negative weight, which rho
  // cannot give.
  NegativeRhoTakenAsDensity = 1u << 7,
  // A dimension that is a size (a length, a radius, a thickness, a chord, an
  // area or a moment) is negative; it is used as given.
  NegativeDimension = 1u << 8,
};

// The problems above that say why a component's results are not all finite.
constexpr Flags<ComponentProblem> NOT_FINITE_CAUSES{(1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6)};

struct ComponentResult {
  double weight = 0;         // lb
  Vec3 cg;                   // in, structure axes
  Mat3 inertia;              // slug*ft^2, about its CG, structure axes
  Vec3 own_moments;          // slug*ft^2, about its own axes through its CG (x from P1 towards
                             // P2, y towards P3): its principal moments
  Vec3 own_moments_lb_in2;   // the same in lb*in^2, as its shape computes them
  double cg_offset = 0;      // in: its CG's distance from P1 along its x axis
  double axis_length = 0;    // in: the distance from P1 to P2 as placed
  Vec3 p1, p2, p3;           // the points it was placed by: codes 1, 8 and 11 move P1 or P2,
                             // and a P3 of (0, 0, 0) becomes the default third point
  Flags<ComponentProblem> problems;
};

// How the eigen solver ended.
enum class SolverStatus : std::uint32_t {
  Converged = 0,
  IterationLimit = 1,  // an eigenvalue did not converge: no principal moments or axes
  NotFinite = 2,       // the inertia tensor is not finite: nor are the moments and axes
};

struct PrincipalAxes {
  SolverStatus status = SolverStatus::Converged;
  int unconverged = 0;  // IterationLimit: the 1-based index of that eigenvalue (the
                        // report's "ierr")
  Vec3 moments;         // slug*ft^2, ascending
  Mat3 axes;            // column k: the direction cosines of the axis of moment k
};

// What can be wrong with the structure as a whole.
enum class StructureProblem : std::uint32_t {
  NoComponent = 1u << 0,          // nothing to sum: weight 0, no CG
  WeightNotPositive = 1u << 1,    // a weight that is not above 0 (at 0 there is no CG)
  TotalsNotFinite = 1u << 2,      // the weight, the CG or an inertia is not a finite number
  NegativeMoment = 1u << 3,       // a principal moment below -1e-4 times the largest
  MomentsUnbalanced = 1u << 4,    // the two smaller principal moments add up to less than the
                                  // largest by more than 1e-4 times the largest
};
// NegativeMoment and MomentsUnbalanced, and WeightNotPositive with finite
// totals, are totals no real structure has: typically a hole, or a part of
// negative weight, larger than what it is cut from. They are looked for only
// when the solver converged and every total is finite.

struct StructureResult {
  double weight = 0;     // lb
  Vec3 cg;               // in (not numbers when the weight is 0)
  Mat3 inertia_origin;   // slug*ft^2, about the structure's axes through the origin
  Mat3 inertia_cg;       // slug*ft^2, about parallel axes through the CG
  PrincipalAxes principal;
  Flags<StructureProblem> problems;
};

// The processor's floating-point exception flags (inexact is not kept).
enum class FpException : std::uint32_t {
  Invalid = 1,
  DivideByZero = 2,
  Overflow = 4,
  Underflow = 8,
  Denormal = 16,  // the denormal-operand flag, on processors that keep one (x86)
};

// The totals of one group of components (Component::group): of every
// component whose group path is this path or begins with it and "/". They
// are made from the components' own results, in component order, by the
// very sums of the structure's totals, so that a group of every component
// has the structure's weight, CG and tensors to the bit.
struct GroupResult {
  std::string path;       // "wing" or "wing/left"
  std::size_t count = 0;  // its components
  double weight = 0;      // lb
  Vec3 cg;                // in (not numbers when the weight is 0)
  Mat3 inertia_cg;        // slug*ft^2, about parallel axes through its CG
  Mat3 inertia_origin;    // slug*ft^2, about the structure's axes through the origin
  // Totals no real group has (WeightNotPositive, NegativeMoment,
  // MomentsUnbalanced), looked for as the structure's are, from its own
  // principal moments; never for a group of holes (every member of
  // negative weight).
  Flags<StructureProblem> problems;
};

struct Results {
  std::vector<ComponentResult> components;  // in the order given
  StructureResult structure;
  // Each group and each level of a group path, in the order of their first
  // component, a path after the levels above it ("wing", then "wing/left");
  // empty when no component has a group. Their arithmetic is no part of
  // fp_exceptions.
  std::vector<GroupResult> groups;
  Flags<FpException> fp_exceptions;  // raised by the arithmetic of the results rigidsum.out prints
};

// The QL iterations the eigen solver allows for each eigenvalue.
constexpr int QL_ITERATION_LIMIT = 30;

struct ComputeOptions {
  TraceSink* trace = nullptr;  // receives every record of rigidsum.dbg, in order
  int ql_iteration_limit = QL_ITERATION_LIMIT;
};

// Computes the structure made of `count` components. The caller's
// floating-point flags are left as they were, plus those the computation
// raised.
RIGIDSUM_API Results Compute(const Component* components, std::size_t count, const ComputeOptions& options = {});

inline Results Compute(const std::vector<Component>& components, const ComputeOptions& options = {}) {
  return Compute(components.data(), components.size(), options);
}

// The same computation into `results`, whose memory is kept and reused: a
// program that computes many structures in turn (a sweep) allocates, and
// has the system map pages, only for the largest.
RIGIDSUM_API void Compute(const Component* components, std::size_t count, Results& results,
                          const ComputeOptions& options = {});

// Components that the caller holds in another form (columns of arrays, a
// database) and hands over a batch at a time, so that they are never all
// expanded into Component structs at once.
class RIGIDSUM_API ComponentSource {
 public:
  virtual ~ComponentSource();
  // Writes components `first` to `first + count - 1` into out[0] to out[count - 1].
  virtual void Fill(std::size_t first, std::size_t count, Component* out) const = 0;
};

// The computation of `count` components taken from `source` in order, a
// batch at a time, into `results` (kept and reused as above): the same
// results, bit for bit, as Compute on all of them at once. Flags that
// `source` raises count as the computation's.
RIGIDSUM_API void Compute(const ComponentSource& source, std::size_t count, Results& results,
                          const ComputeOptions& options = {});

// The axes of a component as the placement forms them from its three points,
// as unit vectors in the structure's axes: x from P1 towards P2, z along
// x cross (P3 - P1), y = z cross x, towards P3. P3 is taken as given (the
// placement first replaces a P3 of (0, 0, 0): ComponentResult::p3 is the
// point it used). Not numbers when P1 = P2 or P3 lies on the axis.
struct Axes {
  Vec3 x, y, z;
};
RIGIDSUM_API Axes AxesOf(const Vec3& p1, const Vec3& p2, const Vec3& p3);

// The floating-point exceptions raised so far on this thread (its flags);
// ClearFpExceptions lowers them.
RIGIDSUM_API Flags<FpException> RaisedFpExceptions();
RIGIDSUM_API void ClearFpExceptions();

}  // namespace rigidsum
