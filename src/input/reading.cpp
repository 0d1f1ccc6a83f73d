// Reading an input file into components: see rigidsum/reading.h. One scan
// pass both checks the records and keeps the components.
#include "rigidsum/reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::FILE* OpenInputFile(const std::string& name, int& error) {
  error = 0;
  if (name.find('\0') != std::string::npos) {
    error = ENOENT;
    return nullptr;
  }
  // Non-blocking, so that a FIFO does not hold the caller up at the open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = NOT_A_REGULAR_FILE;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    error = errno;
    ::close(fd);
  }
  return f;
}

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
