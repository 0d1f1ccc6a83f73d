// Fuzz target: Compute on components made of any values (every NaN, the
// infinities, subnormals, negative zero; any code; a handful of components
// as a rule, up to a few thousand when byte 1 asks for copies; see
// api_input.h). The computation must not crash, and it must give the same
// results bit for bit, field by field, and the same floating-point flags,
// with a trace and without one, and into results a computation of another
// input left behind (the Compute that reuses a Results); each component's
// results must be those it has computed alone. A component's problems must
// name one cause exactly when its results are not all numbers, and each
// must have its words.
// Uninitialised reads are looked for by replaying the corpus under
// valgrind's memcheck (fuzz/run.sh), which the sanitizers here cannot do.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "api_input.h"
#include "rigidsum/computation.h"
#include "rigidsum/describe.h"
#include "rigidsum/report.h"

using namespace rigidsum;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameVec(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

bool SameMat(const Mat3& a, const Mat3& b) {
  return SameVec({a.xx, a.xy, a.xz}, {b.xx, b.xy, b.xz}) && SameVec({a.yx, a.yy, a.yz}, {b.yx, b.yy, b.yz}) &&
         SameVec({a.zx, a.zy, a.zz}, {b.zx, b.zy, b.zz});
}

bool SameComponent(const ComponentResult& a, const ComponentResult& b) {
  return SameBits(a.weight, b.weight) && SameVec(a.cg, b.cg) && SameMat(a.inertia, b.inertia) &&
         SameVec(a.own_moments, b.own_moments) && SameVec(a.own_moments_lb_in2, b.own_moments_lb_in2) &&
         SameBits(a.cg_offset, b.cg_offset) && SameBits(a.axis_length, b.axis_length) && SameVec(a.p1, b.p1) &&
         SameVec(a.p2, b.p2) && SameVec(a.p3, b.p3) && a.problems == b.problems;
}

bool SameStructure(const StructureResult& a, const StructureResult& b) {
  const PrincipalAxes& p = a.principal;
  const PrincipalAxes& q = b.principal;
  return SameBits(a.weight, b.weight) && SameVec(a.cg, b.cg) && SameMat(a.inertia_origin, b.inertia_origin) &&
         SameMat(a.inertia_cg, b.inertia_cg) && p.status == q.status && p.unconverged == q.unconverged &&
         SameVec(p.moments, q.moments) && SameMat(p.axes, q.axes) && a.problems == b.problems;
}

bool SameResults(const Results& a, const Results& b) {
  if (a.components.size() != b.components.size()) return false;
  for (std::size_t i = 0; i < a.components.size(); ++i)
    if (!SameComponent(a.components[i], b.components[i])) return false;
  return SameStructure(a.structure, b.structure);
}

// The results a component's problems speak of: without a cause among them,
// every one of these is a number.
bool AllFinite(const ComponentResult& r) {
  return std::isfinite(r.weight) && AllFinite(r.cg) && AllFinite(r.inertia) && AllFinite(r.own_moments) &&
         AllFinite(r.own_moments_lb_in2) && std::isfinite(r.cg_offset);
}

// A component's problems agree with its results, and each has its words.
bool ConsistentProblems(const Component& component, const ComponentResult& r) {
  const std::uint32_t causes = r.problems.bits & NOT_FINITE_CAUSES.bits;
  if (std::popcount(causes) > 1) return false;  // only the first cause that applies
  if ((causes == 0) != AllFinite(r)) return false;
  if (r.problems.Empty()) return true;
  const std::vector<std::string> texts = ComponentProblemTexts(component, r);
  if (texts.size() != static_cast<std::size_t>(std::popcount(r.problems.bits))) return false;
  for (const std::string& t : texts)
    if (t.empty()) return false;
  return true;
}

// The components whose results are compared with those each gives alone:
// all of a handful, the first of thousands of copies.
constexpr std::size_t ALONE_CHECKED = 4;

}  // namespace

// An input that repeats its components into the thousands takes as long as
// a thousand inputs of a handful, and its coverage (the hit counts of the
// code run for each component) keeps many such inputs in the corpus, where
// libFuzzer's entropic schedule picks them as often as the others: some 400
// inputs a second. Weighing each input by its run time as well keeps the
// fuzzer at thousands a second. The flag goes first, so that one given on
// the command line still decides.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char scale_per_exec_time[] = "-entropic_scale_per_exec_time=1";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), scale_per_exec_time);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::ApiInput input = fuzz::DecodeApiInput(data, size);
  ComputeOptions options;
  options.ql_iteration_limit = input.ql_iteration_limit;

  const Results plain = Compute(input.components, options);
  if (plain.components.size() != input.components.size()) __builtin_trap();
  for (std::size_t i = 0; i < plain.components.size(); ++i)
    if (!ConsistentProblems(input.components[i], plain.components[i])) __builtin_trap();
  const PrincipalAxes& principal = plain.structure.principal;
  if (principal.status == SolverStatus::IterationLimit ? principal.unconverged < 1 || principal.unconverged > 3
                                                       : principal.unconverged != 0)
    __builtin_trap();
  if (plain.structure.problems.Has(StructureProblem::NoComponent) != input.components.empty()) __builtin_trap();

  TraceText trace;
  ComputeOptions traced_options = options;
  traced_options.trace = &trace;
  const Results traced = Compute(input.components, traced_options);
  if (!SameResults(plain, traced)) __builtin_trap();
  // The flags too, but for one: laying out a subnormal value in the trace
  // raises the denormal-operand flag, and a computation counts what its
  // sink raises as well.
  const std::uint32_t denormal = static_cast<std::uint32_t>(FpException::Denormal);
  if ((traced.fp_exceptions.bits | denormal) != (plain.fp_exceptions.bits | denormal) ||
      (traced.fp_exceptions.bits & plain.fp_exceptions.bits) != plain.fp_exceptions.bits)
    __builtin_trap();
  // Every record is a line of its own, ended by CR LF.
  if (trace.text.size() < 2 || trace.text.compare(trace.text.size() - 2, 2, "\r\n") != 0) __builtin_trap();

  // Into the results of the input before this one, whose memory is reused:
  // nothing of them may be left in these.
  static Results reused;
  Compute(input.components.data(), input.components.size(), reused, options);
  if (!SameResults(plain, reused) || reused.fp_exceptions != plain.fp_exceptions) __builtin_trap();

  // A component's results do not depend on the others.
  for (std::size_t i = 0; i < plain.components.size() && i < ALONE_CHECKED; ++i) {
    const Results alone = Compute(&input.components[i], 1, options);
    if (!SameComponent(alone.components[0], plain.components[i])) __builtin_trap();
  }
  return 0;
}
