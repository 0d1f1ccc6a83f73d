// Every message's words: see rigidsum/describe.h. Nothing here computes:
// the problems come from the reading and the computation, and each text is
// made from them in one place.
#include "rigidsum/describe.h"

#include <cmath>
#include <cstdio>

#include "assembly/fp_flags.h"
#include "base/std_compat.h"

namespace rigidsum {
namespace {

// Counted in bytes of the item, not of the quoted text: 20 bytes that each need a \xNN escape come
// out as 80 characters, and the quotes and dots are added to that.
constexpr std::size_t QUOTED_ITEM_LENGTH = 20;

// Only a count of exactly 1 takes the singular, so 0 gives "0 components".
std::string Plural(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The number of values needed is what tells the two kinds of line apart: 7 is a code line, and
// every other number is taken as a point line.
const char* LineKind(int needed) { return needed == 7 ? "code line" : "point line"; }

// Text where a code line or a point line should begin is most likely a
// record out of step, or a comment the input format does not have.
std::string LikelyCause(const ReadStop& stop) {
  // A bad first item suggests that the whole line is not the one expected, while a bad later item
  // is more likely a slip within the right line and gets no hint. The text must not be empty,
  // since its first character is read next; StopCause deals with empty items before it calls this.
  if (stop.item != 1) return "";
  if (stop.text[0] == '#') return " (the input has no comment lines)";
  return " (a line missing, or one too many, above it?)";
}

// A number as a warning shows it: the shortest text that reads back as it
// ("0.397"), or six significant digits ("2.0004").
std::string Shortest(double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so 32 are enough. to_chars writes no terminating null, which is why the string is built from
  // the start and the returned end.
  char text[32];
  return std::string(text, compat::to_chars(text, text + sizeof text, value).ptr);
}
std::string SixDigits(double value) {
  // General format with precision 6 drops trailing zeros and turns to an exponent for large
  // values: 2.000412 gives "2.00041" and 1234567 gives "1.23457e+06".
  char text[32];
  return std::string(text, compat::to_chars(text, text + sizeof text, value, compat::chars_format::general, 6).ptr);
}

// Why the reading stopped at its line, e.g. "3 values where 7 are needed".
std::string StopCause(const ReadStop& stop) {
  // The switch has no default, so that a compiler can warn when a new reason is not handled; the
  // return after it serves only a value outside the enum. The texts have no line number, which
  // ReadStopText puts in front.
  switch (stop.reason) {
    case StopReason::None: return "";
    case StopReason::NotANumber:
      // The empty item must be told apart first: LikelyCause reads the first character of the
      // text.
      if (stop.text.empty()) return "item " + std::to_string(stop.item) + " is empty (nothing between two commas)";
      return "item " + std::to_string(stop.item) + ", " + QuotedItem(stop.text) + ", is not a number" +
             LikelyCause(stop);
    case StopReason::CodeNotWhole: return "the shape code " + QuotedItem(stop.text) + " is not a whole number";
    case StopReason::TooFewValues: {
      std::string cause = "the " + std::string(LineKind(stop.needed)) + " holds " +
                          Plural(stop.values, "value", "values") + " where " + std::to_string(stop.needed) +
                          " are needed";
      // Values beyond column 80 are not among those counted, so a line that looks complete in an
      // editor can still be reported as short; the hint explains that.
      if (stop.past_column_80) cause += " (only the first 80 columns of a line are read)";
      return cause;
    }
    case StopReason::EndsInComponent:
      // Here `needed` describes the line that was expected next, not one that was read.
      return "the file ends inside a component, before its " + std::string(LineKind(stop.needed));
    case StopReason::ReadError: return "cannot be read: " + stop.error.message();
  }
  return "";
}

// Gives the bare cause, without the component's number or name, which ComponentWarnings puts in
// front. `result` is read for the dense rho alone, whose message shows the weight that came of it.
std::string ProblemText(ComponentProblem problem, const Component& component, const ComponentResult& result) {
  switch (problem) {
    case ComponentProblem::UnknownShapeCode:
      return "shape code " + std::to_string(component.code) +
             " is not one of 1 to 13, so it adds nothing to the totals";
    case ComponentProblem::DenseRhoTakenAsDensity:
      // The rho is shown in its shortest form so that it matches what the user typed, such as
      // "0.397"; the weight is a computed value, for which six digits are enough.
      return "rho " + Shortest(component.rho) +
             " is taken as a density (lb/in^3), denser than copper, which makes the weight " +
             SixDigits(result.weight) + " lb; a weight of 0.4 lb or less cannot be given as rho (give the density)";
    case ComponentProblem::InputNotFinite: return "an input value is not a finite number";
    case ComponentProblem::TooLarge: return "a value is too large to compute with";
    case ComponentProblem::CoincidentPoints: return "P1 and P2 coincide";
    case ComponentProblem::ThirdPointOnAxis: return "the third point lies on the axis";
    case ComponentProblem::NotFinite: return "its weight, inertias or centre of gravity are not finite";
  }
  return "";
}

// ComponentProblemTexts walks this list, so it fixes the order of the messages. A new problem must
// be added here as well as to ProblemText: one that is missing here would be flagged in a result
// but never put into words.
constexpr ComponentProblem PROBLEM_ORDER[] = {
    ComponentProblem::UnknownShapeCode, ComponentProblem::DenseRhoTakenAsDensity,
    ComponentProblem::InputNotFinite,   ComponentProblem::TooLarge,
    ComponentProblem::CoincidentPoints, ComponentProblem::ThirdPointOnAxis,
    ComponentProblem::NotFinite,
};

std::string NoComponentText(std::string_view file) {
  // An empty name stands for components that did not come from a file, so there is nothing to put
  // before the colon.
  if (file.empty()) return "the structure has no component";
  return std::string(file) + ": no complete component";
}

// That the totals are not finite numbers, naming which.
std::string NotFiniteTotalsText(const StructureResult& s) {
  const FpFlagsKept flags;  // a subnormal weight compared with 0 would raise one
  auto finite = [](std::initializer_list<double> values) {
    for (double v : values)
      if (!std::isfinite(v)) return false;
    return true;
  };
  const Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  std::vector<std::string> which;
  if (!std::isfinite(s.weight)) which.push_back("weight");
  if (!finite({s.cg.x, s.cg.y, s.cg.z})) which.push_back("CG");
  // The twelve numbers of both tensors, about the origin and about the CG, are reported under one
  // word.
  if (!finite({I0.xx, I0.yy, I0.zz, I0.xy, I0.xz, I0.yz, I.xx, I.yy, I.zz, I.xy, I.xz, I.yz}))
    which.push_back("inertias");
  // At least one total must be not finite when this is called, or there would be no first name to
  // take. StructureWarnings calls it only under TotalsNotFinite.
  std::string text = "the system's " + which[0];
  // Commas stand between the names but for the last, which gets "and": "weight, CG and inertias"
  // for three, "CG and inertias" for two.
  for (std::size_t i = 1; i < which.size(); ++i) text += (i + 1 == which.size() ? " and " : ", ") + which[i];
  // "inertias" is a plural even when it stands alone, so the singular verb is kept for the weight
  // or the CG on its own.
  const bool one = which.size() == 1 && which[0] != "inertias";
  text += one ? " is not a finite number" : " are not finite numbers";
  // A NaN or infinite weight does not equal 0, so this hint comes only with a weight that is
  // finite, when the CG or the inertias are what failed. `flags` lives to the end of the function
  // and so covers this comparison.
  if (s.weight == 0) text += " (its weight is zero, so it has no CG)";
  return text;
}

// Expects at least one of the three problems to be set, as the sentence is built around them;
// StructureWarnings checks that first. Several are joined with "; " in the fixed order below.
std::string ImplausibleTotalsText(Flags<StructureProblem> problems) {
  std::string which;
  auto add = [&which](const char* text) { which += (which.empty() ? "" : "; ") + std::string(text); };
  if (problems.Has(StructureProblem::WeightNotPositive)) add("the system weight is not positive");
  if (problems.Has(StructureProblem::NegativeMoment)) add("a principal moment is negative");
  if (problems.Has(StructureProblem::MomentsUnbalanced))
    add("the two smaller principal moments add up to less than the largest");
  return "the totals are not physically possible: " + which +
         " (a hole, or a part of negative weight, larger than what it is cut from?)";
}

std::string SystemReason(std::error_code error) { return error.message(); }

}  // namespace

const char* Version() { return RIGIDSUM_VERSION; }

// Makes an item from the input printable on one line, whatever bytes it holds. It works byte by
// byte, so a character beyond ASCII shows as its UTF-8 bytes: an e with an acute accent becomes
// \xC3\xA9. A backslash and a quote are escaped too, so an escape cannot be confused with the same
// characters in the item.
std::string QuotedItem(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < QUOTED_ITEM_LENGTH; ++i) {
    // Where char is signed, a byte of 0x80 or more is negative: it would reach snprintf as a
    // negative int and print as FFFFFFC3 instead of C3.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      // Exactly a backslash, an x, two hex digits and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      quoted += hex;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  // Compared with the item's own length, not the quoted one, so an item of exactly 20 bytes gets
  // no dots however many escapes it needed.
  if (text.size() > QUOTED_ITEM_LENGTH) quoted += "...";
  return quoted + "\"";
}

// The surplus values come first, one warning each, then at most one for the place where the
// reading stopped. Surplus values do not stop the reading, so both kinds can occur together.
std::vector<std::string> ReadingWarnings(std::string_view file_name, const Reading& reading) {
  std::vector<std::string> warnings;
  const std::string file(file_name);
  for (const SurplusValue& s : reading.surplus)
    warnings.push_back(file + ", line " + std::to_string(s.line) + ": item " + std::to_string(s.item) + ", " +
                       QuotedItem(s.text) + ", is more than the " + std::to_string(s.needed) + " values the " +
                       LineKind(s.needed) + " needs and is ignored (a decimal comma reads as two values)");
  const ReadStop& stop = reading.stop;
  // A stop marked `blank_tail` raises no warning here, though it has a reason and ReadStopText
  // would still put it into words.
  if (stop.reason != StopReason::None && !stop.blank_tail)
    warnings.push_back(file + ", " + ReadStopText(stop) + "; reading stopped there, " +
                       Plural(reading.count, "component", "components") + " read");
  return warnings;
}

std::string ReadStopText(const ReadStop& stop) {
  if (stop.reason == StopReason::None) return "the file ends after a complete component";
  return "line " + std::to_string(stop.line) + ": " + StopCause(stop);
}

// The causes alone, in the order of PROBLEM_ORDER whatever the order in which they were flagged.
// The list is empty exactly when none of the listed problems is set.
std::vector<std::string> ComponentProblemTexts(const Component& component, const ComponentResult& result) {
  std::vector<std::string> causes;
  if (result.problems.Empty()) return causes;  // nearly every component
  for (ComponentProblem p : PROBLEM_ORDER)
    if (result.problems.Has(p)) causes.push_back(ProblemText(p, component, result));
  return causes;
}

// Each cause becomes a full line of its own, so a component with two problems is named twice. The
// label is built only when there is something to report.
std::vector<std::string> ComponentWarnings(long number, const Component& component, const ComponentResult& result) {
  std::vector<std::string> warnings = ComponentProblemTexts(component, result);
  if (warnings.empty()) return warnings;
  const std::string who = "component " + std::to_string(number) + " (" + component.name + "): ";
  for (std::string& w : warnings) w.insert(0, who);
  return warnings;
}

// Gives at most one text. The tests run from the most basic fault to the finest, and each returns
// once it applies: without a component the totals mean nothing, and totals that are not finite
// cannot be judged for plausibility.
std::vector<std::string> StructureWarnings(const Results& results, std::string_view file) {
  std::vector<std::string> warnings;
  const Flags<StructureProblem> p = results.structure.problems;
  if (p.Has(StructureProblem::NoComponent)) {
    warnings.push_back(NoComponentText(file));
    return warnings;
  }
  // One component with a cause in NOT_FINITE_CAUSES is enough to keep this quiet. The text is for
  // totals that went out of range although no component was flagged so, for instance when finite
  // values overflow in the sum.
  if (p.Has(StructureProblem::TotalsNotFinite)) {
    // A component's own warning says why already.
    for (const ComponentResult& c : results.components)
      if ((c.problems.bits & NOT_FINITE_CAUSES.bits) != 0) return warnings;
    warnings.push_back(NotFiniteTotalsText(results.structure));
    return warnings;
  }
  // The problems worth reporting are copied into a set of their own, so that a weight that is not
  // positive can be held back when the solver did not converge while the other two pass as they
  // are.
  Flags<StructureProblem> implausible;
  for (StructureProblem q : {StructureProblem::NegativeMoment, StructureProblem::MomentsUnbalanced})
    if (p.Has(q)) implausible.Add(q);
  // A weight that is not positive is no structure's only when the totals are
  // finite and the solver converged, as the other two are looked for.
  const bool checked = results.structure.principal.status == SolverStatus::Converged;
  if (checked && p.Has(StructureProblem::WeightNotPositive)) implausible.Add(StructureProblem::WeightNotPositive);
  if (!implausible.Empty()) warnings.push_back(ImplausibleTotalsText(implausible));
  return warnings;
}

// Goes by the number of components read, so it can be asked before anything is computed. With one
// component or more it gives an empty string.
std::string NoCompleteComponentText(std::string_view file, const Reading& reading) {
  return reading.count == 0 ? NoComponentText(file) : "";
}

// Gives an empty string when no exception was raised, so a caller can test for that. A build with
// RIGIDSUM_NO_FP_FLAGS gives its fixed note whatever is passed.
std::string FloatingPointNote(Flags<FpException> raised) {
#if defined(RIGIDSUM_NO_FP_FLAGS)
  (void)raised;  // always empty: which exceptions were raised is not known
  return "Note: the floating-point exceptions are not known in WebAssembly";
#else
  // Each name starts with its own blank, so they can be strung together after the colon with no
  // separator: Invalid and Overflow give "signalling: IEEE_INVALID_FLAG IEEE_OVERFLOW_FLAG". The
  // order is the table's.
  static constexpr struct {
    FpException e;
    const char* name;
  } NAMES[] = {
      {FpException::Invalid, " IEEE_INVALID_FLAG"},     {FpException::DivideByZero, " IEEE_DIVIDE_BY_ZERO"},
      {FpException::Overflow, " IEEE_OVERFLOW_FLAG"},   {FpException::Underflow, " IEEE_UNDERFLOW_FLAG"},
      {FpException::Denormal, " IEEE_DENORMAL"},
  };
  std::string names;
  for (const auto& n : NAMES)
    if (raised.Has(n.e)) names += n.name;
  if (names.empty()) return names;
  return "Note: The following floating-point exceptions are signalling:" + names;
#endif
}

const char* FpExceptionName(FpException e) {
  switch (e) {
    case FpException::Invalid: return "invalid";
    case FpException::DivideByZero: return "divide_by_zero";
    case FpException::Overflow: return "overflow";
    case FpException::Underflow: return "underflow";
    case FpException::Denormal: return "denormal";
  }
  return "";
}

// Two names were tried, the given one and the same with ".inp". When both failed alike, the reason
// is given once, as in "cannot open wing or wing.inp: ..."; when they differ, each keeps its own,
// since the second may be the one that matters (one file missing, the other not readable).
std::string CannotOpenText(const std::string& name, std::error_code error, std::error_code inp_error, bool cut) {
  std::string text;
  if (error == inp_error) {
    text = "cannot open " + name + " or " + name + ".inp: " + SystemReason(error);
  } else {
    text = "cannot open " + name + ": " + SystemReason(error) + "; nor " + name + ".inp: " + SystemReason(inp_error);
  }
  if (cut) text += " (the name was cut at 80 characters)";
  return text;
}

std::string CannotOpenFileText(const std::string& name, std::error_code error) {
  return "cannot open " + name + ": " + SystemReason(error);
}

std::string FileFailureText(const FileFailure& failure) {
  // The last branch takes every step that is neither Create nor Write, so a new step would be
  // worded as a failed replacement until it gets a branch here.
  const char* verb = failure.step == FileFailure::Create  ? "cannot create "
                     : failure.step == FileFailure::Write ? "cannot write "
                                                          : "cannot replace ";
  return verb + failure.file + ": " + SystemReason(failure.error);
}

std::string CannotWriteOutputText(std::string_view stream, std::error_code error) {
  return "cannot write " + std::string(stream) + ": " + SystemReason(error);
}

std::string TooManyComponentsText(std::string_view file, long count) {
  return std::string(file) + ": " + std::to_string(count) + " complete components, more than the limit of " +
         std::to_string(RIGIDSUM_TABLE_SIZE);
}

std::string RereadText(std::string_view file_name, const Reread& r) {
  const std::string file(file_name);
  // Made before the switch because three of the cases begin with it. The two cases that failed in
  // the reading or rewinding itself do not use it, as they do not show that the file changed.
  const std::string changed = file + " changed while it was being read";
  switch (r.status) {
    case RereadStatus::Same: return "";
    case RereadStatus::LinesDiffer: return changed;
    case RereadStatus::EndsEarly: return changed + ": it ends before line " + std::to_string(r.line);
    case RereadStatus::NotANumber:
      return changed + ": line " + std::to_string(r.line) + ", item " + std::to_string(r.item) +
             " is missing or not a number of its kind";
    case RereadStatus::ReadError:
      return "cannot read " + file + ": line " + std::to_string(r.line) + ": " + SystemReason(r.error);
    case RereadStatus::CannotRewind: return "cannot rewind " + file + ": " + SystemReason(r.error);
  }
  return "";
}

std::string InputIsOutputText(std::string_view input, std::string_view output) {
  // The kind of output is judged by its name alone: "wing.out" is the report, and any other
  // ending, "wing.OUT" included, is the trace. The length must be tested first: for a shorter name
  // the subtraction would wrap round to a huge position and substr would throw.
  const bool report = output.size() >= 4 && output.substr(output.size() - 4) == ".out";
  return std::string(input) + " is the " + (report ? "report " : "trace ") + std::string(output) +
         ", which the run would empty before reading it";
}

std::string NotATerminalText() {
  return "standard input is not a terminal: its first line is taken as the input file's name "
         "(rigidsum FILE computes the file FILE)";
}

std::string ConsoleEndedText() { return "cannot read the input file name: end of file on standard input"; }

std::string ConsoleUnreadableText(std::error_code error) {
  return "cannot read the input file name from standard input: " + SystemReason(error);
}

std::string UnknownOptionText(std::string_view option) { return "unknown option " + std::string(option); }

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

std::string OutputIsInputText(std::string_view output) {
  return std::string(output) + " is the input file: not overwriting it";
}

std::string SameOutputText(std::string_view option1, std::string_view option2, std::string_view file) {
  return std::string(option1) + " and " + std::string(option2) + " name the same file " + std::string(file);
}

std::string NotFiniteValuesText(const std::vector<std::string>& names) {
  std::string text = "not finite: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

std::string SolverStoppedText(int unconverged) {
  return "the eigen solver stopped at ierr=" + std::to_string(unconverged) + ": no principal moments or axes";
}

std::string NotExportableText(std::string_view format, std::string_view file) {
  return "cannot write " + std::string(file) + ": " + std::string(format) +
         " needs the system's weight, CG and inertias as finite numbers";
}

namespace {

// "component 3 (Fuel tank): ", the name with its unprintable bytes escaped.
std::string ComponentLabel(long number, std::string_view name) {
  std::string shown;
  for (char ch : name) {
    // Unsigned, so that bytes of 0x80 and above are not taken for control characters. They pass
    // through unchanged, which keeps a UTF-8 name readable, whereas QuotedItem escapes them.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown.push_back(ch);
    }
  }
  return "component " + std::to_string(number) + " (" + shown + "): ";
}

std::string NameOf(const std::vector<Component>& components, long number) {
  // Numbers count from 1. One that belongs to no component gives an empty name, so the message
  // reads "component 9 (): " instead of reading past the end. The test for below 1 must come
  // before the cast, which would turn a negative number into a huge one.
  if (number < 1 || static_cast<std::size_t>(number) > components.size()) return "";
  return components[static_cast<std::size_t>(number) - 1].name;
}

// Puts quotes round the text and nothing more: unlike QuotedItem it neither escapes nor shortens,
// so a long key or shape name appears in full.
std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text.data(), text.size()).push_back('"');
  return out;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : ", ") + names[i];
  return out;
}

}  // namespace

