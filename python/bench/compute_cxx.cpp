// The C++ side of the benchmarks in python/bench: the time of one Compute
// of the components of an input file (default examples/aircraft.inp), each
// placed `copies` times one after the other (default 1), through the
// public API with no trace: the median of the rounds of a timed batch. With
// a count, the components are placed again and again until there are that
// many.
//   rigidsum_python_bench_cxx [input file] [count]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rigidsum/rigidsum.h"

using namespace rigidsum;

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "examples/aircraft.inp";
  const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
  Reading reading;
  if (std::error_code error = ReadFile(path, reading)) {
    std::fprintf(stderr, "rigidsum_python_bench_cxx: %s\n", CannotOpenFileText(path, error).c_str());
    return 2;
  }
  std::vector<Component> parts;
  parts = reading.components;
  for (std::size_t k = 0; parts.size() < count && !reading.components.empty(); ++k)
    parts.push_back(reading.components[k % reading.components.size()]);
  // About a second a round's batch on the aircraft, one call a round on a million components.
  const int batch = std::max<long>(1, 20000 / static_cast<long>(parts.size())), rounds = parts.size() > 100000 ? 5 : 21;
  std::vector<double> per_call;
  double sink = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) sink += Compute(parts).structure.cg.x;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    per_call.push_back(took.count() / batch);
  }
  std::sort(per_call.begin(), per_call.end());
  std::printf("C++ Compute, %zu components: %.3f us a call, %.1f ns a component (median of %d rounds of %d; "
              "sum of cg.x %g)\n",
              parts.size(), per_call[rounds / 2] * 1e6, per_call[rounds / 2] * 1e9 / parts.size(), rounds, batch, sink);
  return 0;
}
