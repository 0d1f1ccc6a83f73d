// The programs' own messages: see program_messages.h.
#include "common/program_messages.h"

#include "report/describe_parts.h"

namespace rigidsum {

// Builds the text of each console, command-line and output message as a returned string, so that
// callers add the program's prefix and line end. The functions share no state, print nothing and
// check nothing: the caller has already found the condition and passes in the names to quote.
// Names go into the text as given, without quoting or shortening.
std::string NotATerminalText() {
  return "standard input is not a terminal: its first line is taken as the input file's name "
         "(rigidsum FILE computes the file FILE)";
}

// `opened` is the name that did open, not the longer one typed; the cut at column 80 is made by
// the caller, and the number here is only part of the text.
std::string TypedNameCutText(std::string_view opened) {
  return "the name typed crosses column 80: its first 80 characters are read, and opened " + std::string(opened);
}

// `more` leaves out the component that `note` describes, so 0 ends the text after the note, 1 adds
// "; and 1 more component" and 3 adds "; and 3 more components".
std::string RoundedCopyText(const std::string& note, long more) {
  std::string text = "the report's copy of the input is rounded (the results are not): " + note;
  if (more > 0) text += "; and " + std::to_string(more) + (more == 1 ? " more component" : " more components");
  return text;
}

std::string ConsoleEndedText() { return "cannot read the input file name: end of file on standard input"; }

std::string ConsoleUnreadableText(std::error_code error) {
  return "cannot read the input file name from standard input: " + SystemReason(error);
}

std::string UnknownOptionText(std::string_view option) { return "unknown option " + std::string(option); }

// `value_kind` completes the sentence and so brings its own article: "-o" with "a directory" gives
// "option -o needs a directory".
std::string OptionNeedsValueText(std::string_view option, std::string_view value_kind) {
  return "option " + std::string(option) + " needs " + std::string(value_kind);
}

std::string OptionTakesNoValueText(std::string_view option) {
  return "option " + std::string(option) + " takes no value";
}

std::string TwoInputsText(std::string_view first, std::string_view second) {
  return "more than one input file: " + std::string(first) + " and " + std::string(second);
}

std::string NoInputText() { return "no input file given"; }

std::string EmptyInputNameText() { return "an empty input file name"; }

std::string InputNotStandardInputText() {
  return "the input must be a file that can be read twice, not standard input";
}

std::string ConversionsTogetherText() { return "--to-model and --to-input cannot be given together"; }

// The option comes first in the line, so it must be passed with its dashes, as "--to-model".
std::string ConversionNeedsFileText(std::string_view option) {
  return std::string(option) + " needs the FILE to convert";
}

std::string ConversionOutputDirText(std::string_view option) {
  return "-o has no effect with " + std::string(option) +
         ", which writes to standard output: redirect it to the file you want (> DIR/NAME)";
}

std::string AlreadyInputFileText(std::string_view file) {
  return std::string(file) + " is an input file already: --to-input converts a model (docs/model.md)";
}

std::string OutputIsInputText(std::string_view output) {
  return std::string(output) + " is the input file: not overwriting it";
}

// The options appear in the order passed: "--svg", "--csv" and "a.out" give "--svg and --csv name
// the same file a.out".
std::string SameOutputText(std::string_view option1, std::string_view option2, std::string_view file) {
  return std::string(option1) + " and " + std::string(option2) + " name the same file " + std::string(file);
}

std::string NotExportableText(std::string_view format, std::string_view file) {
  return "cannot write " + std::string(file) + ": " + std::string(format) +
         " needs the system's weight, CG and inertias as finite numbers";
}

std::string NotOneLinkAGroupText(long number, std::string_view name) {
  const std::string label = ComponentLabel(number, name);  // "component 3 (Pilot): "
  // Drops the label's closing colon and space so that the sentence can run on: "component 3
  // (Pilot): " becomes "component 3 (Pilot)". This relies on ComponentLabel ending in exactly
  // those two characters; a change to its ending must be matched here.
  return "--per-group: " + label.substr(0, label.size() - 2) + " is in no group, and each link is a group";
}

std::string ImplausibleBodyText(std::string_view path) {
  return "--per-group: group " + std::string(path) +
         " has totals that are not physically possible, which no simulator takes as a body (a negative mass or "
         "inertia)";
}

}  // namespace rigidsum
