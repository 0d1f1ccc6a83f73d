// The floor of the computation: only the arithmetic that any computation of
// the same results must do, on the same mix of the thirteen codes as
// BM_Compute. For each component: its element built on the stack from the
// component's values, lgth, the library's own shape function for its code,
// the placement (the default third point, the axes once, the inertia
// tensor turned into the structure's axes, the CG) and the sums about the
// origin; each component's results written once into plain memory
// allocated before the timing (no vector of results, no zeroing, no trace,
// no floating-point flags measured, no problems looked for). Then the CG,
// the second pass of the sums (the inertias about the structure's CG, the
// products about the origin) and the eigen solver. The floor calls the
// library's own inline pieces (src/shapes/element.h,
// src/assembly/placement.h, src/assembly/system_totals.h), the very
// arithmetic Compute runs, compiled with the same flags; before timing,
// each benchmark checks that the floor gives the library's bits for every
// result of every component and for the structure's totals, and stops with
// an error otherwise.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "assembly/two_lanes.h"
#include "assembly/placement.h"
#include "assembly/system_totals.h"
#include "bench_support.h"
#include "eigen/sym_ql.h"
#include "rigidsum/computation.h"
#include "shapes/element.h"

namespace rigidsum::bench {
namespace {

// A component's results as plain values; the inertia tensor by its six
// distinct elements.
struct FloorResult {
  double weight;
  double cg[3];
  double inertia[6];  // xx, yy, zz, xy, xz, yz (tensor elements, slug*ft^2)
  double own_lb_in2[3];
  double own[3];
  double cg_offset, axis_length;
  double p1[3], p2[3], p3[3];
};

struct FloorTotals {
  double wtot = 0;
  double Ixx0 = 0, Iyy0 = 0, Izz0 = 0, Ixy0 = 0, Ixz0 = 0, Iyz0 = 0;
  double xbar = 0, ybar = 0, zbar = 0;
  double Ixx = 0, Iyy = 0, Izz = 0, Ixy = 0, Ixz = 0, Iyz = 0;
  double arr[9] = {}, eigval[3] = {};
  int ierr = 0;
};

// One component: evaluated, placed, written to `out` and summed, with the
// library's own pieces: the element, its shape, the placement's axes (each
// formed once), the placed tensor and CG, and the sums about the origin.
inline void FloorComponent(const Component& cp, FloorResult& out, SystemSums& t) {
  Element el = ElementOf(cp);  // each member once, with its value
  if (ShapeFunction shape = ShapeForCode(cp.code)) shape(el, nullptr);
  const DirectionCosines r = PlacementAxes(el);
  const Placed p = PlacedElement(el, r);
  const double Ix = el.IxxCG, Iy = el.IyyCG, Iz = el.IzzCG;
  const TwoLanes own = TwoLanes{Ix, Iy} / InBothLanes(SLUG_FT2_FACTOR);

  out.weight = el.weight;
  out.cg[0] = p.xcg, out.cg[1] = p.ycg, out.cg[2] = p.zcg;
  out.inertia[0] = p.IxxCO, out.inertia[1] = p.IyyCO, out.inertia[2] = p.IzzCO;
  out.inertia[3] = p.IxyCO, out.inertia[4] = p.IxzCO, out.inertia[5] = p.IyzCO;
  out.own_lb_in2[0] = Ix, out.own_lb_in2[1] = Iy, out.own_lb_in2[2] = Iz;
  out.own[0] = own[0], out.own[1] = own[1], out.own[2] = Iz / SLUG_FT2_FACTOR;
  out.cg_offset = el.xl;
  out.axis_length = el.lgth;
  out.p1[0] = el.x1, out.p1[1] = el.y1, out.p1[2] = el.z1;
  out.p2[0] = el.x2, out.p2[1] = el.y2, out.p2[2] = el.z2;
  out.p3[0] = el.x3, out.p3[1] = el.y3, out.p3[2] = el.z3;
  AccumulateComponent(t, el.weight, p.xcg, p.ycg, p.zcg, p.IxxCO, p.IyyCO, p.IzzCO);
}

// The whole floor computation of `count` components into `out`: the first
// pass, the CG, the second pass (the inertias about the CG and the products
// about the origin, the library's terms) and the eigen solver.
void FloorCompute(const Component* components, std::size_t count, FloorResult* out, FloorTotals& t) {
  SystemSums s;
  for (std::size_t i = 0; i < count; ++i) FloorComponent(components[i], out[i], s);
  ComputeSystemCG(s);
  SecondPassSums sums;
  const TwoLanes xbar_ybar{s.xbar, s.ybar};
  for (std::size_t i = 0; i < count; ++i) {
    const FloorResult& cp = out[i];
    const double* I = cp.inertia;
    AddSecondPassTerms(sums, xbar_ybar, s.zbar, cp.weight, cp.cg[0], cp.cg[1], cp.cg[2],
                       SymmetricTensor(I[0], I[1], I[2], I[3], I[4], I[5]));
  }
  t.wtot = s.wtot, t.xbar = s.xbar, t.ybar = s.ybar, t.zbar = s.zbar;
  t.Ixx0 = s.Ixx0, t.Iyy0 = s.Iyy0, t.Izz0 = s.Izz0;
  t.Ixx = sums.xx_yy[0], t.Iyy = sums.xx_yy[1], t.Izz = sums.zz;
  t.Ixy = sums.xy_xz[0], t.Ixz = sums.xy_xz[1], t.Iyz = sums.yz_xy0[0];
  t.Ixy0 = sums.yz_xy0[1], t.Ixz0 = sums.xz0_yz0[0], t.Iyz0 = sums.xz0_yz0[1];
  const double tensor[9] = {t.Ixx, t.Ixy, t.Ixz, t.Ixy, t.Iyy, t.Iyz, t.Ixz, t.Iyz, t.Izz};
  std::memcpy(t.arr, tensor, sizeof tensor);
  double subdiag[3] = {};
  SymQl(3, t.arr, t.eigval, subdiag, t.ierr, nullptr);
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const Vec3& v, const double (&a)[3]) { return Same(v.x, a[0]) && Same(v.y, a[1]) && Same(v.z, a[2]); }
bool Same(const Vec3& v, double x, double y, double z) { return Same(v.x, x) && Same(v.y, y) && Same(v.z, z); }

// The tensor as the library gives it, from its six elements.
bool SameTensor(const Mat3& m, double xx, double yy, double zz, double xy, double xz, double yz) {
  return Same(m.xx, xx) && Same(m.yy, yy) && Same(m.zz, zz) && Same(m.xy, xy) && Same(m.yx, xy) &&
         Same(m.xz, xz) && Same(m.zx, xz) && Same(m.yz, yz) && Same(m.zy, yz);
}

// True when the floor gives the library's bits for every component and for
// the totals.
bool SameAsLibrary(const std::vector<Component>& components, const FloorResult* out, const FloorTotals& t) {
  const Results lib = Compute(components);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const ComponentResult& r = lib.components[i];
    const FloorResult& f = out[i];
    const double* I = f.inertia;
    if (!Same(r.weight, f.weight) || !Same(r.cg, f.cg) || !SameTensor(r.inertia, I[0], I[1], I[2], I[3], I[4], I[5]) ||
        !Same(r.own_moments_lb_in2, f.own_lb_in2) || !Same(r.own_moments, f.own) || !Same(r.cg_offset, f.cg_offset) ||
        !Same(r.axis_length, f.axis_length) || !Same(r.p1, f.p1) || !Same(r.p2, f.p2) || !Same(r.p3, f.p3))
      return false;
  }
  const StructureResult& s = lib.structure;
  const Mat3& a = s.principal.axes;
  const double axes[9] = {a.xx, a.xy, a.xz, a.yx, a.yy, a.yz, a.zx, a.zy, a.zz};
  for (int k = 0; k < 9; ++k)
    if (!Same(axes[k], t.arr[k])) return false;
  return Same(s.weight, t.wtot) && Same(s.cg, t.xbar, t.ybar, t.zbar) &&
         SameTensor(s.inertia_origin, t.Ixx0, t.Iyy0, t.Izz0, t.Ixy0, t.Ixz0, t.Iyz0) &&
         SameTensor(s.inertia_cg, t.Ixx, t.Iyy, t.Izz, t.Ixy, t.Ixz, t.Iyz) &&
         Same(s.principal.moments, t.eigval) && (s.principal.status == SolverStatus::IterationLimit) == (t.ierr != 0);
}

void BM_ComputeFloor(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::vector<Component> components = MakeComponents(ncomp);
  // Plain memory, allocated and mapped before the timing.
  const std::unique_ptr<FloorResult[]> out(new FloorResult[static_cast<std::size_t>(ncomp)]);
  FloorTotals totals;
  FloorCompute(components.data(), components.size(), out.get(), totals);
  if (!SameAsLibrary(components, out.get(), totals)) {
    state.SkipWithError("the floor does not give the library's bits");
    return;
  }
  for (auto _ : state) {
    FloorCompute(components.data(), components.size(), out.get(), totals);
    benchmark::DoNotOptimize(totals.eigval);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["time_per_component"] = benchmark::Counter(
      double(ncomp), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["result_bytes"] = static_cast<double>(sizeof(FloorResult));
}
BENCHMARK(BM_ComputeFloor)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace rigidsum::bench
