// Opening an input file: only a regular file will do, since the console
// program reads it twice.
#pragma once

#include <cstdio>
#include <string>
#include <system_error>

namespace rigidsum {

// Opens an existing regular file for reading, on a descriptor above 2 and
// without waiting at the open for the writer of a FIFO. Returns the file, or
// nullptr with `error` set to the system's reason or FileError::NotARegularFile.
// A name holding a NUL byte names no file (ENOENT).
std::FILE* OpenInputFile(const std::string& name, std::error_code& error);

}  // namespace rigidsum

namespace rigidsum {

// Reads the whole regular file `name` (opened as OpenInputFile opens it)
// into `text`; errors as OpenInputFile's, or the reason a read failed.
std::error_code ReadWholeFile(const std::string& name, std::string& text);

}  // namespace rigidsum
