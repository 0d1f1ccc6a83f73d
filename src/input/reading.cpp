// Reading an input file into components: see rigidsum/reading.h. One scan
// pass both checks the records and keeps the components.
#include "rigidsum/reading.h"

#include <cstring>
#include <memory>

#include "input/input_file.h"
#include "input/line_reader.h"
#include "input/open_file.h"

namespace rigidsum {
namespace {

// Keeps the echoed lines and passes them on.
struct EchoKeeper final : LineSink {
  Reading& reading;
  const ReadOptions& options;
  EchoKeeper(Reading& r, const ReadOptions& o) : reading(r), options(o) {}
  void Line(std::string_view text) override {
    if (options.keep_echo) reading.echo.append(text).push_back('\n');
    if (options.echo != nullptr) options.echo->Line(text);
  }
};

void Scan(LineReader& reader, Reading& reading, const ReadOptions& options) {
  reading = Reading{};
  EchoKeeper echo(reading, options);
  const bool echoing = options.keep_echo || options.echo != nullptr;
  reading.count = ReadAndScanInputData(reader, echoing ? &echo : nullptr, &reading.components,
                                       options.keep_at_most, reading.stop, reading.lines,
                                       &reading.surplus);
}

}  // namespace

int ReadFile(const std::string& path, Reading& reading, const ReadOptions& options) {
  int error = 0;
  std::FILE* f = OpenInputFile(path, error);
  if (f == nullptr) {
    reading = Reading{};
    return error;
  }
  auto reader = std::make_unique<LineReader>();
  reader->file = f;
  Scan(*reader, reading, options);
  std::fclose(f);
  return 0;
}

Reading ParseText(std::string_view text, const ReadOptions& options) {
  Reading reading;
  auto reader = std::make_unique<LineReader>();
  AttachText(*reader, text);
  Scan(*reader, reading, options);
  return reading;
}

std::string FileErrorText(int error) {
  if (error == NOT_A_REGULAR_FILE) return "not a regular file";
  return std::strerror(error);
}

}  // namespace rigidsum
