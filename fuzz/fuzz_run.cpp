// Fuzz target: a whole computation on an in-memory input file, the report,
// the trace and the console written to memory. The run must end with status
// 0, or 2 after one message line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "driver/computation.h"

using namespace rigidsum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto results = std::make_unique<RunResults>();
  static OutFile report, trace, console, errors;
  std::string out, dbg, con, err;
  AttachMemory(report, "rigidsum.out", &out, true);
  AttachMemory(trace, "rigidsum.dbg", &dbg, true);
  AttachMemory(console, "standard output", &con, false);
  AttachMemory(errors, "standard error", &err, false);
  // fmemopen wants at least one byte; an empty file is the same as no lines.
  static const std::uint8_t empty = 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(size ? data : &empty), size ? size : 1, "rb");
  if (f == nullptr) return 0;
  if (size == 0) std::fgetc(f);
  *results = RunResults{};
  int status = RunComputation(f, "fuzz.inp", RunStreams{&report, &trace, &console, &errors}, *results);
  std::fclose(f);
  if (status != 0 && status != 2) __builtin_trap();
  if (status == 2 && err.rfind("rigidsum: ", 0) != 0) __builtin_trap();
  return 0;
}
