// What the benchmarks share: one typical component of each shape code,
// component lists and input files of any size built from them, and a count
// of the heap allocations the program makes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "rigidsum/component.h"

namespace rigidsum::bench {

constexpr int SHAPE_CODES = 13;

// A component as an engineer would type it: name, code, rho, a..e, and the
// nine coordinates of P1, P2, P3.
struct SampleComponent {
  const char* name;
  int code;
  double rho, a, b, c, d, e;
  double points[9];
};

// The typical component of shape code `code` (1 to 13).
const SampleComponent& SampleForCode(int code);

// That component as the reading gives it.
Component SampleRow(int code);

// The component at 1-based `position` of a generated list: the samples in
// code order 1..13, over and over, each copy moved by a small offset that
// depends on its position so that no two neighbours sit at the same place,
// and named after its sample and position ("Battery 14").
Component ComponentAt(long position);

// The first `ncomp` components of the generated list.
std::vector<Component> MakeComponents(long ncomp);

// Writes the three input lines of the component at `position`: reading them
// gives ComponentAt(position) exactly.
void WriteComponentLines(std::FILE* out, long position);

// An input file of `ncomp` complete components, then `extra_lines` lines of
// the next component (0 to 2: an incomplete last record).
void WriteInput(std::FILE* out, long ncomp, int extra_lines);

// The same file as a string.
std::string MakeInput(long ncomp);

// An input file of `ncomp` components whose values are all different: the
// samples in code order, over and over, each dimension and rho moved by up
// to 8 % and each coordinate by up to 3 in (P3 too, never the origin), all
// drawn from a fixed seed. Nothing repeats but the zeros of the dimensions
// a shape does not use, and no component draws a warning.
void WriteDistinctInput(std::FILE* out, long ncomp);

// A fresh directory under $TMPDIR (or /tmp) for the files of a run; removed,
// with the files in it, when it goes out of scope.
struct TempDirectory {
  std::string path;
  TempDirectory();
  ~TempDirectory();
};

// Every operator new of the benchmark binary is counted (alloc_count.cpp):
// calls, bytes asked for, and the bytes live now and at the peak (as the
// allocator's usable sizes, so a little above what was asked for).
struct AllocCount {
  long calls = 0;
  std::size_t bytes = 0;
  std::size_t live = 0;
  std::size_t peak = 0;
};

// The counts so far. The benchmarks run on one thread.
AllocCount Allocations();

// Lowers the peak to the bytes live now, so that the next peak is measured
// from here.
void ResetAllocationPeak();

}  // namespace rigidsum::bench
