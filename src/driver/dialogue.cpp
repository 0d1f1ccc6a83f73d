// Console dialogue: see dialogue.h.
#include "driver/dialogue.h"

#include "driver/messages.h"
#include "input/open_file.h"
#include "input/text.h"
#include "rigidsum/rigidsum.h"

namespace rigidsum {
namespace {

// The banner is the program's own text, compared byte for byte; its version
// is the library's (and the build checks that one against the project's).
constexpr std::string_view BANNER_VERSION = "Version 1.5 (10 February 2009)";
// "Version " is 8 characters and sizeof counts the terminating zero, so for "1.5" the first 8 + 4
// - 1 = 11 characters are compared.
static_assert(BANNER_VERSION.substr(0, 8 + sizeof RIGIDSUM_VERSION - 1) == "Version " RIGIDSUM_VERSION);
// The next character must be a blank; otherwise a shorter version such as "1" would pass as a
// prefix of "1.5".
static_assert(BANNER_VERSION[8 + sizeof RIGIDSUM_VERSION - 1] == ' ');

}  // namespace

// Callers must test `file`, not `error`: when only the ".inp" name opens, the first attempt's
// error is still there.
OpenedInput OpenNamedInput(const std::string& name) {
  OpenedInput opened;
  opened.file = OpenInputFile(name, opened.error);
  opened.name = name;
  if (opened.file != nullptr) return opened;
  opened.name = name + ".inp";
  opened.file = OpenInputFile(opened.name, opened.inp_error);
  // Goes back to the typed name, since OpenFailureMessage adds ".inp" itself.
  if (opened.file == nullptr) opened.name = name;
  return opened;
}

DialogueEnd AskForInputFile(const Dialogue& d, std::FILE*& input, std::string& input_name) {
  auto say = [&d](std::string_view text) {
    if (!d.quiet) WriteFree(d.console, text);
  };
  say("Rigidsum of a rigid structure");
  say(BANNER_VERSION);
  // Starts as true at a terminal, so the hint about redirected input is given only to scripts, and
  // once.
  bool told_how_input_is_read = d.keyboard_is_terminal;
  for (;;) {
    say("Enter the name of the input file: ");
    // One test after the prompt also covers the banner lines and the retry message of the previous
    // round.
    if (d.console.error != 0) return CONSOLE_UNWRITABLE;
    char answer[LINE_WIDTH];
    if (!ReadLine(d.keyboard, answer)) return d.keyboard.error != 0 ? CONSOLE_UNREADABLE : CONSOLE_ENDED;
    const std::string name(TrimmedName(answer, LINE_WIDTH));
    if (name.empty()) return BLANK_NAME;
    OpenedInput opened = OpenNamedInput(name);
    if (opened.file == nullptr) {
      WriteErrorLine(d.errors, OpenFailureMessage(opened, d.keyboard.past_width));
      if (!told_how_input_is_read) WriteErrorLine(d.errors, NotATerminalMessage());
      told_how_input_is_read = true;
    } else if (const std::string output = OutputFileSameAs(opened.file, d.directory); !output.empty()) {
      WriteErrorLine(d.errors, InputIsOutputMessage(opened.name, output));
      // A refused file is closed before the next prompt; the caller owns a file only after
      // INPUT_OPENED.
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
