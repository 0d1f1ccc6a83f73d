// Console dialogue: see dialogue.h.
#include "driver/dialogue.h"

#include "driver/messages.h"
#include "input/open_file.h"
#include "input/text.h"
#include "rigidsum/run.h"

namespace rigidsum {
namespace {

void WriteErrorLine(OutFile& errors, const std::string& text) {
  WriteText(errors, "rigidsum: " + text);
  FlushOutFile(errors);
}

}  // namespace

OpenedInput OpenNamedInput(const std::string& name) {
  OpenedInput opened;
  opened.file = OpenInputFile(name, opened.error);
  opened.name = name;
  if (opened.file != nullptr) return opened;
  opened.name = name + ".inp";
  opened.file = OpenInputFile(opened.name, opened.inp_error);
  if (opened.file == nullptr) opened.name = name;
  return opened;
}

DialogueEnd AskForInputFile(const Dialogue& d, std::FILE*& input, std::string& input_name) {
  auto say = [&d](const char* text) {
    if (!d.quiet) WriteFree(d.console, text);
  };
  say("Rigidsum of a rigid structure");
  say("Version 1.5 (10 February 2009)");
  for (;;) {
    say("Enter the name of the input file: ");
    if (d.console.error != 0) return CONSOLE_UNWRITABLE;
    char answer[LINE_WIDTH];
    if (!ReadLine(d.keyboard, answer)) return d.keyboard.error != 0 ? CONSOLE_UNREADABLE : CONSOLE_ENDED;
    const std::string name(TrimmedName(answer, LINE_WIDTH));
    if (name.empty()) return BLANK_NAME;
    OpenedInput opened = OpenNamedInput(name);
    if (opened.file == nullptr) {
      WriteErrorLine(d.errors, OpenFailureMessage(opened, d.keyboard.past_width));
    } else if (const std::string output = OutputFileSameAs(opened.file, d.directory); !output.empty()) {
      WriteErrorLine(d.errors, InputIsOutputMessage(opened.name, output));
      std::fclose(opened.file);
    } else {
      input = opened.file;
      input_name = opened.name;
      return INPUT_OPENED;
    }
    say("Unable to open this file. Try again.");
  }
}

}  // namespace rigidsum
