// The words of the messages that belong to the programs rather than to the
// library: the console dialogue, what is wrong with a command line, and
// rigidsum-view's checks of its outputs. Like the library's messages
// (rigidsum/describe.h), each function owns the words of its message, one
// line without its prefix ("rigidsum: ", "rigidsum-view: ") or line end:
//   unknown option --frobnicate
//   --svg and --csv name the same file a.out
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace rigidsum {

// ---- The console dialogue.

// When standard input is not a terminal and a name it gave does not open.
std::string NotATerminalText();
// A name typed at the prompt that runs on past column 80 and whose first
// 80 characters opened `opened`:
//   "the name typed crosses column 80: its first 80 characters are read, and opened NAME"
std::string TypedNameCutText(std::string_view opened);
// That the report's copy of a model's input rounds values, once a run:
// `note` the note of the first component it rounds, `more` how many others
// it rounds:
//   "the report's copy of the input is rounded (the results are not): component 2 (Battery): x1, z1 rounded
//    to fit the 80 columns an input file reads; and 3 more components"
std::string RoundedCopyText(const std::string& note, long more);
// Standard input ended, or could not be read, at the prompt.
std::string ConsoleEndedText();
std::string ConsoleUnreadableText(std::error_code error);

// ---- The command lines.

// What is wrong with a command line.
std::string UnknownOptionText(std::string_view option);
std::string OptionNeedsValueText(std::string_view option, std::string_view value_kind);
std::string OptionTakesNoValueText(std::string_view option);
std::string TwoInputsText(std::string_view first, std::string_view second);
std::string NoInputText();
std::string EmptyInputNameText();
std::string InputNotStandardInputText();
// "--to-model and --to-input cannot be given together"; "--to-model needs a FILE".
std::string ConversionsTogetherText();
std::string ConversionNeedsFileText(std::string_view option);
// "-o has no effect with --to-model, which writes to standard output:
// redirect it to the file you want (> DIR/NAME)".
std::string ConversionOutputDirText(std::string_view option);
// --to-input of a file that is no model: "plane.inp is an input file already".
std::string AlreadyInputFileText(std::string_view file);

// ---- rigidsum-view's outputs.

// "x.svg is the input file: not overwriting it", "--svg and --csv name the
// same file a.out".
std::string OutputIsInputText(std::string_view output);
std::string SameOutputText(std::string_view option1, std::string_view option2, std::string_view file);

// That a file of `format` ("URDF", "SDF", "JSBSim") cannot be written, as
// its values would not all be finite numbers:
//   "cannot write out.urdf: URDF needs the system's weight, CG and inertias as finite numbers"
std::string NotExportableText(std::string_view format, std::string_view file);
// rigidsum-view --per-group refused: component `number` is in no group, so
// that one link a group would leave it out:
//   "--per-group: component 3 (Pilot) is in no group, and each link is a group"
std::string NotOneLinkAGroupText(long number, std::string_view name);
// rigidsum-view --per-group refused: group `path`, which would be a body,
// has totals that are not physically possible:
//   "--per-group: group wing has totals that are not physically possible, which no simulator takes as a body"
std::string ImplausibleBodyText(std::string_view path);

}  // namespace rigidsum
