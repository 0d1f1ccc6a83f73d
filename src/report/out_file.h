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
  std::string* memory = nullptr; // when set, records are appended here instead
  bool crlf = true;              // records end with CR LF (else LF)
  bool flush_each_record = false;// console: every record reaches the screen at once
  int error = 0;                 // errno of the first failed write, 0 if none
  std::size_t used = 0;
  char buffer[1 << 13];
};

// Creates or replaces `name` for writing. Returns 0, or the errno of the failure.
int CreateOutFile(OutFile& file, const char* name);

// Points `file` at an open descriptor (standard output or error).
void AttachOutFile(OutFile& file, const char* name, int fd, bool crlf, bool flush_each_record);

// Points `file` at a string in memory (for tests, benchmarks and fuzzing).
void AttachMemory(OutFile& file, const char* name, std::string* memory, bool crlf);

// Writes one record and its line end.
void WriteRecord(OutFile& file, const Line& line);

// Writes out what is buffered. Returns true when every write so far succeeded.
bool FlushOutFile(OutFile& file);

// Free-format and labelled records in one call.
template <typename... Items>
void WriteFree(OutFile& file, const Items&... items) {
  WriteRecord(file, FreeLine(items...));
}

inline void WriteLabelled(OutFile& file, std::string_view label, std::initializer_list<double> values) {
  WriteRecord(file, LabelledLine(label, values));
}

}  // namespace rigidsum
