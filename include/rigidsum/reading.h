// Reading a component input file: three lines a component (its name; the
// shape code and rho, a to e; the nine coordinates of P1, P2 and P3), only
// the first 80 columns of a line seen, values in free format; a UTF-8
// byte-order mark at the very start is skipped. Reading stops
// at the first record that is incomplete or holds a value that cannot be
// read; the components before it are kept, and the Reading says where and
// why it stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rigidsum/component.h"

namespace rigidsum {

// Receives each line the reading takes, as the report copies it: its first
// 80 characters without trailing blanks.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Line(std::string_view text) = 0;
};

// Why reading stopped before the end of the file.
enum ReadStopReason {
  STOP_NONE = 0,               // it did not: the file ended after a complete component (or was empty)
  STOP_NOT_A_NUMBER = 1,       // item `item` of line `line` is not a value (`text`; empty for a null value)
  STOP_CODE_NOT_WHOLE = 2,     // the shape code, item 1, is a number but not a whole one of 32 bits
  STOP_TOO_FEW_VALUES = 3,     // line `line` holds `values` values, fewer than the `needed`
  STOP_ENDS_IN_COMPONENT = 4,  // the file ends inside a component; `line` is the first missing line
  STOP_READ_ERROR = 5,         // reading line `line` failed with errno `error`
};

struct ReadStop {
  ReadStopReason reason = STOP_NONE;
  long line = 0;        // 1-based line number in the file
  int item = 0;         // 1-based position of the item on the line
  std::string text;     // that item's text as it stands on the line
  int values = 0;       // STOP_TOO_FEW_VALUES: values the line holds
  int needed = 0;       // values the line needs: 7 on a code line, 9 on a point line
  bool past_column_80 = false;  // the line has text past column 80, which is not read
  bool blank_tail = false;  // the record that stopped the reading and every line after
                            // it hold nothing but blanks and tabs: a file ending in blank lines
  int error = 0;        // STOP_READ_ERROR: the errno
};

// A code line or a point line that holds more values than it needs, the
// first value past them being a number (text that is not a number, a
// remark, is not one): the surplus is ignored, which is what a decimal
// comma ("0,441" reads as 0 and 441) leads to.
struct SurplusValue {
  long line = 0;     // 1-based line number
  int item = 0;      // 1-based position of the first value past the needed ones
  std::string text;  // the item that holds it ("r*v" for a repeat count)
  int needed = 0;    // 7 on a code line, 9 on a point line
};

struct Reading {
  std::vector<Component> components;  // the complete components as read, in file order
  long count = 0;       // complete components found (more than kept past keep_at_most)
  long lines = 0;       // lines read: the lines the report copies
  ReadStop stop;
  std::vector<SurplusValue> surplus;  // lines the reading accepted that hold values to spare
  std::string echo;     // with keep_echo, each line read as the report copies it, then '\n'
};

struct ReadOptions {
  LineSink* echo = nullptr;  // receives each line read as the report copies it
  bool keep_echo = true;     // keeps those lines in Reading::echo as well (ReportText needs them)
  std::size_t keep_at_most = SIZE_MAX;  // components past this many are counted, not kept
};

// An error of ReadFile beyond the errno values: the path names something that
// is not a regular file (a directory, a FIFO, a device). The input is read
// twice by the console program, so only a regular file will do.
constexpr int NOT_A_REGULAR_FILE = -1;

// Reads the file at `path` into `reading`. Returns 0, or the errno of a file
// that cannot be opened, or NOT_A_REGULAR_FILE; a read that fails later
// stops the reading with STOP_READ_ERROR.
int ReadFile(const std::string& path, Reading& reading, const ReadOptions& options = {});

// Reads an input file's text from memory.
Reading ParseText(std::string_view text, const ReadOptions& options = {});

// The text of a ReadFile error: strerror's, or "not a regular file".
std::string FileErrorText(int error);

}  // namespace rigidsum
