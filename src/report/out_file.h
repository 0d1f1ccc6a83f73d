// Buffered output for the report, the trace and the console. A failed write
// is remembered (the first errno) rather than acted on, so that the run can
// finish its phase and the driver can end with one clear message.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/line_format.h"

namespace rigidsum {

struct OutFile {
  const char* name = "";         // how messages name it, e.g. "rigidsum.out"
  int fd = -1;                   // file descriptor, or -1 with `memory`
  bool owns_fd = false;          // CreateOutFile opened it: CloseOutFile closes it
  std::string* memory = nullptr; // when set, records are appended here instead
  bool crlf = true;              // records end with CR LF (else LF)
  bool flush_each_record = false;// console: every record reaches the screen at once
  // A record does not simply stay in the buffer: the file is in memory, a
  // console, failed, or the record is longer than the buffer.
  bool divert = false;
  int error = 0;                 // errno of the first failed write, 0 if none
  std::size_t used = 0;
  std::string long_record;       // room for a record longer than the buffer (none in the program)
  // Large enough that the report and the trace of a full table go out in a
  // few writes: on a journalled file system each write also updates the
  // file's times, which costs more than the copying.
  char buffer[1 << 16];
};

// Creates or empties `name` for writing, on a descriptor above 2. Returns 0,
// or the errno of the failure.
int CreateOutFile(OutFile& file, const char* name);

// Points `file` at `fd`, open for writing, which CloseOutFile will close.
void AdoptOutFile(OutFile& file, const char* name, int fd);

// Points `file` at an open descriptor (standard output or error).
void AttachOutFile(OutFile& file, const char* name, int fd, bool crlf, bool flush_each_record);

// Points `file` at a string in memory (for tests, benchmarks and fuzzing).
void AttachMemory(OutFile& file, const char* name, std::string* memory, bool crlf);

// Writes out what is buffered. Returns true when every write so far succeeded.
bool FlushOutFile(OutFile& file);

// Closes a file that CreateOutFile or AdoptOutFile opened; anything still
// buffered is dropped (callers flush first and check). Returns 0, or the
// errno of the close (a write the system had deferred may fail there).
// Nothing for other files.
int CloseOutFile(OutFile& file);

// Room for a record of `size` characters (at most `size`) and its line end:
// in the buffer, or in `long_record` for one longer than the buffer.
char* BeginLongRecord(OutFile& file, std::size_t size);
inline char* BeginRecord(OutFile& file, std::size_t size) {
  if (file.used + size + 2 > sizeof file.buffer) {
    FlushOutFile(file);
    if (size + 2 > sizeof file.buffer) return BeginLongRecord(file, size);
  }
  return file.buffer + file.used;
}

// EndRecord for a diverted record: a file in memory or a console takes it
// at once; a long record is written out; a failed file drops it.
void EndRecordElsewhere(OutFile& file, char* end);

// Takes the record that BeginRecord made room for, ending at `end`. In
// memory, and on a console, it goes on at once (`used` stays 0).
inline void EndRecord(OutFile& file, char* end) {
  if (file.crlf) *end++ = '\r';
  *end++ = '\n';
  if (file.divert) {
    EndRecordElsewhere(file, end);
    return;
  }
  file.used = static_cast<std::size_t>(end - file.buffer);  // the common case: it stays buffered
}

// The records, formatted in place (line_format.h has the layouts).
template <typename... Items>
void WriteFree(OutFile& file, const Items&... items) {
  EndRecord(file, PutFree(BeginRecord(file, FreeSize(items...)), items...));
}

inline void WriteLabelled(OutFile& file, std::string_view label, const double* values, std::size_t count) {
  EndRecord(file, PutLabelled(BeginRecord(file, LabelledSize(label, count)), label, values, count));
}

inline void WriteLabelled(OutFile& file, std::string_view label, std::initializer_list<double> values) {
  WriteLabelled(file, label, values.begin(), values.size());
}

void WriteEigenvalue(OutFile& file, int index, double value);
void WriteEigenvector(OutFile& file, int index, double x, double y, double z);
void WriteMatrixRow(OutFile& file, double a, double b, double c);

// Writes `text` as it is, as one record (no leading blank): the lines of
// the error stream.
void WriteText(OutFile& file, std::string_view text);

}  // namespace rigidsum
