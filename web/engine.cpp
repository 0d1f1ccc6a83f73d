// The engine of the web page: the library and rigidsum-view's drawing,
// compiled to WebAssembly, run on an input file's text that the page hands
// over. One run gives what the page shows and offers: rigidsum.out and
// rigidsum.dbg as the console program writes them (ReportText, TraceText),
// the three-view drawing and the exports of rigidsum-view (SvgSheet,
// JsonExport, CsvExport), and a summary for the page, as JSON, of the
// warnings in the console's words and order and of the results with the
// report's digits. The page only places these texts; it computes nothing.
//
//   int status = rigidsum_web_run(name, text, size);  // 0: computed, 2: refused
//   const char* p = rigidsum_web_part(RIGIDSUM_WEB_REPORT);
//   size_t n = rigidsum_web_part_size(RIGIDSUM_WEB_REPORT);
#include <emscripten.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "computed_structure.h"
#include "export.h"
#include "rigidsum/rigidsum.h"
#include "svg_sheet.h"
#include "text_out.h"

namespace {

using rigidsum_view::AppendJsonString;
using rigidsum_view::CleanText;

enum Part { SUMMARY = 0, REPORT = 1, TRACE = 2, DRAWING = 3, JSON = 4, CSV = 5, PART_COUNT = 6 };

std::string parts[PART_COUNT];

// The console program's prefixes.
constexpr std::string_view WARNING_PREFIX = "rigidsum: warning: ";
constexpr std::string_view FAILURE_PREFIX = "rigidsum: ";

// A value with the report's six significant digits, as plain as they go
// ("2035.56", "0.147379", "1.2e+07"), and with all seventeen; a value that
// is not a finite number in the report's words.
void AppendValue(std::string& out, double value) {
  out += "{\"text\": \"";
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
  } else {
    rigidsum_view::AppendShort(out, value, 6);
  }
  out += "\", \"exact\": \"";
  if (std::isfinite(value)) rigidsum_view::AppendExact(out, value);
  out += "\"}";
}

void AppendValues(std::string& out, std::initializer_list<double> values) {
  out += '[';
  bool first = true;
  for (double v : values) {
    if (!first) out += ", ";
    AppendValue(out, v);
    first = false;
  }
  out += ']';
}

void AppendStrings(std::string& out, const std::vector<std::string>& lines) {
  out += '[';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, CleanText(lines[i]));
  }
  out += ']';
}

void AppendStructure(std::string& out, const rigidsum::StructureResult& s) {
  const rigidsum::Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  out += "{\"weight\": ";
  AppendValue(out, s.weight);
  out += ", \"cg\": ";
  AppendValues(out, {s.cg.x, s.cg.y, s.cg.z});
  out += ", \"inertia_origin\": ";
  AppendValues(out, {I0.xx, I0.yy, I0.zz});
  out += ", \"inertia_cg\": ";
  AppendValues(out, {I.xx, I.yy, I.zz});
  out += ", \"products_cg\": ";
  AppendValues(out, {I.xy, I.xz, I.yz});
  out += ", \"principal\": ";
  if (s.principal.status == rigidsum::SolverStatus::IterationLimit) {  // the report has none either
    out += "null";
  } else {
    const double moments[3] = {s.principal.moments.x, s.principal.moments.y, s.principal.moments.z};
    out += '[';
    for (int k = 0; k < 3; ++k) {
      const rigidsum::Vec3 axis = rigidsum::Column(s.principal.axes, k);
      out += k == 0 ? "{\"moment\": " : ", {\"moment\": ";
      AppendValue(out, moments[k]);
      out += ", \"axis\": ";
      AppendValues(out, {axis.x, axis.y, axis.z});
      out += '}';
    }
    out += ']';
  }
  out += '}';
}

