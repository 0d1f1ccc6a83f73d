// Console dialogue: see dialogue.h.
#include "driver/dialogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "input/component.h"

namespace rigidsum {

std::FILE* OpenInputFile(const std::string& name) {
  if (name.find('\0') != std::string::npos) return nullptr;
  // Non-blocking, so that a FIFO does not hold the dialogue up at the open;
  // only a regular file can be read twice (the read pass rewinds it).
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) ::close(fd);
  return f;
}

DialogueEnd AskForInputFile(LineReader& keyboard, OutFile& console, std::FILE*& input,
                            std::string& input_name) {
  WriteFree(console, "Rigidsum of a rigid structure");
  WriteFree(console, "Version 1.5 (10 February 2009)");
  for (;;) {
    WriteFree(console, "Enter the name of the input file: ");
    if (console.error != 0) return CONSOLE_UNWRITABLE;
    char answer[LINE_WIDTH];
    if (!ReadLine(keyboard, answer)) return keyboard.error != 0 ? CONSOLE_UNREADABLE : CONSOLE_ENDED;
    std::string name(TrimmedName(answer, LINE_WIDTH));
    if (name.empty()) return BLANK_NAME;
    for (const std::string& candidate : {name, name + ".inp"}) {
      input = OpenInputFile(candidate);
      if (input != nullptr) {
        input_name = candidate;
        return INPUT_OPENED;
      }
    }
    WriteFree(console, "Unable to open this file. Try again.");
  }
}

}  // namespace rigidsum
