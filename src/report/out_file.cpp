// Buffered output: see out_file.h.
#include "report/out_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "base/descriptors.h"

namespace rigidsum {
namespace {

// Keeps calling write until all bytes are out, since one call may take fewer than asked. An error
// is stored in the file rather than returned, and setting divert sends later records to
// EndRecordElsewhere, which drops them.
void WriteAll(OutFile& file, const char* data, std::size_t size) {
  while (size > 0 && file.error == 0) {
    ssize_t n = ::write(file.fd, data, size);
    if (n < 0) {
      // A signal that interrupts the call before any byte is written is no failure, so the same
      // bytes are tried again.
      if (errno == EINTR) continue;
      file.error = errno;
      file.divert = true;
      return;
    }
    // A zero return sets no errno and would loop forever, so it is recorded as EIO.
    if (n == 0) {
      file.error = EIO;
      file.divert = true;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void AdoptOutFile(OutFile& file, const char* name, int fd) {
  file.name = name;
  file.memory = nullptr;
  file.crlf = true;
  file.flush_each_record = false;
  file.error = 0;
  file.divert = false;
  file.used = 0;
  file.fd = fd;
  file.owns_fd = true;
}

int CreateOutFile(OutFile& file, const char* name) {
  const int fd = AboveStandardStreams(::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd < 0) return errno;
  AdoptOutFile(file, name, fd);
  return 0;
}

int CloseOutFile(OutFile& file) {
  if (!file.owns_fd) return 0;
  const int error = ::close(file.fd) == 0 ? 0 : errno;
  // The descriptor is forgotten even when close fails, so a second call returns 0 and cannot close
  // a reused number.
  file.fd = -1;
  file.owns_fd = false;
  file.used = 0;
  return error;
}

void AttachOutFile(OutFile& file, const char* name, int fd, bool crlf, bool flush_each_record) {
  file.name = name;
  file.fd = fd;
  file.owns_fd = false;
  file.memory = nullptr;
  file.crlf = crlf;
  file.flush_each_record = flush_each_record;
  file.divert = flush_each_record;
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
  file.divert = true;
  file.error = 0;
  file.used = 0;
}

char* BeginLongRecord(OutFile& file, std::size_t size) {
  // The two extra bytes hold CR LF. They also keep the string non-empty, which is how
  // EndRecordElsewhere recognises a long record. With an empty buffer of 65536 bytes, 65534
  // characters still fit there and 65535 come here.
  file.long_record.resize(size + 2);
  file.divert = true;
  return file.long_record.data();
}

void EndRecordElsewhere(OutFile& file, char* end) {
  const bool long_record = !file.long_record.empty();
  char* start = long_record ? file.long_record.data() : file.buffer + file.used;
  const std::size_t size = static_cast<std::size_t>(end - start);
  // BeginLongRecord forced divert on, so it is worked out afresh here; an ordinary file then
  // returns to plain buffering.
  if (long_record) file.divert = file.memory != nullptr || file.flush_each_record || file.error != 0;
  if (file.error == 0) {  // nothing more reaches a file that failed
    if (file.memory != nullptr) {
      // Appended at once: callers read the string without flushing.
      file.memory->append(start, size);
    } else if (long_record) {
      WriteAll(file, start, size);
    } else {
      file.used += size;
      FlushOutFile(file);  // a console: each record reaches the screen at once
    }
  }
  // Left filled, it would make the next short record look like a long one.
  file.long_record.clear();
}

void WriteEigenvalue(OutFile& file, int index, double value) {
  EndRecord(file, PutEigenvalue(BeginRecord(file, EIGENVALUE_SIZE), index, value));
}

void WriteEigenvector(OutFile& file, int index, double x, double y, double z) {
  EndRecord(file, PutEigenvector(BeginRecord(file, EIGENVECTOR_SIZE), index, x, y, z));
}

void WriteMatrixRow(OutFile& file, double a, double b, double c) {
  EndRecord(file, PutMatrixRow(BeginRecord(file, MATRIX_ROW_SIZE), a, b, c));
}

void WriteText(OutFile& file, std::string_view text) {
  char* start = BeginRecord(file, text.size());
  std::memcpy(start, text.data(), text.size());
  EndRecord(file, start + text.size());
}

// The buffer is emptied even after a failure, so unwritten bytes are discarded, not retried.
bool FlushOutFile(OutFile& file) {
  if (file.used > 0 && file.error == 0) WriteAll(file, file.buffer, file.used);
  file.used = 0;
  return file.error == 0;
}

}  // namespace rigidsum
