// Buffered output: see out_file.h.
#include "report/out_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rigidsum {
namespace {

void WriteAll(OutFile& file, const char* data, std::size_t size) {
  while (size > 0 && file.error == 0) {
    ssize_t n = ::write(file.fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      file.error = errno;
      return;
    }
    if (n == 0) {
      file.error = EIO;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

int CreateOutFile(OutFile& file, const char* name) {
  file.name = name;
  file.memory = nullptr;
  file.crlf = true;
  file.flush_each_record = false;
  file.error = 0;
  file.used = 0;
  file.fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  file.owns_fd = file.fd >= 0;
  return file.fd < 0 ? errno : 0;
}

void CloseOutFile(OutFile& file) {
  if (!file.owns_fd) return;
  ::close(file.fd);
  file.fd = -1;
  file.owns_fd = false;
  file.used = 0;
}

void AttachOutFile(OutFile& file, const char* name, int fd, bool crlf, bool flush_each_record) {
  file.name = name;
  file.fd = fd;
  file.owns_fd = false;
  file.memory = nullptr;
  file.crlf = crlf;
  file.flush_each_record = flush_each_record;
  file.error = 0;
  file.used = 0;
}

void AttachMemory(OutFile& file, const char* name, std::string* memory, bool crlf) {
  file.name = name;
  file.fd = -1;
  file.owns_fd = false;
  file.memory = memory;
  file.crlf = crlf;
  file.flush_each_record = false;
  file.error = 0;
  file.used = 0;
}

void EndRecordElsewhere(OutFile& file, char* end) {
  if (file.error != 0) return;  // nothing more reaches a file that failed
  char* start = file.buffer + file.used;
  if (file.memory != nullptr) {
    // Appended at once: callers read the string without flushing.
    file.memory->append(start, static_cast<std::size_t>(end - start));
    return;
  }
  file.used = static_cast<std::size_t>(end - file.buffer);
  FlushOutFile(file);  // a console: each record reaches the screen at once
}

void WriteRecord(OutFile& file, const Line& line) {
  const std::size_t size = static_cast<std::size_t>(line.length);
  char* start = BeginRecord(file, size);
  std::memcpy(start, line.text, size);
  EndRecord(file, start + size);
}

void WriteText(OutFile& file, std::string_view text) {
  Line line;
  FreeText(line, text);
  WriteRecord(file, line);
}

bool FlushOutFile(OutFile& file) {
  if (file.used > 0 && file.error == 0) WriteAll(file, file.buffer, file.used);
  file.used = 0;
  return file.error == 0;
}

}  // namespace rigidsum
