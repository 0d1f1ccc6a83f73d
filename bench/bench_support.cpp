// Benchmark inputs and sinks: see bench_support.h.
#include "bench_support.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rigidsum::bench {
namespace {

// Dimensions in inches, densities in lb/in^3; P3 = (0, 0, 0) asks for the
// default third point.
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

}  // namespace

const SampleComponent& SampleForCode(int code) { return SAMPLES[code - 1]; }

Component SampleRow(int code) {
  const SampleComponent& s = SampleForCode(code);
  Component cp;
  std::memset(cp.name, ' ', NAME_LENGTH);
  std::memcpy(cp.name, s.name, std::strlen(s.name));
  cp.code = s.code;
  cp.rho = s.rho, cp.a = s.a, cp.b = s.b, cp.c = s.c, cp.d = s.d, cp.e = s.e;
  cp.x1 = s.points[0], cp.y1 = s.points[1], cp.z1 = s.points[2];
  cp.x2 = s.points[3], cp.y2 = s.points[4], cp.z2 = s.points[5];
  cp.x3 = s.points[6], cp.y3 = s.points[7], cp.z3 = s.points[8];
  return cp;
}

void WriteComponentLines(std::FILE* out, long position) {
  const SampleComponent& s = SAMPLES[(position - 1) % SHAPE_CODES];
  const double offset[3] = {double(position % 11), double(position % 7 - 3), double(position % 5 - 2)};
  std::fprintf(out, "%s %ld\n", s.name, position);
  std::fprintf(out, "%d %g %g %g %g %g %g\n", s.code, s.rho, s.a, s.b, s.c, s.d, s.e);
  const bool default_p3 = s.points[6] == 0 && s.points[7] == 0 && s.points[8] == 0;
  for (int k = 0; k < 9; ++k) {
    double v = s.points[k];
    if (k < 6 || !default_p3) v += offset[k % 3];
    std::fprintf(out, k == 0 ? "%g" : " %g", v);
  }
  std::fputc('\n', out);
}

void WriteInput(std::FILE* out, long ncomp, int extra_lines) {
  for (long i = 1; i <= ncomp; ++i) WriteComponentLines(out, i);
  if (extra_lines <= 0) return;
  // The first lines of one more component: an incomplete last record.
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* one = open_memstream(&text, &size);
  WriteComponentLines(one, ncomp + 1);
  std::fclose(one);
  const char* p = text;
  for (int line = 0; line < extra_lines && line < 3; ++line) {
    const char* end = std::strchr(p, '\n') + 1;
    std::fwrite(p, 1, static_cast<std::size_t>(end - p), out);
    p = end;
  }
  std::free(text);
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

void AttachNullFile(OutFile& file, const char* name) {
  static const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror("/dev/null");
    std::exit(2);
  }
  AttachOutFile(file, name, fd, /*crlf=*/true, /*flush_each_record=*/false);
}

}  // namespace rigidsum::bench
