// Benchmark inputs: see bench_support.h.
#include "bench_support.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

namespace rigidsum::bench {
namespace {

// Dimensions in inches, densities in lb/in^3; P3 = (0, 0, 0) asks for the
// default third point. Every value has at most six significant digits, so
// that the "%g" of an input file keeps it exactly.
const SampleComponent SAMPLES[SHAPE_CODES] = {
    {"Battery", 1, 25, 0.1, 0.2, 0.3, 0, 0, {10, 0, 5, 20, 0, 5, 0, 0, 0}},
    {"Fuselage tube", 2, 0.1, 3, 2, 0, 0, 0, {0, 0, 0, 20, 0, 0, 0, 0, 0}},
    {"Nose cone", 3, 0.1, 5, 4, 3, 2.5, 0, {30, 0, 0, 50, 0, 0, 0, 0, 0}},
    {"Fuel line loop", 4, 0.1, 12, 0, 0, 0.5, 0, {0, 0, 10, 0, 0, 11, 0, 0, 0}},
    {"Wing spar", 5, 0.1, 2, 0.5, 0.8, 0, 0, {5, -20, 2, 5, 20, 2, 0, 0, 0}},
    {"Frame ring", 6, 5, 10, 0.5, 0.2, 0, 0, {40, 0, 0, 41, 0, 0, 0, 0, 0}},
    {"Radome", 7, 0.1, 0, 0.2, 10, 0, 0, {60, 0, 0, 64, 0, 0, 0, 0, 0}},
    {"Pressure tank", 8, 0.05, 6, 5.5, 0, 0, 0, {25, 10, 0, 26, 10, 0, 0, 0, 0}},
    {"Tail dome", 9, 0.1, 5, 0, 0, 0, 0, {70, 0, 0, 76, 0, 0, 0, 0, 0}},
    {"Avionics box", 10, 0.1, 8, 6, 18, 7, 5, {80, 0, 0, 100, 0, 0, 0, 0, 0}},
    {"Swept wing", 11, 0.1, 0.25, 20, 3, 0, 10, {0, 0, 0, 20, 0, 0, 0, 5, 0}},
    {"Stabilizers", 12, 0.1, 0.2, 15, 2, 5, 8, {90, -40, 0, 90, 40, 0, 100, 0, 0}},
    {"Canopy panel", 13, 0.1, 30, 0.1, 0.5, 0, 0, {0, 0, 20, 40, 0, 20, 0, 0, 0}},
};

// The nine coordinates of the component at `position`.
void PointsAt(long position, double v[9]) {
  const SampleComponent& s = SAMPLES[(position - 1) % SHAPE_CODES];
  // Position 14 is offset by (14 % 11, 14 % 7 - 3, 14 % 5 - 2) = (3, -3, 2), so its battery's P1
  // moves from (10, 0, 5) to (13, -3, 7). The moduli share no factor, so an offset comes back only
  // after 385 positions.
  const double offset[3] = {double(position % 11), double(position % 7 - 3), double(position % 5 - 2)};
  // A P3 of all zeros must stay zero, or the offset would turn the request for the default point
  // into a point of its own; any other P3 moves along with P1 and P2.
  const bool default_p3 = s.points[6] == 0 && s.points[7] == 0 && s.points[8] == 0;
  for (int k = 0; k < 9; ++k) {
    v[k] = s.points[k];
    if (k < 6 || !default_p3) v[k] += offset[k % 3];
  }
}

}  // namespace

// The table is in code order with code 1 at index 0; a code outside 1 to 13 would index outside
// it.
const SampleComponent& SampleForCode(int code) { return SAMPLES[code - 1]; }

Component SampleRow(int code) {
  const SampleComponent& s = SampleForCode(code);
  Component cp;
  cp.name = s.name;
  cp.code = s.code;
  cp.rho = s.rho, cp.a = s.a, cp.b = s.b, cp.c = s.c, cp.d = s.d, cp.e = s.e;
  cp.p1 = {s.points[0], s.points[1], s.points[2]};
  cp.p2 = {s.points[3], s.points[4], s.points[5]};
  cp.p3 = {s.points[6], s.points[7], s.points[8]};
  return cp;
}

Component ComponentAt(long position) {
  // Position 13 gives code 13 and position 14 starts again at code 1; the sample's own points are
  // replaced below by the shifted ones.
  Component cp = SampleRow(static_cast<int>((position - 1) % SHAPE_CODES) + 1);
  cp.name += ' ';
  cp.name += std::to_string(position);
  double v[9];
  PointsAt(position, v);
  cp.p1 = {v[0], v[1], v[2]};
  cp.p2 = {v[3], v[4], v[5]};
  cp.p3 = {v[6], v[7], v[8]};
  return cp;
}

std::vector<Component> MakeComponents(long ncomp) {
  std::vector<Component> list;
  // Reserving the full size keeps regrowth of the list out of the allocation counts. ncomp must
  // not be negative, as the cast would make it huge.
  list.reserve(static_cast<std::size_t>(ncomp));
  for (long i = 1; i <= ncomp; ++i) list.push_back(ComponentAt(i));
  return list;
}

void WriteComponentLines(std::FILE* out, long position) {
  const SampleComponent& s = SAMPLES[(position - 1) % SHAPE_CODES];
  double v[9];
  // The same PointsAt serves ComponentAt, so the printed coordinates and the built ones agree.
  PointsAt(position, v);
  std::fprintf(out, "%s %ld\n", s.name, position);
  std::fprintf(out, "%d %g %g %g %g %g %g\n", s.code, s.rho, s.a, s.b, s.c, s.d, s.e);
  for (int k = 0; k < 9; ++k) std::fprintf(out, k == 0 ? "%g" : " %g", v[k]);
  std::fputc('\n', out);
}

void WriteInput(std::FILE* out, long ncomp, int extra_lines) {
  for (long i = 1; i <= ncomp; ++i) WriteComponentLines(out, i);
  if (extra_lines <= 0) return;
  // The first lines of one more component: an incomplete last record.
  char* text = nullptr;
  std::size_t size = 0;
  // The stream's buffer comes from malloc, so it is released with free; text and size are read
  // only after fclose has brought them up to date.
  std::FILE* one = open_memstream(&text, &size);
  WriteComponentLines(one, ncomp + 1);
  std::fclose(one);
  const char* p = text;
  // A record has three lines, so the cap of 3 ends the loop before strchr could find no newline
  // and return null.
  for (int line = 0; line < extra_lines && line < 3; ++line) {
    const char* end = std::strchr(p, '\n') + 1;
    std::fwrite(p, 1, static_cast<std::size_t>(end - p), out);
    p = end;
  }
  std::free(text);
}

namespace {

// Values printed with `digits` significant digits that read back as
// themselves, each one new.
class DistinctValues {
 public:
  // `v` moved by a random fraction of it up to `spread` (0 stays 0) or, when
  // `shift` is set, by up to `spread` itself.
  double Near(double v, double spread, bool shift, int digits) {
    if (v == 0 && !shift) return 0;
    for (;;) {
      const double u = 2 * std::ldexp(static_cast<double>(random_() >> 11), -53) - 1;  // in [-1, 1)
      char text[32];
      std::snprintf(text, sizeof text, "%.*g", digits, shift ? v + spread * u : v * (1 + spread * u));
      const double x = std::strtod(text, nullptr);
      if (x != 0 && seen_.insert(x).second) return x;
    }
  }

