// The messages on the library's work, as text: the warnings on what a
// reading or a computation lost or could not do, and the one line of a
// failure, as rigidsum, rigidsum-view and the Python module give them. Each
// function owns the words of its message; the programs only put their prefix
// before it ("rigidsum: warning: ", "rigidsum-view: "):
//   plane.inp, line 5: item 3, "1.5.2", is not a number; reading stopped there, 1 component read
//   component 3 (Fuel tank): P1 and P2 coincide
//   cannot create out/rigidsum.out: Permission denied
// Names and texts from the input are copied as they are, except where a
// message quotes an item of a line: that is cut at 20 characters and bytes
// that are not printable are escaped (\t, \xNN; \\ and \" for the backslash
// and the quote). The messages on the programs' own command lines, console
// dialogue and output files are the programs', not the library's.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rigidsum/computation.h"
#include "rigidsum/config.h"
#include "rigidsum/model.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"

namespace rigidsum {

// ---- Warnings, in the order the programs write them.

// What reading `file` left out, in line order: each value cut at column
// 80 and each line with values to spare, then where and why the reading stopped, when it stopped before the
// end of the file and something but blank lines follows.
RIGIDSUM_API std::vector<std::string> ReadingWarnings(std::string_view file, const Reading& reading);

// A value cut at column 80: "line 5: item 9, \"36.25\", is read as \"36\": it
// crosses column 80".
RIGIDSUM_API std::string CutValueText(const CutValue& cut);

// Where and why reading stopped: "line 5: item 3, \"1.5.2\", is not a number";
// for a reading that did not stop, "the file ends after a complete component".
RIGIDSUM_API std::string ReadStopText(const ReadStop& stop);

// One component's warnings, `number` its 1-based position:
//   "component 3 (Fuel tank): P1 and P2 coincide"
RIGIDSUM_API std::vector<std::string> ComponentWarnings(long number, const Component& component,
                                                        const ComponentResult& result);

// The same without "component N (name): ", the causes alone, one for each
// of its problems in the order of ComponentProblem:
//   "shape code 14 is not one of 1 to 13, so it adds nothing to the totals"
RIGIDSUM_API std::vector<std::string> ComponentProblemTexts(const Component& component,
                                                            const ComponentResult& result);

// The structure's warnings: that it has no component ("FILE: no complete
// component" for the reading of `file`, "the structure has no component"
// when `file` is empty), that its totals are not finite numbers (unless a
// component's own warning says why), or that they are not physically
// possible; then each group's whose totals are not physically possible
// ("group wing: the totals are not physically possible: ...").
RIGIDSUM_API std::vector<std::string> StructureWarnings(const Results& results, std::string_view file = {});

// That the reading of `file` found no complete component, "FILE: no
// complete component", or "" when it found one.
RIGIDSUM_API std::string NoCompleteComponentText(std::string_view file, const Reading& reading);

// The note on the floating-point exceptions raised, without a line end; ""
// for none:
//   "Note: The following floating-point exceptions are signalling: IEEE_INVALID_FLAG"
// Built for WebAssembly, which has no floating-point flags (none is ever
// reported raised), always "Note: the floating-point exceptions are not
// known in WebAssembly".
RIGIDSUM_API std::string FloatingPointNote(Flags<FpException> raised);

// A flag's name as a word of a program: "invalid", "divide_by_zero",
// "overflow", "underflow", "denormal".
RIGIDSUM_API const char* FpExceptionName(FpException e);

// An item of an input line as a message quotes it: "1.5.2", or "O\x00..."
// for a longer one with a NUL in it.
RIGIDSUM_API std::string QuotedItem(std::string_view text);

// ---- The one line of a failure.

// Why neither `name` nor `name` with ".inp" opened (`error`, `inp_error`):
//   "cannot open plane or plane.inp: No such file or directory"
//   "cannot open sub: Is a directory; nor sub.inp: No such file or directory"
// with " (the name was cut at 80 characters)" when `cut`.
RIGIDSUM_API std::string CannotOpenText(const std::string& name, std::error_code error,
                                        std::error_code inp_error, bool cut = false);

// "cannot open plane.inp: No such file or directory".
RIGIDSUM_API std::string CannotOpenFileText(const std::string& name, std::error_code error);

// "cannot create out/rigidsum.out: ...", "cannot write ...", "cannot replace ...".
RIGIDSUM_API std::string FileFailureText(const FileFailure& failure);

// "cannot write standard output: Broken pipe".
RIGIDSUM_API std::string CannotWriteOutputText(std::string_view stream, std::error_code error);

// "plane.inp: 201 complete components, more than the limit of 200".
RIGIDSUM_API std::string TooManyComponentsText(std::string_view file, long count);

// Why the second reading of `file` failed: "plane.inp changed while it was
// being read", with where it could not go on, or the system's reason.
RIGIDSUM_API std::string RereadText(std::string_view file, const Reread& reread);

// "plane.inp is the report rigidsum.out, which the run would empty before
// reading it" (or the trace rigidsum.dbg).
RIGIDSUM_API std::string InputIsOutputText(std::string_view input, std::string_view output);

// ---- Model files.

// Why a model cannot be read, where in `file`:
//   plane.toml, line 12, column 1: component 3 (Fuel tank): unknown key "outer_radus" for shape "tube"
//   plane.toml, line 4, column 9: not TOML: expected '=' after a key (toml++'s words)
//   plane.toml, line 6, column 1: component 1 (Spar): unknown key "inner_radus" for shape "tube" (did you
//     mean "inner_radius"?)
// This one fault alone; ModelErrorLines gives it and each of `error.more`.
RIGIDSUM_API std::string ModelErrorText(std::string_view file, const ModelError& error);
RIGIDSUM_API std::vector<std::string> ModelErrorLines(std::string_view file, const ModelError& error);

// How --to-model reads an input file's rho above 0.4 of a shape that takes
// either (the 0.4 rule):
//   "component 3 (Ballast): rho 0.7 is taken as a weight of 0.7 lb (an input file gives densities only up
//    to 0.4 lb/in3)"
RIGIDSUM_API std::string RhoTakenAsWeightText(long component, const std::vector<Component>& components);

// Why a component cannot be written as a model:
//   "component 2 (Tank\xE9): its name is not UTF-8, which a model cannot hold"
RIGIDSUM_API std::string ModelWriteErrorText(const ModelWriteError& error, const std::vector<Component>& components);

// Why a component's name cannot go into an input file:
//   "component 2 (...): its name is longer than 80 characters, which an input file reads"
RIGIDSUM_API std::string NameProblemText(const InputConversion& conversion, const std::vector<Component>& components);

// What the input file says differently of one component:
//   "component 4 (Bolt): the weight 0.25 lb is written as the density 0.0123 lb/in3 it makes, since an
//    input file takes a rho of 0.4 or less as a density"
RIGIDSUM_API std::string InputNoteText(const InputNote& note, const std::vector<Component>& components);

// That the groups are not in the input file.
RIGIDSUM_API std::string GroupsDroppedText();

// ---- What an export of the structure cannot give.

//   "not finite: xbar, ybar, zbar"   (the names the export gives the values)
//   "the eigen solver stopped at ierr=2: no principal moments or axes"
RIGIDSUM_API std::string NotFiniteValuesText(const std::vector<std::string>& names);
RIGIDSUM_API std::string SolverStoppedText(int unconverged);

}  // namespace rigidsum
