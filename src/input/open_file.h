// Opening an input file: only a regular file will do, since the console
// program reads it twice.
#pragma once

#include <cstdio>
#include <string>

namespace rigidsum {

// Opens an existing regular file for reading, without waiting at the open
// for the writer of a FIFO. Returns the file, or nullptr with `error` set to
// the errno or NOT_A_REGULAR_FILE. A name holding a NUL byte names no file (ENOENT).
std::FILE* OpenInputFile(const std::string& name, int& error);

}  // namespace rigidsum
