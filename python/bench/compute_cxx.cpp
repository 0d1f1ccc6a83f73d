// The C++ side of python/bench/compute_bench.py: the time of one Compute of
// the components of an input file (default examples/aircraft.inp), through
// the public API with no trace, the median of 21 rounds of a timed batch.
//   rigidsum_python_bench_cxx [input file]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "rigidsum/rigidsum.h"

using namespace rigidsum;

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "examples/aircraft.inp";
  Reading reading;
  if (std::error_code error = ReadFile(path, reading)) {
    std::fprintf(stderr, "rigidsum_python_bench_cxx: %s\n", CannotOpenFileText(path, error).c_str());
    return 2;
  }
  constexpr int BATCH = 20000, ROUNDS = 21;
  std::vector<double> per_call;
  double sink = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < BATCH; ++i) sink += Compute(reading.components).structure.cg.x;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    per_call.push_back(took.count() / BATCH);
  }
  std::sort(per_call.begin(), per_call.end());
  std::printf("C++ Compute, %zu components: %.3f us a call (median of %d rounds of %d; sum of cg.x %g)\n",
              reading.components.size(), per_call[ROUNDS / 2] * 1e6, ROUNDS, BATCH, sink);
  return 0;
}
