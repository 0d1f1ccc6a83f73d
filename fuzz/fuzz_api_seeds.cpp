// Writes the seed corpus of fuzz_api into a folder: the components of each
// input file named (read with ParseText), and inputs at the edges that a
// fuzzer is slow to find by itself (no component, thousands of copies,
// non-finite and subnormal values, coincident and collinear points, codes
// outside 1 to 13, an iteration limit of 0).
//   fuzz_api_seeds OUT_DIR [INPUT_FILE...]
#include <cfloat>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "api_input.h"
#include "rigidsum/reading.h"

using namespace rigidsum;
using rigidsum::fuzz::EncodeApiInput;

namespace {

bool WriteSeed(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

Component Make(std::int32_t code, double rho, std::initializer_list<double> dims, Vec3 p1, Vec3 p2, Vec3 p3 = {}) {
  Component cp;
  cp.code = code;
  cp.rho = rho;
  double* d[] = {&cp.a, &cp.b, &cp.c, &cp.d, &cp.e};
  int i = 0;
  for (double v : dims) *d[i++] = v;
  cp.p1 = p1, cp.p2 = p2, cp.p3 = p3;
  return cp;
}

// One tube, then the same tube with one value replaced by each of these.
std::vector<std::string> EdgeSeeds() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Component tube = Make(2, 0.1, {3, 2}, {0, 0, 0}, {20, 0, 0});
  std::vector<std::string> seeds;
  seeds.push_back(EncodeApiInput(30, 0, {}));
  seeds.push_back(EncodeApiInput(30, 0, {tube}));
  seeds.push_back(EncodeApiInput(0, 0, {tube}));
  seeds.push_back(EncodeApiInput(30, fuzz::MAX_API_COMPONENTS, {tube}));
  seeds.push_back(EncodeApiInput(30, 128, {tube, Make(8, 0.05, {6, 5.5}, {25, 10, 0}, {26, 10, 0})}));
  for (double v : {0.0, -0.0, inf, -inf, nan, DBL_TRUE_MIN, DBL_MIN / 2, DBL_MAX, -1.0}) {
    Component rho = tube, a = tube, p2 = tube;
    rho.rho = v, a.a = v, p2.p2.x = v;
    seeds.push_back(EncodeApiInput(30, 0, {tube, rho, a, p2}));
  }
  std::vector<Component> odd;
  odd.push_back(Make(2, 0.1, {3, 2}, {5, 5, 5}, {5, 5, 5}));                 // P1 = P2
  odd.push_back(Make(5, 0.1, {2, 0.5, 0.8}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}));  // P3 on the axis
  odd.push_back(Make(10, 0.1, {8, 6, 18, 7, 5}, {0, 0, 0}, {0, 0, 10}));     // a vertical axis
  for (std::int32_t code : {0, -1, 14, INT32_MIN, INT32_MAX}) odd.push_back(Make(code, 1, {1, 1, 1, 1, 1}, {0, 0, 0}, {1, 0, 0}));
  seeds.push_back(EncodeApiInput(30, 0, odd));
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [INPUT_FILE...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int n = 0;
  for (const std::string& seed : EdgeSeeds())
    if (!WriteSeed(dir, "seed-edge-" + std::to_string(++n), seed)) return 2;
  for (int i = 2; i < argc; ++i) {
    Reading reading;
    if (ReadFile(argv[i], reading) || reading.components.empty()) continue;
    if (reading.components.size() > fuzz::MAX_API_COMPONENTS) reading.components.resize(fuzz::MAX_API_COMPONENTS);
    if (!WriteSeed(dir, "seed-file-" + std::to_string(i - 1), EncodeApiInput(30, 0, reading.components))) return 2;
  }
  return 0;
}