void AppendComponent(std::string& out, long number, const rigidsum::Component& in,
                     const rigidsum::ComponentResult& r, bool warned) {
  out += "{\"number\": " + std::to_string(number) + ", \"name\": ";
  AppendJsonString(out, CleanText(in.name));
  out += ", \"code\": " + std::to_string(in.code) + ", \"shape\": ";
  AppendJsonString(out, rigidsum::ShapeName(in.code));
  out += ", \"weight\": ";
  AppendValue(out, r.weight);
  out += ", \"cg\": ";
  AppendValues(out, {r.cg.x, r.cg.y, r.cg.z});
  out += ", \"inertia\": ";
  AppendValues(out, {r.inertia.xx, r.inertia.yy, r.inertia.zz});
  out += warned ? ", \"warned\": true}" : ", \"warned\": false}";
}

// The warnings the console program writes for this run, in its order:
// what the reading left out, each component's, then the structure's.
std::vector<std::string> ConsoleWarnings(const rigidsum_view::ComputedStructure& model) {
  std::vector<std::string> lines;
  auto add = [&lines](const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) lines.push_back(std::string(WARNING_PREFIX) + w);
  };
  if (!model.from_model) add(rigidsum::ReadingWarnings(model.input_name, model.reading));
  for (std::size_t i = 0; i < model.results.components.size(); ++i)
    add(rigidsum::ComponentWarnings(static_cast<long>(i) + 1, model.reading.components[i],
                                    model.results.components[i]));
  add(rigidsum::StructureWarnings(model.results, model.input_name));
  return lines;
}

// A model file, as the console program knows one: by its name, or by a
// "[[component]]" or "[units]" line near its start.
bool IsModel(std::string_view name, std::string_view text) {
  constexpr std::string_view SUFFIX = ".toml";
  const bool named = name.size() >= SUFFIX.size() && name.substr(name.size() - SUFFIX.size()) == SUFFIX;
  return named || rigidsum::LooksLikeModel(text.substr(0, 4096));
}

// Reads the model `text` into `model` as the console program runs one: its
// own components, and the report's copy of the input the model's input
// file. False, with the console's message, for a model it refuses.
bool ReadModelText(std::string_view name, std::string_view text, rigidsum_view::ComputedStructure& model,
                   std::string& failure) {
  rigidsum::Model read;
  const rigidsum::ModelError error = rigidsum::ParseModel(text, read);
  if (error.kind != rigidsum::ModelErrorKind::None) {
    failure.clear();  // one line a fault
    for (const std::string& line : rigidsum::ModelErrorLines(name, error))
      failure += (failure.empty() ? "" : "\n") + line;
    return false;
  }
  const rigidsum::InputConversion conversion = rigidsum::InputText(read.components);
  if (conversion.problem != rigidsum::NameProblem::None) {
    failure = rigidsum::NameProblemText(conversion, read.components);
    return false;
  }
  rigidsum::ReadOptions lines;
  lines.keep_lines = true;
  model.reading = rigidsum::ParseText(conversion.text, lines);
  model.reading.count = static_cast<long>(read.components.size());
  model.reading.components = std::move(read.components);
  model.from_model = true;
  model.model_units = read.units;
  return true;
}

// A run refused before anything was computed: the summary says why.
int Refused(std::string& summary, const std::string& failure, const std::vector<std::string>& warnings) {
  summary += ", \"failure\": \"";
  std::size_t start = 0;  // each line of the failure with its prefix, joined by "\n"
  while (true) {
    const std::size_t end = failure.find('\n', start);
    std::string line;
    AppendJsonString(line, CleanText(std::string(FAILURE_PREFIX) + failure.substr(start, end - start)));
    summary.append(line, 1, line.size() - 2);
    if (end == std::string::npos) break;
    summary += "\\n";
    start = end + 1;
  }
  summary += '"';
  summary += ", \"warnings\": ";
  AppendStrings(summary, warnings);
  summary += "}";
  return 2;
}

