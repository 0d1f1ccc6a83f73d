// Opening an input file: see open_file.h.
#include "input/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/descriptors.h"
#include "rigidsum/reading.h"

namespace rigidsum {

namespace {

// Turns a name into a stream on a regular file, and reads such a file whole into a string. The
// type checks use the open descriptor, not the name, so the file checked is the file read. Text
// read before a failure stays in the string beside the returned error.
std::error_code SystemError(int error) { return {error, std::system_category()}; }

}  // namespace

std::FILE* OpenInputFile(const std::string& name, std::error_code& error) {
  error.clear();
  // c_str() would end at the NUL, so "a\0b" would open "a".
  if (name.find('\0') != std::string::npos) {
    error = SystemError(ENOENT);
    return nullptr;
  }
  // Non-blocking, so that a FIFO does not hold the caller up at the open.
  const int fd = AboveStandardStreams(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd < 0) {
    error = SystemError(errno);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = SystemError(errno);
  } else if (S_ISDIR(st.st_mode)) {
    error = SystemError(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    error = FileError::NotARegularFile;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = SystemError(errno);
  }
  // The error is already stored, so close may change errno.
  if (error) {
    ::close(fd);
    return nullptr;
  }
  // On success the stream owns fd, and fclose closes it.
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    error = SystemError(errno);
    ::close(fd);
  }
  return f;
}

}  // namespace rigidsum

namespace rigidsum {

std::error_code ReadWholeFile(const std::string& name, std::string& text) {
  text.clear();
  std::error_code error;
  std::FILE* file = OpenInputFile(name, error);
  if (file == nullptr) return error;
  // Read straight into the text, its size known; then whatever follows.
  struct stat st;
  if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0) {
    text.resize(static_cast<std::size_t>(st.st_size));
    // Trims to the bytes read: 60 read of an expected 100 leave 60, without 40 trailing zeros.
    text.resize(std::fread(text.data(), 1, text.size(), file));
  }
  char buffer[1 << 16];
  std::size_t n;
  while (!std::ferror(file) && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // EIO replaces a zero errno, which would read as success.
  if (std::ferror(file)) error = SystemError(errno != 0 ? errno : EIO);
  std::fclose(file);
  return error;
}

}  // namespace rigidsum
