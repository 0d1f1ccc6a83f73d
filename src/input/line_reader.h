// Reads text lines the way the input file and the console answers are read:
// a line ends with LF, CR LF or a lone CR, a last line without an ending
// still counts, and only the first 80 characters are kept (blank-padded).
// Longer lines are read through to their end and the rest is dropped, so a
// line of any length costs no memory.
#pragma once

#include <cstdio>

#include "input/component.h"

namespace rigidsum {

constexpr int LINE_WIDTH = 80;

struct LineReader {
  std::FILE* file = nullptr;
  bool skip_lf = false;     // the last line ended with CR: a following LF belongs to it
  long line_number = 0;     // lines read so far
  int length = 0;           // characters the last line kept, before its padding
  int error = 0;            // errno of a failed read; 0 when the reads met the end of the file

  // A file that never waits for input (a regular file, a file in memory) may
  // be read ahead in whole blocks, which costs far less per character than
  // taking the characters one by one. The console must not be: a block read
  // would wait for more than the answer typed.
  bool whole_blocks = false;
  const char* next = nullptr;  // the unread part of `block`, up to `end`
  const char* end = nullptr;
  int failed_read = 0;         // errno of a failed block read, not yet reported
  char block[4096] = {};
};

// Reads the next line into text[0..79], blank-padded. Returns false when no
// line is left (end of file) or the read fails; a line that a failed read cuts
// short is not returned, and `error` then holds the reason.
bool ReadLine(LineReader& reader, char text[LINE_WIDTH]);

// Goes back to the start of the file. Returns false when the file cannot be
// rewound (a pipe, for example).
bool RewindReader(LineReader& reader);

}  // namespace rigidsum