 private:
  std::mt19937_64 random_{20270105};
  std::set<double> seen_;
};

}  // namespace

void WriteDistinctInput(std::FILE* out, long ncomp) {
  DistinctValues values;
  for (long i = 1; i <= ncomp; ++i) {
    const SampleComponent& s = SAMPLES[(i - 1) % SHAPE_CODES];
    const double given[6] = {s.rho, s.a, s.b, s.c, s.d, s.e};
    std::fprintf(out, "%s %ld\n%d", s.name, i, s.code);
    for (double v : given) std::fprintf(out, " %.8g", values.Near(v, 0.08, false, 8));
    std::fputc('\n', out);
    // Five significant digits keep the nine coordinates within 80 columns.
    // The third point is lifted off the axis (and off the origin) by 7 in y.
    for (int k = 0; k < 9; ++k)
      std::fprintf(out, k == 0 ? "%.5g" : " %.5g", values.Near(s.points[k] + (k == 7 ? 7 : 0), 3, true, 5));
    std::fputc('\n', out);
  }
}

std::string MakeInput(long ncomp) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  WriteInput(out, ncomp, 0);
  std::fclose(out);
  std::string s(text, size);
  std::free(text);
  return s;
}

TempDirectory::TempDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/rigidsum-bench-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern itself is the path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::exit(2);
  }
  path = pattern;
}

// Errors are ignored here. unlink leaves subdirectories alone and rmdir takes only an empty
// directory, so a path holding a subdirectory would stay behind.
TempDirectory::~TempDirectory() {
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        unlink((path + "/" + entry->d_name).c_str());
    closedir(dir);
  }
  rmdir(path.c_str());
}

}  // namespace rigidsum::bench