int Run(std::string_view name, std::string_view text) {
  for (std::string& part : parts) part.clear();
  auto model = std::make_unique<rigidsum_view::ComputedStructure>();
  model->input_name = name;
  std::string& summary = parts[SUMMARY];
  summary = "{\"input\": ";
  AppendJsonString(summary, CleanText(name));
  if (IsModel(name, text)) {
    std::string failure;
    if (!ReadModelText(name, text, *model, failure)) {
      summary += ", \"count\": 0";
      return Refused(summary, failure, {});
    }
  } else {
    rigidsum::ReadOptions read;
    read.keep_lines = true;  // the report's copy of the input
    read.keep_at_most = rigidsum::RIGIDSUM_TABLE_SIZE;
    model->reading = rigidsum::ParseText(text, read);
  }
  const rigidsum::Reading& reading = model->reading;
  summary += ", \"count\": " + std::to_string(reading.count);
  if (reading.count > rigidsum::RIGIDSUM_TABLE_SIZE) {  // refused, as the console program refuses it
    std::vector<std::string> warnings;
    if (!model->from_model)
      for (const std::string& w : rigidsum::ReadingWarnings(name, reading))
        warnings.push_back(std::string(WARNING_PREFIX) + w);
    return Refused(summary, rigidsum::TooManyComponentsText(name, reading.count), warnings);
  }

  rigidsum::TraceText trace;
  rigidsum::ComputeOptions compute;
  compute.trace = &trace;
  model->results = rigidsum::Compute(reading.components, compute);
  const rigidsum::Results& results = model->results;
  parts[REPORT] = rigidsum::ReportText(reading, results);
  parts[TRACE] = std::move(trace.text);
  parts[DRAWING] = rigidsum_view::SvgSheet(*model);
  // The JSON and the CSV in rigidsum-view's default units: SI for a model
  // in metric units.
  if (rigidsum_view::MetricModel(*model)) {
    const rigidsum_view::ComputedStructure si = rigidsum_view::InSiUnits(*model);
    parts[JSON] = rigidsum_view::JsonExport(si);
    parts[CSV] = rigidsum_view::CsvExport(si);
  } else {
    parts[JSON] = rigidsum_view::JsonExport(*model);
    parts[CSV] = rigidsum_view::CsvExport(*model);
  }

  summary += ", \"failure\": null, \"warnings\": ";
  AppendStrings(summary, ConsoleWarnings(*model));
  const rigidsum::PrincipalAxes& principal = results.structure.principal;
  summary += ", \"solver_note\": ";
  AppendJsonString(summary, principal.status == rigidsum::SolverStatus::IterationLimit
                                ? "No principal axes: " + rigidsum::SolverStoppedText(principal.unconverged)
                                : std::string());
  summary += ", \"note\": ";
  AppendJsonString(summary, rigidsum::FloatingPointNote(results.fp_exceptions));
  summary += ", \"structure\": ";
  AppendStructure(summary, results.structure);
  summary += ", \"components\": [";
  for (std::size_t i = 0; i < results.components.size(); ++i) {
    if (i > 0) summary += ", ";
    const bool warned = !rigidsum_view::ComponentWarningsOf(*model, static_cast<int>(i) + 1).empty();
    AppendComponent(summary, static_cast<long>(i) + 1, reading.components[i], results.components[i], warned);
  }
  summary += "]}";
  return 0;
}

}  // namespace

extern "C" {

// Runs the input file or model file `name` whose text is text[0..size-1].
// Returns 0 when it was computed, 2 when it was refused (a model with a
// fault, or more components than rigidsum's table holds: the summary's
// "failure" says so).
EMSCRIPTEN_KEEPALIVE int rigidsum_web_run(const char* name, const char* text, std::size_t size) {
  return Run(name, std::string_view(text, size));
}

// The bytes of one part of the last run: 0 the summary (JSON), 1
// rigidsum.out, 2 rigidsum.dbg, 3 the drawing (SVG), 4 the JSON export, 5
// the CSV export; empty for a run that was refused.
EMSCRIPTEN_KEEPALIVE const char* rigidsum_web_part(int part) {
  return part >= 0 && part < PART_COUNT ? parts[part].data() : "";
}
EMSCRIPTEN_KEEPALIVE std::size_t rigidsum_web_part_size(int part) {
  return part >= 0 && part < PART_COUNT ? parts[part].size() : 0;
}

// Only the reading and the computation, for measuring them.
EMSCRIPTEN_KEEPALIVE double rigidsum_web_compute_only(const char* text, std::size_t size) {
  const rigidsum::Reading reading = rigidsum::ParseText(std::string_view(text, size));
  return rigidsum::Compute(reading.components).structure.weight;
}

}  // extern "C"
