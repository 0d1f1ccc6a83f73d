// The console program's lines on its error stream, made from what the
// library returns: the one line of a run that ended with status 2, and why
// a name did not open. Each text comes without the "rigidsum: " that
// WriteErrorLine puts before it.
#pragma once

#include <string>

#include "driver/dialogue.h"
#include "report/out_file.h"
#include "rigidsum/run.h"

namespace rigidsum {

// Writes "rigidsum: " and `text` as one line on the error stream, at once.
void WriteErrorLine(OutFile& errors, const std::string& text);

// What stopped a run, e.g. "cannot create rigidsum.out: Is a directory" or
// "input.inp: 201 complete components, more than the limit of 200"; empty for
// RUN_OK and RUN_STOPPED.
std::string RunFailureMessage(const RunOutcome& run);

// Why neither the name nor the name with ".inp" opened:
//   "cannot open plane or plane.inp: No such file or directory"
//   "cannot open sub: Is a directory; nor sub.inp: No such file or directory"
// with " (the name was cut at 80 characters)" for a typed name that was.
std::string OpenFailureMessage(const OpenedInput& opened, bool cut);

// Why a script's input file name went wrong: the dialogue takes the first
// line of a standard input that is not a terminal as the name.
std::string NotATerminalMessage();

// "plane.inp is the report rigidsum.out, which the run would empty before
// reading it" (or the trace rigidsum.dbg).
std::string InputIsOutputMessage(const std::string& input, const std::string& output);

}  // namespace rigidsum
