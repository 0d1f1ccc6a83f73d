// Reading an input file into components: see rigidsum/reading.h. ReadFile
// and ParseText make one scan that both checks the records and keeps the
// components; an InputFile is read twice, the scan keeping the count, a
// checksum of the lines it read and the values of the first components,
// the second pass the components: from the scan's values for the lines
// that are still, checksum for checksum, those the scan read.
#include "rigidsum/reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "input/input_file.h"
#include "input/line_reader.h"
#include "input/open_file.h"
#include "rigidsum/report.h"

namespace rigidsum {

// The scan keeps the values of this many components for the second pass
// (the table's size, the most the programs read again); the second pass
// converts those of any further ones from their lines.
constexpr std::size_t SCANNED_VALUES_KEPT = RIGIDSUM_TABLE_SIZE;

struct InputState {
  std::FILE* file = nullptr;
  LineReader reader;
  LineChecksum scanned;  // the scan's lines, marked at the end of its last component
  std::vector<ScannedValues> values;  // the scan's values of its first components
  ~InputState() {
    if (file != nullptr) std::fclose(file);
  }
};

namespace {

// Keeps the echoed lines and passes them on.
struct EchoKeeper final : LineSink {
  Reading& reading;
  const ReadOptions& options;
  EchoKeeper(Reading& r, const ReadOptions& o) : reading(r), options(o) {}
  void Line(std::string_view text) override {
    if (options.keep_lines) reading.lines.append(text).push_back('\n');
    if (options.echo != nullptr) options.echo->Line(text);
  }
};

void Scan(LineReader& reader, Reading& reading, const ReadOptions& options, bool keep,
          std::vector<ScannedValues>* values = nullptr) {
  reading = Reading{};
  EchoKeeper echo(reading, options);
  const bool echoing = options.keep_lines || options.echo != nullptr;
  reading.count = ReadAndScanInputData(reader, echoing ? &echo : nullptr, keep ? &reading.components : nullptr,
                                       options.keep_at_most, reading.stop, reading.line_count, &reading.surplus,
                                       values, &reading.cut);
}

class FileErrors final : public std::error_category {
 public:
  const char* name() const noexcept override { return "rigidsum file"; }
  std::string message(int condition) const override {
    return condition == static_cast<int>(FileError::NotARegularFile) ? "not a regular file" : "unknown error";
  }
};

}  // namespace

const std::error_category& FileErrorCategory() {
  static const FileErrors category;
  return category;
}

std::error_code ReadFile(const std::string& path, Reading& reading, const ReadOptions& options) {
  InputFile input;
  if (std::error_code error = OpenInput(path, input)) {
    reading = Reading{};
    return error;
  }
  Scan(input.state->reader, reading, options, /*keep=*/true);
  return {};
}

Reading ParseText(std::string_view text, const ReadOptions& options) {
  Reading reading;
  auto reader = std::make_unique<LineReader>();
  AttachText(*reader, text);
  Scan(*reader, reading, options, /*keep=*/true);
  return reading;
}

InputFile::InputFile() = default;
InputFile::~InputFile() = default;
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;

std::error_code OpenInput(const std::string& path, InputFile& input) {
  input.state.reset();
  std::error_code error;
  std::FILE* f = OpenInputFile(path, error);
  if (f == nullptr) return error;
  input.state = std::make_unique<InputState>();
  input.state->file = f;
  input.state->reader.file = f;
  return {};
}

bool SameFile(const InputFile& input, const std::string& path) {
  if (!input.state) return false;
  struct stat in, other;
  return ::fstat(fileno(input.state->file), &in) == 0 && ::stat(path.c_str(), &other) == 0 &&
         in.st_dev == other.st_dev && in.st_ino == other.st_ino;
}

namespace {

std::error_code NotOpen() { return std::error_code(EBADF, std::system_category()); }

}  // namespace

void ScanInput(InputFile& input, Reading& reading, const ReadOptions& options) {
  if (!input.state) {  // never opened, failed to open or moved from
    reading = Reading{};
    reading.stop.reason = StopReason::ReadError;
    reading.stop.line = 1;
    reading.stop.error = NotOpen();
    return;
  }
  InputState& s = *input.state;
  s.scanned = LineChecksum{};
  s.reader.checksum = &s.scanned;
  s.values.clear();
  s.values.reserve(SCANNED_VALUES_KEPT);  // once: the same memory for every scan of this input
  Scan(s.reader, reading, options, /*keep=*/false, &s.values);
  s.reader.checksum = nullptr;
}

Reread ReadInputAgain(InputFile& input, Reading& reading) {
  Reread result;
  if (!input.state) {
    result.status = RereadStatus::CannotRewind;
    result.error = NotOpen();
    return result;
  }
  InputState& s = *input.state;
  if (!RewindReader(s.reader)) {
    result.status = RereadStatus::CannotRewind;
    result.error = std::error_code(errno, std::system_category());
    return result;
  }
  LineChecksum read;  // both passes must read the same lines
  s.reader.checksum = &read;
  const bool complete = ReadComponentTable(s.reader, reading.count, reading.components, result, &s.values);
  s.reader.checksum = nullptr;
  if (complete && read.hash != s.scanned.marked) result.status = RereadStatus::LinesDiffer;
  return result;
}

}  // namespace rigidsum
