// Console dialogue: see dialogue.h.
#include "dialogue.h"

#include "base/text.h"
#include "common/named_input.h"
#include "common/program_messages.h"
#include "console_run.h"
#include "rigidsum/describe.h"

namespace rigidsum {
namespace {

// The banner is the program's own text, compared byte for byte; the
// library's version (2.0.0) is no part of it.
constexpr std::string_view BANNER_VERSION = "Version 1.5 (10 February 2009)";

}  // namespace

void WriteErrorLine(OutFile& errors, const std::string& text) {
  WriteText(errors, "rigidsum: " + text);
  FlushOutFile(errors);
}

DialogueEnd AskForInputFile(const Dialogue& d, InputFile& input, std::string& input_name) {
  // Silences only the console lines; with `quiet` set, WriteErrorLine still reports each refused
  // name.
  auto say = [&d](std::string_view text) {
    if (!d.quiet) WriteFree(d.console, text);
  };
  say("Rigidsum of a rigid structure");
  say(BANNER_VERSION);
  // Starting true on a terminal keeps NotATerminalText out of an interactive session; otherwise
  // the first refusal sets it.
  bool told_how_input_is_read = d.keyboard_is_terminal;
  for (;;) {
    say("Enter the name of the input file: ");
    // `say` returns no status, so this one check, made before waiting for input, covers the
    // banner, the prompt and the previous pass's retry message.
    if (d.console.error != 0) return CONSOLE_UNWRITABLE;
    char answer[LINE_WIDTH];
    if (!ReadLine(d.keyboard, answer)) return d.keyboard.error != 0 ? CONSOLE_UNREADABLE : CONSOLE_ENDED;
    // Leading blanks stay: " data  " becomes " data".
    const std::string name(TrimmedName(answer, LINE_WIDTH));
    if (name.empty()) return BLANK_NAME;
    const NamedInput opened = OpenNamed(name, [&input](const std::string& n) { return OpenInput(n, input); });
    if (!opened.opened) {
      WriteErrorLine(d.errors, CannotOpenText(name, opened.error, opened.inp_error, d.keyboard.past_width));
      if (!told_how_input_is_read) WriteErrorLine(d.errors, NotATerminalText());
      told_how_input_is_read = true;
    } else if (const std::string output = OutputSameAs(input, d.directory); !output.empty()) {
      WriteErrorLine(d.errors, InputIsOutputText(opened.name, output));
      // Drops the refused file, so a blank answer or the end of input on the next pass does not
      // return with it still in `input`.
      input = InputFile{};
    } else {
      // May differ from the answer: "data" gives "data.inp" when only that file opens.
      input_name = opened.name;
      return INPUT_OPENED;
    }
    say("Unable to open this file. Try again.");
  }
}

}  // namespace rigidsum
