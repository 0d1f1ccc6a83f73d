// Fuzz target: Compute on components made of any values (every NaN, the
// infinities, subnormals, negative zero; any code; a handful of components
// as a rule, up to a few thousand when byte 1 asks for copies; see
// api_input.h). The computation must not crash, and it must
// give the same results bit for bit, and the same floating-point flags, with
// a trace and without one, and one component at a time (AddComponent,
// FinishComputation) as all at once.
// Uninitialised reads are looked for by replaying the corpus under
// valgrind's memcheck (fuzz/run.sh), which the sanitizers here cannot do.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "api_input.h"
#include "rigidsum/computation.h"
#include "rigidsum/report.h"

using namespace rigidsum;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SamePoint(const Point& a, const Point& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SameComponent(const ComponentResult& a, const ComponentResult& b) {
  const double x[] = {a.weight, a.xcg,   a.ycg,   a.zcg,   a.IxxCO, a.IyyCO, a.IzzCO, a.IxyCO,
                      a.IyzCO,  a.IxzCO, a.IxxCG, a.IyyCG, a.IzzCG, a.xl,    a.lgth};
  const double y[] = {b.weight, b.xcg,   b.ycg,   b.zcg,   b.IxxCO, b.IyyCO, b.IzzCO, b.IxyCO,
                      b.IyzCO,  b.IxzCO, b.IxxCG, b.IyyCG, b.IzzCG, b.xl,    b.lgth};
  for (std::size_t i = 0; i < sizeof x / sizeof x[0]; ++i)
    if (!SameBits(x[i], y[i])) return false;
  return SamePoint(a.p1, b.p1) && SamePoint(a.p2, b.p2) && SamePoint(a.p3, b.p3) && a.warning == b.warning;
}

bool SameSystem(const SystemResult& a, const SystemResult& b) {
  const double x[] = {a.wtot, a.sumwx, a.sumwy, a.sumwz, a.Ixx0, a.Iyy0, a.Izz0, a.xbar, a.ybar, a.zbar,
                      a.Ixx,  a.Iyy,   a.Izz,   a.Ixy,   a.Ixz,  a.Iyz};
  const double y[] = {b.wtot, b.sumwx, b.sumwy, b.sumwz, b.Ixx0, b.Iyy0, b.Izz0, b.xbar, b.ybar, b.zbar,
                      b.Ixx,  b.Iyy,   b.Izz,   b.Ixy,   b.Ixz,  b.Iyz};
  for (std::size_t i = 0; i < sizeof x / sizeof x[0]; ++i)
    if (!SameBits(x[i], y[i])) return false;
  for (int i = 0; i < 3; ++i) {
    if (!SameBits(a.eigval[i], b.eigval[i])) return false;
    for (int j = 0; j < 3; ++j)
      if (!SameBits(a.arr[i][j], b.arr[i][j])) return false;
  }
  return a.ierr == b.ierr;
}

// A component without a warning has results that are all numbers.
bool AllFinite(const ComponentResult& r) {
  const double values[] = {r.weight, r.xcg,   r.ycg,   r.zcg,   r.IxxCO, r.IyyCO, r.IzzCO,
                           r.IxyCO,  r.IyzCO, r.IxzCO, r.IxxCG, r.IyyCG, r.IzzCG, r.xl};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool SameResults(const Results& a, const Results& b) {
  if (a.components.size() != b.components.size()) return false;
  for (std::size_t i = 0; i < a.components.size(); ++i)
    if (!SameComponent(a.components[i], b.components[i])) return false;
  return SameSystem(a.system, b.system);
}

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
  for (const ComponentResult& r : plain.components)
    if (r.warning == WARN_NONE ? !AllFinite(r) : WarningText(r.warning)[0] == '\0') __builtin_trap();
  if (plain.system.ierr < 0 || plain.system.ierr > 3) __builtin_trap();

  TraceText trace;
  ComputeOptions traced_options = options;
  traced_options.trace = &trace;
  const Results traced = Compute(input.components, traced_options);
  if (!SameResults(plain, traced)) __builtin_trap();
  // The flags too, but for one: laying out a subnormal value in the trace
  // raises the denormal-operand flag, and a computation counts what its
  // sink raises as well.
  if ((traced.fp_exceptions | FP_DENORMAL) != (plain.fp_exceptions | FP_DENORMAL) ||
      (traced.fp_exceptions & plain.fp_exceptions) != plain.fp_exceptions)
    __builtin_trap();
  // Every record is a line of its own, ended by CR LF.
  if (trace.text.size() < 2 || trace.text.compare(trace.text.size() - 2, 2, "\r\n") != 0) __builtin_trap();

  Computation stepwise;
  stepwise.options = options;
  for (const Component& cp : input.components) AddComponent(stepwise, cp);
  FinishComputation(stepwise);
  if (!SameResults(plain, stepwise.results) || stepwise.results.fp_exceptions != plain.fp_exceptions)
    __builtin_trap();
  return 0;
}