std::string ModelErrorText(std::string_view file, const ModelError& error) {
  std::string text(file);
  if (error.line > 0) text += ", line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
  text += ": ";
  if (error.component > 0) text += ComponentLabel(error.component, error.name);
  const std::string key = Quoted(error.key);
  switch (error.kind) {
    case ModelErrorKind::None: return text + "no error";
    case ModelErrorKind::Syntax: return text + "not TOML: " + error.detail;
    case ModelErrorKind::UnknownKey:
      // A detail names the shape that does not take the key, which says more than the bare key, so
      // it is tried first. "code" within a component gets its own text because it is a valid key,
      // only not beside "shape".
      if (!error.detail.empty()) return text + "unknown key " + key + " for shape " + Quoted(error.detail);
      if (error.component > 0 && error.key == "code") return text + "\"code\" goes with a to e, not with \"shape\"";
      return text + "unknown key " + key;
    case ModelErrorKind::MissingKey:
      // A detail here is already worded and goes in without quotes; a single key goes in with
      // them.
      if (!error.detail.empty()) return text + "missing key: " + error.detail;
      return text + "missing key " + key;
    case ModelErrorKind::WrongType: return text + key + " must be " + error.detail;
    case ModelErrorKind::DensityAndWeight: return text + "both \"density\" and \"weight\": give one of them";
    case ModelErrorKind::RhoNotTaken:
      // The key is the one that was given, so the text names the other: "density" given means that
      // a weight is taken.
      return text + "a " + error.detail + " takes " + (error.key == "density" ? "a weight" : "a density") +
             ", not " + key;
    case ModelErrorKind::UnknownShape:
      return text + "unknown shape " + Quoted(error.detail) + " (docs/model.md lists the shapes)";
    case ModelErrorKind::UnknownUnit: return text + "unknown unit " + Quoted(error.detail) + " for " + key;
    case ModelErrorKind::VariantMismatch:
      return text + "these values make a " + error.detail + ": name that shape, or change the values";
    case ModelErrorKind::CodeOutOfRange: return text + "\"code\" is not a whole number of 32 bits";
    case ModelErrorKind::BadGroup:
      return text + "group " + Quoted(error.detail) + " is not a path of names joined by \"/\"";
  }
  return text;
}

