// Buffered output for the report, the trace and the console. A failed write
// is remembered (the first errno) rather than acted on, so that the run can
// finish its phase and the driver can end with one clear message.
#pragma once

#include <cstddef>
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
  int error = 0;                 // errno of the first failed write, 0 if none
  FieldMemo* memo = nullptr;     // 13-column fields to reuse, shared by the writers of a run
  std::size_t used = 0;
  // Large enough that the report and the trace of a full table go out in a
  // few writes: on a journalled file system each write also updates the
  // file's times, which costs more than the copying.
  char buffer[1 << 16];
};

// Creates or replaces `name` for writing. Returns 0, or the errno of the failure.
int CreateOutFile(OutFile& file, const char* name);

// Points `file` at an open descriptor (standard output or error).
void AttachOutFile(OutFile& file, const char* name, int fd, bool crlf, bool flush_each_record);

// Points `file` at a string in memory (for tests, benchmarks and fuzzing).
void AttachMemory(OutFile& file, const char* name, std::string* memory, bool crlf);

// Writes one record and its line end.
void WriteRecord(OutFile& file, const Line& line);

// Writes `text` as it is, as one record (no leading blank): the lines of
// the error stream.
void WriteText(OutFile& file, std::string_view text);

// Writes out what is buffered. Returns true when every write so far succeeded.
bool FlushOutFile(OutFile& file);

// Closes a file that CreateOutFile opened; anything still buffered is
// dropped (callers flush first and check). Nothing for other files.
void CloseOutFile(OutFile& file);

// A record is written in place: BeginRecord returns where it goes, with room
// for `size` characters (at most LINE_CAPACITY) and the line end, and
// EndRecord takes the record that ends at `end`. In memory the buffer holds
// only the record being written (`used` stays 0).
inline char* BeginRecord(OutFile& file, std::size_t size) {
  if (file.used + size + 2 > sizeof file.buffer) FlushOutFile(file);
  return file.buffer + file.used;
}

// EndRecord for a file in memory, a console or a file that failed.
void EndRecordElsewhere(OutFile& file, char* end);

inline void EndRecord(OutFile& file, char* end) {
  if (file.crlf) *end++ = '\r';
  *end++ = '\n';
  if (file.error != 0 || file.memory != nullptr || file.flush_each_record) {
    EndRecordElsewhere(file, end);
    return;
  }
  file.used = static_cast<std::size_t>(end - file.buffer);  // the common case: it stays buffered
}

// Free-format and labelled records in one call, formatted in place. A record
// that might not fit a Line goes through one, to be cut as a Line cuts (no
// record of the program is that long).
template <typename... Items>
void WriteFree(OutFile& file, const Items&... items) {
  const std::size_t size = (std::size_t{1} + ... + FreeItemSize(items));
  if (size > LINE_CAPACITY) {
    WriteRecord(file, FreeLine(items...));
    return;
  }
  FreeRecord record{BeginRecord(file, size)};
  *record.end++ = ' ';
  (PutItem(record, items), ...);
  EndRecord(file, record.end);
}

inline void WriteLabelled(OutFile& file, std::string_view label, const double* values, std::size_t count) {
  const std::size_t size = LabelledSize(label, count);
  if (size > LINE_CAPACITY) {
    WriteRecord(file, LabelledLine(label, values, count));
    return;
  }
  EndRecord(file, PutLabelled(BeginRecord(file, size), label, values, count, file.memo));
}

inline void WriteLabelled(OutFile& file, std::string_view label, std::initializer_list<double> values) {
  WriteLabelled(file, label, values.begin(), values.size());
}

}  // namespace rigidsum
