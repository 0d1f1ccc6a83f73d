// Reading a model file: ParseModel on the model of a million generated
// components (every shape code, as MakeInput makes them), written by
// ModelText, so that every number reads back to the same double. The
// target is at most 2 us a component (items_per_second at least 500k).
//   BM_ParseModel/1000000: the model's text in memory, parsed, checked and
//     converted into Components;
//   BM_ReadModelFile/1000000: the same from a file, the reading included.
// Freeing the components read is not timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "rigidsum/rigidsum.h"

namespace rigidsum::bench {
namespace {

std::string ModelOf(long ncomp) {
  const Reading reading = ParseText(MakeInput(ncomp));
  std::string text;
  ModelText(reading.components, text);
  return text;
}

void BM_ParseModel(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::string text = ModelOf(ncomp);
  bool good = true;
  for (auto _ : state) {
    auto model = std::make_unique<Model>();
    good = good && ParseModel(text, *model).kind == ModelErrorKind::None &&
           static_cast<long>(model->components.size()) == ncomp;
    benchmark::DoNotOptimize(model->components.data());
    state.PauseTiming();  // freeing the components is no part of the reading
    model.reset();
    state.ResumeTiming();
  }
  if (!good) state.SkipWithError("the model did not read");
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
  state.counters["us_per_component"] =
      benchmark::Counter(static_cast<double>(ncomp) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseModel)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadModelFile(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "rigidsum_model_bench.toml";
  {
    const std::string text = ModelOf(ncomp);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  bool good = true;
  for (auto _ : state) {
    auto model = std::make_unique<Model>();
    ModelError error;
    good = good && !ReadModelFile(path.string(), *model, error) && error.kind == ModelErrorKind::None;
    benchmark::DoNotOptimize(model->components.data());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  if (!good) state.SkipWithError("the model did not read");
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["us_per_component"] =
      benchmark::Counter(static_cast<double>(ncomp) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadModelFile)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rigidsum::bench
