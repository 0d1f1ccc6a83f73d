// The line layouts and the value reader: the free double field, a whole free
// record and a labelled record (records per second), and the free-format
// reader on the two kinds of data line (lines per second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "bench_support.h"
#include "input/free_format.h"
#include "input/input_file.h"
#include "report/line_format.h"

namespace rigidsum::bench {
namespace {

// Values of the sizes a report holds: weights, inches, slug*ft^2, the 0.1
// and 1e17 switches of the free field, a negative and a tiny one.
const double FIELD_VALUES[] = {1.0,     0.1,        123.456789,  20.0 / 3.0, 1.0e17,
                               -42.125, 3.3e-5,     6.02214e23,  0.0,        2500.0 / 4632.0,
                               9.75,    -0.0123456, 1234567.875, 1.0 / 7.0,  -1.0e-300,
                               77.5};
constexpr int FIELD_COUNT = sizeof FIELD_VALUES / sizeof FIELD_VALUES[0];

void BM_FreeDoubleField(benchmark::State& state) {
  char field[FREE_DOUBLE_WIDTH];
  for (auto _ : state) {
    for (double v : FIELD_VALUES) {
      FormatFreeDouble(v, field);
      benchmark::DoNotOptimize(field);
    }
  }
  state.SetItemsProcessed(state.iterations() * FIELD_COUNT);
}
BENCHMARK(BM_FreeDoubleField);

// The placement's "Component N  weight=" record: two texts, an integer, a double.
void BM_FreeRecord(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    Line line = FreeLine("Component ", std::int32_t(i + 1), "  weight=", FIELD_VALUES[i]);
    benchmark::DoNotOptimize(line.text);
    benchmark::DoNotOptimize(line.length);
    i = (i + 1) % FIELD_COUNT;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreeRecord);

// A label and three values, the commonest record of the report and the trace.
void BM_LabelledRecord(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    Line line = LabelledLine("IxxCO,IyyCO,IzzCO=",
                             {FIELD_VALUES[i], FIELD_VALUES[(i + 5) % FIELD_COUNT],
                              FIELD_VALUES[(i + 9) % FIELD_COUNT]});
    benchmark::DoNotOptimize(line.text);
    benchmark::DoNotOptimize(line.length);
    i = (i + 1) % FIELD_COUNT;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LabelledRecord);

// The same record built and written through the buffered writer to /dev/null.
void BM_WriteLabelledRecord(benchmark::State& state) {
  static OutFile file;
  AttachNullFile(file, "/dev/null");
  int i = 0;
  for (auto _ : state) {
    WriteLabelled(file, "IxxCO,IyyCO,IzzCO=",
                  {FIELD_VALUES[i], FIELD_VALUES[(i + 5) % FIELD_COUNT],
                   FIELD_VALUES[(i + 9) % FIELD_COUNT]});
    i = (i + 1) % FIELD_COUNT;
  }
  FlushOutFile(file);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLabelledRecord);

// Data lines as the read pass sees them: 80 columns, blank-padded.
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

void BM_ReadDataLine(benchmark::State& state) {
  const DataLine& d = DATA_LINES[state.range(0)];
  char text[LINE_WIDTH];
  std::memset(text, ' ', LINE_WIDTH);
  std::memcpy(text, d.text, std::strlen(d.text));
  Component cp;
  int item = 0;
  const std::string_view line(text, LINE_WIDTH);
  auto read = [&] { return d.code_line ? ReadCodeLine(line, cp, item) : ReadPointLine(line, cp, item); };
  if (read() != FREE_OK) state.SkipWithError("the line does not read");
  for (auto _ : state) {
    int status = read();
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(cp);
  }
  state.SetLabel(d.label);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadDataLine)->DenseRange(0, sizeof DATA_LINES / sizeof DATA_LINES[0] - 1);

}  // namespace
}  // namespace rigidsum::bench
