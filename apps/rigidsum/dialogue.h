// The console dialogue that asks for the input file: banner, prompt, the
// ".inp" fallback and the retry message.
#pragma once

#include <string>

#include "input/line_reader.h"
#include "report/out_file.h"
#include "rigidsum/reading.h"

namespace rigidsum {

enum DialogueEnd {
  INPUT_OPENED = 0,        // `input` is open for reading, `input_name` its name
  BLANK_NAME = 1,          // an all-blank answer: the run ends at once
  CONSOLE_ENDED = 2,       // standard input ended at the prompt
  CONSOLE_UNWRITABLE = 3,  // the console could not be written (errno in console.error)
  CONSOLE_UNREADABLE = 4,  // reading standard input failed (errno in keyboard.error)
};

struct Dialogue {
  LineReader& keyboard;
  OutFile& console;
  OutFile& errors;            // why a name was not taken, one line each
  std::string directory;      // where the run will write its files
  bool quiet = false;         // no banner, prompts or retry messages
  bool keyboard_is_terminal = true;  // false: a name that does not open also gets, once,
                                     // the line that says how standard input is read
};

// Writes the banner, then prompts until a name opens (as typed without its
// trailing blanks, or with ".inp" appended) or a blank answer is given. A
// name that does not open, or that names one of the run's own output files,
// gets the retry message and one line on the error stream saying why.
// When standard input is not a terminal, the first such name also gets a
// line saying that its first line was taken as the name, and that a file is
// better given on the command line.
DialogueEnd AskForInputFile(const Dialogue& dialogue, InputFile& input, std::string& input_name);

// Writes "rigidsum: " and `text` as one line on the error stream, at once.
void WriteErrorLine(OutFile& errors, const std::string& text);

}  // namespace rigidsum