std::string ModelWriteErrorText(const ModelWriteError& error, const std::vector<Component>& components) {
  return ComponentLabel(error.component, NameOf(components, error.component)) +
         "its name or group is not UTF-8, which a model cannot hold";
}

std::string NameProblemText(const InputConversion& conversion, const std::vector<Component>& components) {
  // Built before the kind of problem is known. Under None it goes unused, and NameOf accepts a
  // component number that matches nothing.
  const std::string who = ComponentLabel(conversion.component, NameOf(components, conversion.component));
  switch (conversion.problem) {
    case NameProblem::None: return "";
    case NameProblem::TooLong: return who + "its name is longer than the 80 characters an input file reads";
    case NameProblem::LineBreak: return who + "its name holds a line break, which would end it in an input file";
    case NameProblem::TrailingBlank: return who + "its name ends in a blank, which an input file drops";
    case NameProblem::ByteOrderMark:
      return who + "its name starts with a byte-order mark, which an input file skips";
  }
  return who;
}

// Gathers every change made to one component into a single line: the label once, then the parts
// joined with "; ". A note without changes would give the label alone.
std::string InputNoteText(const InputNote& note, const std::vector<Component>& components) {
  std::vector<std::string> parts;
  const auto has = [&note](InputChange c) { return note.changes.Has(c); };
  // A rho of 0.4 or less is read back as a density, so a weight of 0.3 lb cannot be written as it
  // stands.
  if (has(InputChange::WeightAsDensity))
    parts.push_back("the weight " + Shortest(note.rho_given) + " lb is written as the density " +
                    Shortest(note.rho_written) + " lb/in3 it makes, since an input file takes a rho of 0.4 or "
                    "less as a density");
  // The reverse case: a density of 0.7 lb/in3 is above 0.4 and would be read as a weight, so for a
  // volume of 10 in3 the weight of 7 lb is written.
  if (has(InputChange::DensityAsWeight))
    parts.push_back("the density " + Shortest(note.rho_given) + " lb/in3 is written as the weight " +
                    Shortest(note.rho_written) + " lb it makes, since an input file takes a rho above 0.4 as a "
                    "weight");
  // The number stays the same but its meaning flips, so the text names the opposite of the
  // component's `rho_kind`. The component is looked up directly, not through NameOf, so the note's
  // number must be that of a component in the list, counted from 1.
  if (has(InputChange::RhoMeaningChanged))
    parts.push_back("rho " + Shortest(note.rho_given) + " is written as given but will be read as a " +
                    (components[static_cast<std::size_t>(note.component) - 1].rho_kind == RhoKind::Density
                         ? "weight"
                         : "density") +
                    " (the 0.4 rule)");
  // The values concerned are listed by name in one part, however many there are.
  if (has(InputChange::NotANumber)) parts.push_back(Joined(note.not_numbers) + " not a number, written as 0");
  if (has(InputChange::Rounded))
    parts.push_back(Joined(note.rounded) + " rounded to fit the 80 columns an input file reads");
  std::string text = ComponentLabel(note.component, NameOf(components, note.component));
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : "; ") + parts[i];
  return text;
}

std::string ConversionsTogetherText() { return "--to-model and --to-input cannot be given together"; }

std::string ConversionNeedsFileText(std::string_view option) {
  return std::string(option) + " needs the FILE to convert";
}

std::string GroupsDroppedText() { return "the groups are left out: an input file has none"; }

std::string NotOneLinkAGroupText(long number, std::string_view name) {
  const std::string label = ComponentLabel(number, name);  // "component 3 (Pilot): "
  // Cuts the ": " that ComponentLabel ends with, so that the label can stand in the middle of a
  // sentence. This depends on that ending being exactly two characters.
  return "--per-group: " + label.substr(0, label.size() - 2) + " is in no group, and each link is a group";
}

}  // namespace rigidsum
