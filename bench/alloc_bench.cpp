// Heap allocations of the writers: every malloc, calloc and realloc of this
// binary is counted (operator new and the C library's own buffers come
// through them) while the report and trace writers run over many records.
// Each record is formatted in place in the file's own buffer, so the count
// per record must be 0; the benchmark reports an error when it is not. A
// whole run is counted too: what it allocates must not grow with the number
// of components.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "assembly/placement.h"
#include "bench_support.h"
#include "driver/computation.h"
#include "report/report_writer.h"
#include "shapes/element.h"

namespace {
long allocations = 0;  // the benchmarks run on one thread
}

// glibc's allocator under its own names; the definitions below take the
// place of the public ones for the whole process.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

extern "C" void* malloc(std::size_t size) {
  ++allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  ++allocations;
  return __libc_realloc(p, size);
}

namespace rigidsum::bench {
namespace {

// The evaluation, the placement and the report block of the thirteen
// samples, writing to `out` and `dbg`.
void WriteSampleRecords(const Component (&rows)[SHAPE_CODES], OutFile& out, OutFile& dbg) {
  for (int code = 1; code <= SHAPE_CODES; ++code) {
    Component cp = rows[code - 1];
    Element el;
    EvaluateElement(cp, el, dbg);
    PlaceComponent(code, cp, el, dbg);
    WriteComponentBlock(out, code, cp);
  }
}

// The records of one pass, counted by their line ends in memory.
long RecordsPerPass(const Component (&rows)[SHAPE_CODES]) {
  std::string report, trace;
  OutFile out, dbg;
  AttachMemory(out, "rigidsum.out", &report, true);
  AttachMemory(dbg, "rigidsum.dbg", &trace, true);
  WriteSampleRecords(rows, out, dbg);
  long n = 0;
  for (const std::string* s : {&report, &trace})
    for (std::size_t at = s->find('\n'); at != std::string::npos; at = s->find('\n', at + 1)) ++n;
  return n;
}

void BM_WriterAllocationsPerRecord(benchmark::State& state) {
  static OutFile out, dbg;
  AttachNullFile(out, "rigidsum.out");
  AttachNullFile(dbg, "rigidsum.dbg");
  Component rows[SHAPE_CODES];
  for (int code = 1; code <= SHAPE_CODES; ++code) rows[code - 1] = SampleRow(code);
  const long records_per_pass = RecordsPerPass(rows);
  const long before = allocations;
  for (auto _ : state) WriteSampleRecords(rows, out, dbg);
  FlushOutFile(out);
  FlushOutFile(dbg);
  const long counted = allocations - before;
  const long records = records_per_pass * static_cast<long>(state.iterations());
  state.counters["records"] = double(records);
  state.counters["allocs_per_record"] = double(counted) / double(records);
  state.SetItemsProcessed(records);
  if (counted != 0) state.SkipWithError("the writers allocate on the heap");
}
BENCHMARK(BM_WriterAllocationsPerRecord);

// Allocations of one whole run, in-memory input and /dev/null outputs.
void BM_RunAllocations(benchmark::State& state) {
  const long ncomp = state.range(0);
  std::string input = MakeInput(ncomp);
  std::FILE* file = fmemopen(input.data(), input.size(), "r");
  static OutFile out, dbg, con, err;
  AttachNullFile(out, "rigidsum.out");
  AttachNullFile(dbg, "rigidsum.dbg");
  AttachNullFile(con, "standard output");
  AttachNullFile(err, "standard error");
  RunStreams io{&out, &dbg, &con, &err};
  auto results = std::make_unique<RunResults>();
  const long before = allocations;
  for (auto _ : state) {
    std::rewind(file);
    RunComputation(file, "input.inp", io, *results);
  }
  std::fclose(file);
  state.counters["allocs_per_run"] = double(allocations - before) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * ncomp);
}
BENCHMARK(BM_RunAllocations)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rigidsum::bench
