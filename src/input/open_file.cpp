// Opening an input file: see open_file.h.
#include "input/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rigidsum/reading.h"

namespace rigidsum {

std::FILE* OpenInputFile(const std::string& name, int& error) {
  error = 0;
  if (name.find('\0') != std::string::npos) {
    error = ENOENT;
    return nullptr;
  }
  // Non-blocking, so that a FIFO does not hold the caller up at the open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = NOT_A_REGULAR_FILE;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    error = errno;
    ::close(fd);
  }
  return f;
}

}  // namespace rigidsum
