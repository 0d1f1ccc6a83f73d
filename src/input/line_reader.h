// Reads text lines the way the input file and the console answers are read:
// a line ends with LF, CR LF or a lone CR, a last line without an ending
// still counts, and only the first 80 characters are kept (blank-padded).
// A UTF-8 byte-order mark at the start of a file is no part of its first
// line (the console's reader turns at_start off).
// Longer lines are read through to their end and the rest is dropped, so a
// line of any length costs no memory. A reader takes its lines from a file
// or from a text in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>


namespace rigidsum {

// The columns of a line that are read, names included.
constexpr int LINE_WIDTH = 80;

// A checksum of the lines read, each one whole (past column 80 too) and
// told from the next, whatever its line end: the second pass over an input
// compares its own with the scan's to find a file that changed in between.
struct LineChecksum {
  std::uint64_t hash = 0;
  std::uint64_t marked = 0;     // the hash where Mark last left it
  std::uint64_t word = 0;       // the line's bytes not yet mixed in, first byte lowest
  int held = 0;                 // how many bytes `word` holds
  std::uint64_t line_bytes = 0; // bytes of the line so far
};

void AddBytes(LineChecksum& sum, const char* bytes, std::size_t size);
void EndLine(LineChecksum& sum);

// Keeps the hash of the lines read so far (the scan marks each complete
// component's end).
inline void Mark(LineChecksum& sum) { sum.marked = sum.hash; }

struct LineReader {
  std::FILE* file = nullptr;
  bool skip_lf = false;     // the last line ended with CR: a following LF belongs to it
  long line_number = 0;     // lines read so far
  int length = 0;           // characters the last line kept, before its padding
  bool past_width = false;  // the last line has text (not blanks or tabs) past column 80
  // The text with which the last line runs on past column 80 without a
  // break: its bytes from column 81 up to the first blank, tab, comma or
  // slash or the line's end, the first RUN_ON_WIDTH of them; empty when
  // column 81 holds one of those or the line ends within 80 columns.
  static constexpr int RUN_ON_WIDTH = 24;
  char run_on[RUN_ON_WIDTH] = {};
  int run_on_length = 0;
  int error = 0;            // errno of a failed read; 0 when the reads met the end of the file

  // The file is read a block at a time, as much as its descriptor has ready
  // (read(2)): a whole block of a regular file, the answer typed on a
  // console, what a pipe holds. Nothing waits for more than the line needs.
  const char* next = nullptr;  // the unread part of `block`, up to `end`
  const char* end = nullptr;
  int failed_read = 0;         // errno of a failed read, not yet reported
  std::string_view memory = {};  // a text in memory, when `file` is null
  bool at_start = true;        // nothing read yet: a UTF-8 byte-order mark is skipped
  LineChecksum* checksum = nullptr;  // when set, every line returned is added to it
  char block[4096] = {};
};

// A reader of `text` in memory, read as a file holding those bytes. The
// text must outlive the reader.
void AttachText(LineReader& reader, std::string_view text);

// Reads the next line into text[0..79], blank-padded. Returns false when no
// line is left (end of file) or the read fails; a line that a failed read cuts
// short is not returned, and `error` then holds the reason.
bool ReadLine(LineReader& reader, char text[LINE_WIDTH]);

// Goes back to the start of the file or the text. Returns false when the
// file cannot be rewound (a pipe, for example).
bool RewindReader(LineReader& reader);

}  // namespace rigidsum
