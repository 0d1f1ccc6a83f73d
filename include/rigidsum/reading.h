// Reading a component input file: three lines a component (its name; the
// shape code and rho, a to e; the nine coordinates of P1, P2 and P3), only
// the first 80 columns of a line seen, values in free format; a UTF-8
// byte-order mark at the very start is skipped. Reading stops at the first
// record that is incomplete or holds a value that cannot be read; the
// components before it are kept, and the Reading says where and why it
// stopped. docs/input.md describes the format.
//
//   rigidsum::Reading reading;
//   if (std::error_code e = rigidsum::ReadFile("plane.inp", reading)) { /* e.message() */ }
//   for (const std::string& w : rigidsum::ReadingWarnings("plane.inp", reading)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rigidsum/component.h"
#include "rigidsum/config.h"

namespace rigidsum {

// Receives each line the reading takes, as the report copies it: its first
// 80 characters without trailing blanks.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Line(std::string_view text) = 0;
};

// Why reading stopped before the end of the file.
enum class StopReason : std::uint32_t {
  None = 0,             // it did not: the file ended after a complete component (or was empty)
  NotANumber = 1,       // item `item` of line `line` is not a value (`text`; empty for a null value)
  CodeNotWhole = 2,     // the shape code, item 1, is a number but not a whole one of 32 bits
  TooFewValues = 3,     // line `line` holds `values` values, fewer than the `needed`
  EndsInComponent = 4,  // the file ends inside a component; `line` is the first missing line
  ReadError = 5,        // reading line `line` failed (`error`)
};

struct ReadStop {
  StopReason reason = StopReason::None;
  long line = 0;        // 1-based line number in the file
  int item = 0;         // 1-based position of the item on the line
  std::string text;     // that item's text as it stands on the line
  int values = 0;       // TooFewValues: values the line holds
  int needed = 0;       // values the line needs: 7 on a code line, 9 on a point line
  bool past_column_80 = false;  // the line has text past column 80, which is not read
  bool blank_tail = false;  // the record that stopped the reading and every line after
                            // it hold nothing but blanks and tabs: a file ending in blank lines
  std::error_code error;    // ReadError: why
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

// A value that a code line or a point line needs, standing in column 80
// and running on past it without a break (column 81 is no blank, tab,
// comma or slash): only its part within the 80 columns is read.
struct CutValue {
  long line = 0;        // 1-based line number
  int item = 0;         // 1-based position of the value on the line
  std::string read;     // the item as read, up to column 80 ("36")
  std::string written;  // the item as the line holds it ("36.25"; its first 24 bytes past column 80)
};

struct Reading {
  std::vector<Component> components;  // the complete components as read, in file order
  long count = 0;       // complete components found (more than kept past keep_at_most)
  long line_count = 0;  // lines read: the lines the report copies
  ReadStop stop;
  std::vector<SurplusValue> surplus;  // lines the reading accepted that hold values to spare
  std::vector<CutValue> cut;          // values the reading accepted cut at column 80
  std::string lines;    // with ReadOptions::keep_lines, each line read as the report copies
                        // it, each followed by '\n'
};

struct ReadOptions {
  bool keep_lines = false;   // keep the lines as the report copies them in Reading::lines
  LineSink* echo = nullptr;  // receives each line read as the report copies it
  std::size_t keep_at_most = SIZE_MAX;  // components past this many are counted, not kept
};

// Reads the file at `path` into `reading`. Returns an error when the file
// cannot be opened (the system's reason; "Is a directory" for a directory),
// or is not a regular file (FileError::NotARegularFile: a FIFO, a device); a
// read that fails later stops the reading with StopReason::ReadError.
[[nodiscard]] RIGIDSUM_API std::error_code ReadFile(const std::string& path, Reading& reading, const ReadOptions& options = {});

// Reads an input file's text from memory.
RIGIDSUM_API Reading ParseText(std::string_view text, const ReadOptions& options = {});

// The library's own errors of a file, beside the system's.
enum class FileError {
  NotARegularFile = 1,  // the input is read twice, as a file: a FIFO or a device will not do
};
RIGIDSUM_API const std::error_category& FileErrorCategory();
inline std::error_code make_error_code(FileError e) { return {static_cast<int>(e), FileErrorCategory()}; }

// An input file read twice, as rigidsum reads it: ScanInput checks and
// counts its components, handing each line to the echo (the report's copy
// of the input); ReadInputAgain then reads that many components from the
// start, and refuses a file whose lines are no longer, byte for byte, those
// the scan read.
//   InputFile input;  OpenInput("plane.inp", input);
//   Reading r;  ScanInput(input, r, options);  ...  ReadInputAgain(input, r);
struct InputState;
struct RIGIDSUM_API InputFile {
  std::unique_ptr<InputState> state;
  InputFile();
  ~InputFile();
  InputFile(InputFile&&) noexcept;
  InputFile& operator=(InputFile&&) noexcept;
};

// Opens the regular file at `path` (without waiting at the open for the
// writer of a FIFO); errors as ReadFile's.
[[nodiscard]] RIGIDSUM_API std::error_code OpenInput(const std::string& path, InputFile& input);

// True when `input` is the same file (device and inode) as the file at `path`.
RIGIDSUM_API bool SameFile(const InputFile& input, const std::string& path);

// The first pass: sets `reading` as ReadFile does, but keeps no component
// (only the count, the lines, where it stopped and the surplus values). An
// InputFile that is not open (never opened, failed to open, moved from)
// reads as a read error on line 1 (EBADF).
RIGIDSUM_API void ScanInput(InputFile& input, Reading& reading, const ReadOptions& options = {});

// Where the second pass could not go on.
enum class RereadStatus : std::uint32_t {
  Same = 0,          // it read reading.count components, from the very lines the scan read
  LinesDiffer = 1,   // it read them, but the lines are not those the scan read
  EndsEarly = 2,     // the file ends before line `line`
  NotANumber = 3,    // line `line`, item `item` is missing or not a number of its kind
  ReadError = 4,     // reading line `line` failed (`error`)
  CannotRewind = 5,  // the file cannot be read again from its start (`error`)
};
struct Reread {
  RereadStatus status = RereadStatus::Same;
  long line = 0;
  int item = 0;
  std::error_code error;
};

// The second pass: reads reading.count components from the start of the
// file into reading.components. An InputFile that is not open: CannotRewind
// (EBADF).
[[nodiscard]] RIGIDSUM_API Reread ReadInputAgain(InputFile& input, Reading& reading);

}  // namespace rigidsum

namespace std {
template <>
struct is_error_code_enum<rigidsum::FileError> : true_type {};
}  // namespace std
