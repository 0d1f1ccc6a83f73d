// The console dialogue that asks for the input file: banner, prompt, the
// ".inp" fallback and the retry message.
#pragma once

#include <cstdio>
#include <string>

#include "input/line_reader.h"
#include "report/out_file.h"

namespace rigidsum {

enum DialogueEnd {
  INPUT_OPENED = 0,      // `input` is open for reading, `input_name` its name
  BLANK_NAME = 1,        // an all-blank answer: the run ends at once
  CONSOLE_ENDED = 2,     // standard input ended at the prompt
  CONSOLE_UNWRITABLE = 3,  // the console could not be written (errno in console.error)
  CONSOLE_UNREADABLE = 4,  // reading standard input failed (errno in keyboard.error)
};

// Writes the banner, then prompts until a name opens (as typed without its
// trailing blanks, or with ".inp" appended) or a blank answer is given.
DialogueEnd AskForInputFile(LineReader& keyboard, OutFile& console, std::FILE*& input,
                            std::string& input_name);

}  // namespace rigidsum
