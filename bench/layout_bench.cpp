// The line layouts and the value reader through the public API. The layouts:
// records laid out by TraceText, the in-memory trace (records per second),
// and whole reports by ReportText. The reader: ParseText on one record whose
// code line or point line is of a given kind (lines per second), and on a
// whole input file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_support.h"
#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"

namespace rigidsum::bench {
namespace {

// Values of the sizes a report holds: weights, inches, slug*ft^2, the 0.1
// and 1e17 switches of the free field, a negative and a tiny one.
const double FIELD_VALUES[] = {1.0,     0.1,        123.456789,  20.0 / 3.0, 1.0e17,
                               -42.125, 3.3e-5,     6.02214e23,  0.0,        2500.0 / 4632.0,
                               9.75,    -0.0123456, 1234567.875, 1.0 / 7.0,  -1.0e-300,
                               77.5};
constexpr int FIELD_COUNT = sizeof FIELD_VALUES / sizeof FIELD_VALUES[0];

// Each benchmark lays out its records in one TraceText, emptied (its
// capacity kept) after every pass over the values.

// A free record of one double: the free double field and a line end.
void BM_TraceFreeDouble(benchmark::State& state) {
  TraceText trace;
  for (auto _ : state) {
    trace.text.clear();
    for (double v : FIELD_VALUES) TraceFree(&trace, v);
    benchmark::DoNotOptimize(trace.text.data());
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_TraceFreeDouble);

// The placement's "Component N  weight=" record: two texts, an integer, a double.
void BM_TraceFreeRecord(benchmark::State& state) {
  TraceText trace;
  for (auto _ : state) {
    trace.text.clear();
    for (int i = 0; i < FIELD_COUNT; ++i) TraceFree(&trace, "Component ", std::int32_t(i + 1), "  weight=", FIELD_VALUES[i]);
    benchmark::DoNotOptimize(trace.text.data());
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_TraceFreeRecord);

// A label and three values, the commonest record of the report and the trace.
void BM_TraceLabelledRecord(benchmark::State& state) {
  TraceText trace;
  for (auto _ : state) {
    trace.text.clear();
    for (int i = 0; i < FIELD_COUNT; ++i)
      TraceLabelled(&trace, "IxxCO,IyyCO,IzzCO=",
                    {FIELD_VALUES[i], FIELD_VALUES[(i + 5) % FIELD_COUNT], FIELD_VALUES[(i + 9) % FIELD_COUNT]});
    benchmark::DoNotOptimize(trace.text.data());
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_TraceLabelledRecord);

// A row of the inertia matrix: three 15-column fields.
void BM_TraceMatrixRow(benchmark::State& state) {
  TraceText trace;
  for (auto _ : state) {
    trace.text.clear();
    for (int i = 0; i < FIELD_COUNT; ++i)
      trace.MatrixRow(FIELD_VALUES[i], FIELD_VALUES[(i + 5) % FIELD_COUNT], FIELD_VALUES[(i + 9) % FIELD_COUNT]);
    benchmark::DoNotOptimize(trace.text.data());
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_TraceMatrixRow);

// The whole report of a computation, in records per second.
void BM_ReportText(benchmark::State& state) {
  const long ncomp = state.range(0);
  ReadOptions keep;
  keep.keep_lines = true;
  const Reading reading = ParseText(MakeInput(ncomp), keep);
  const Results results = Compute(reading.components);
  std::size_t records = 0;
  for (auto _ : state) {
    std::string report = ReportText(reading, results);
    records = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
    benchmark::DoNotOptimize(report.data());
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(records));
}
BENCHMARK(BM_ReportText)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// Data lines of the kinds an input holds, each read as a record of its own
// with a name line and a plain line of the other kind.
struct DataLine {
  const char* label;
  bool code_line;
  const char* text;
};
const DataLine DATA_LINES[] = {
    {"code line", true, "3 0.1 5 4 3 2.5 0"},
    {"point line", false, "30 0 0 50 0 0 0 0 0"},
    {"point line, decimals", false, "127.25 -3.5 14.125 131.75 -3.5 14.125 127.25 10.5 14.125"},
    {"point line, exponents and commas", false, "1.5E2, -2.5d-1, 3e0, 1.75D2, 0, 0, 2*0, 1.0e-3"},
};

// The lines are not kept: what is measured is reading them and their values.
ReadOptions NoEcho() { return ReadOptions{}; }

void BM_ParseRecord(benchmark::State& state) {
  const DataLine& d = DATA_LINES[state.range(0)];
  const std::string record = d.code_line ? std::string("Nose cone\n") + d.text + "\n30 0 0 50 0 0 0 0 0\n"
                                         : std::string("Nose cone\n3 0.1 5 4 3 2.5 0\n") + d.text + "\n";
  const ReadOptions options = NoEcho();
  bool read = true;
  for (auto _ : state) {
    Reading reading = ParseText(record, options);
    read = read && reading.count == 1 && reading.stop.reason == StopReason::None;
    benchmark::DoNotOptimize(reading.components.data());
  }
  if (!read) state.SkipWithError("the record does not read");
  state.SetLabel(d.label);
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ParseRecord)->DenseRange(0, sizeof DATA_LINES / sizeof DATA_LINES[0] - 1);

// A whole input file, lines per second; arg 1 keeps the lines as well
// (ReadOptions::keep_lines, which ReportText needs).
void BM_ParseText(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::string input = MakeInput(ncomp);
  ReadOptions options = NoEcho();
  options.keep_lines = state.range(1) != 0;
  bool read = true;
  for (auto _ : state) {
    Reading reading = ParseText(input, options);
    read = read && reading.count == ncomp;
    benchmark::DoNotOptimize(reading.components.data());
  }
  if (!read) state.SkipWithError("the input does not read");
  state.SetLabel(options.keep_lines ? "lines kept" : "lines not kept");
  state.SetItemsProcessed(state.iterations() * 3 * ncomp);
}
BENCHMARK(BM_ParseText)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rigidsum::bench
