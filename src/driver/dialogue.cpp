// Console dialogue: see dialogue.h.
#include "driver/dialogue.h"

#include "input/open_file.h"
#include "input/text.h"

namespace rigidsum {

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
      int error = 0;
      input = OpenInputFile(candidate, error);
      if (input != nullptr) {
        input_name = candidate;
        return INPUT_OPENED;
      }
    }
    WriteFree(console, "Unable to open this file. Try again.");
  }
}

}  // namespace rigidsum
