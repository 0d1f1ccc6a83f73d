// One computation, phase by phase: see computation.h.
#include "driver/computation.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "assembly/placement.h"
#include "eigen/sym_ql.h"
#include "input/input_file.h"
#include "report/report_writer.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

// Carries one open input file through the whole calculation: a scan that echoes and counts, a
// rewind, a second pass that fills the table, then the components one by one, the system totals
// and the principal axes. RunComputation fixes the order, and each phase leaves its numbers in
// RunResults for the next. The other functions here turn counts, failures and non-finite results
// into lines on the error stream. Numbers in those lines are held in a small buffer whose view is
// valid only while the Number lives.
struct Number {
  char text[24];
  std::size_t size;
  std::string_view view() const { return {text, size}; }
};

// 24 characters are enough for any long long, whose longest text has 20 ("-9223372036854775808"),
// so the to_chars error code needs no test. The text has no terminating zero; `size` marks its
// end.
Number ToText(long long value) {
  Number n;
  n.size = static_cast<std::size_t>(std::to_chars(n.text, n.text + sizeof n.text, value).ptr - n.text);
  return n;
}

// Decides the warning with quiet tests only (no floating-point flag of its own).
int ClassifyComponent(const Component& cp, const Element& el) {
  const double values[] = {cp.weight, cp.IxxCG, cp.IyyCG, cp.IzzCG, cp.xl,  cp.IxxCO, cp.IyyCO,
                           cp.IzzCO,  cp.IxyCO, cp.IyzCO, cp.IxzCO, cp.xcg, cp.ycg,   cp.zcg};
  bool finite = true;
  for (double v : values) finite = finite && std::isfinite(v);
  // Finite results end the matter: a zero length alone gives no warning.
  if (finite) return WARN_NONE;
  // Tested before the normal, so a component with both lengths zero is reported as having
  // coincident points.
  if (el.lgth == 0) return WARN_COINCIDENT_POINTS;
  if (el.normal_length == 0) return WARN_THIRD_POINT_ON_AXIS;
  return WARN_NOT_FINITE;
}

void WriteWarning(OutFile& errors, int number, const Component& cp, int warning) {
  Number n = ToText(number);
  Line line;
  for (std::string_view part : {std::string_view("rigidsum: warning: component "), n.view(),
                                std::string_view(" ("), TrimmedName(cp.name),
                                std::string_view("): "), std::string_view(WarningText(warning))})
    FreeText(line, part);
  WriteRecord(errors, line);
}

int ReportReadFailure(OutFile& errors, std::string_view input_name, const ReadFailure& failure) {
  Number line = ToText(failure.line);
  Number item = ToText(failure.item);
  // A system error comes first, then the end of the file; the item number is given only when a
  // line was there but a value on it could not be read.
  if (failure.error != 0) {
    WriteError(errors, {"cannot read ", input_name, ": line ", line.view(), ": ",
                        std::strerror(failure.error)});
  } else if (failure.end_of_file) {
    WriteError(errors, {"cannot read ", input_name, ": the file ends before line ", line.view()});
  } else {
    WriteError(errors, {"cannot read ", input_name, ": line ", line.view(), ", item ", item.view(),
                        " is missing or not a number of its kind"});
  }
  return 2;
}

}  // namespace

const char* WarningText(int warning) {
  switch (warning) {
    case WARN_COINCIDENT_POINTS: return "P1 and P2 coincide";
    case WARN_THIRD_POINT_ON_AXIS: return "the third point lies on the axis";
    case WARN_NOT_FINITE: return "its weight, inertias or centre of gravity are not finite";
    default: return "";
  }
}

void WriteError(OutFile& errors, std::initializer_list<std::string_view> parts) {
  Line line;
  FreeText(line, "rigidsum: ");
  for (std::string_view part : parts) FreeText(line, part);
  WriteRecord(errors, line);
  FlushOutFile(errors);
}

int CheckWrites(const RunStreams& io) {
  for (OutFile* file : {io.report, io.trace, io.console}) {
    // Flushes before testing, because a buffered write may fail only when the buffer is written
    // out. The error stream is not checked, as there is nowhere left to report its failure.
    FlushOutFile(*file);
    if (file->error != 0) {
      WriteError(*io.errors, {"cannot write ", file->name, ": ", std::strerror(file->error)});
      return 2;
    }
  }
  return 0;
}

int RunComputation(std::FILE* input, std::string_view input_name, const RunStreams& io,
                   RunResults& results) {
  OutFile& out = *io.report;
  OutFile& dbg = *io.trace;
  LineReader reader{input};
  reader.whole_blocks = true;  // the input is a regular file or a file in memory

  const int ncomp = ReadAndScanInputData(reader, out, *io.console);
  // A failed echo or count line ends the run here, before the component limit is looked at.
  if (int status = CheckWrites(io)) return status;
  // Must come before the read pass: the table and `results.warning` have room for MAX_COMPONENTS
  // entries.
  if (ncomp > MAX_COMPONENTS) {
    Number count = ToText(ncomp);
    WriteError(*io.errors, {input_name, ": ", count.view(),
                            " complete components, more than the limit of 200"});
    return 2;
  }
  if (!RewindReader(reader)) {
    WriteError(*io.errors, {"cannot rewind ", input_name, ": ", std::strerror(errno)});
    return 2;
  }
  ComponentTable& table = results.table;
  ReadFailure failure;
  if (ReadComponentTable(reader, table, ncomp, failure) != 0) {
    CheckWrites(io);
    return ReportReadFailure(*io.errors, input_name, failure);
  }

  WriteComponentHeader(out);
  SystemTotals& sys = results.sys;
  // The loop adds to these totals, so results used for an earlier run must start again from zero.
  sys = SystemTotals{};
  for (int i = 1; i <= table.ncomp; ++i) {
    Component& cp = table.at(i);
    Element el;
    EvaluateElement(cp, el, dbg);
    PlaceComponent(i, cp, el, dbg);
    WriteComponentBlock(out, i, cp);
    AccumulateComponent(sys, cp);
    // A warning doesn't take the component out of the run: its block is already written and it has
    // been passed to the totals.
    results.warning[i - 1] = ClassifyComponent(cp, el);
    if (results.warning[i - 1] != WARN_NONE) WriteWarning(*io.errors, i, cp, results.warning[i - 1]);
  }

  ComputeSystemCG(sys);
  WriteSystemWeightAndCG(out, sys);
  // The centre of gravity is known only once all components are summed, so the inertias about it
  // are a separate step that is given the table again.
  ComputeInertiaAboutCG(sys, table);
  WriteSystemInertias(out, sys);
  WritePrincipalAxesHeading(out);

  FillInertiaMatrix(sys, results.arr);
  WriteFree(dbg, "arr matrix");
  // The tensor has to be traced before SymQl, which replaces it with the eigenvectors.
  for (const auto& row : results.arr) WriteRecord(dbg, MatrixRowLine(row[0], row[1], row[2]));
  // The solver expects a zero work vector, and `results` may hold one from an earlier run.
  std::memset(results.subdiag, 0, sizeof results.subdiag);
  SymQl(3, &results.arr[0][0], results.eigval, results.subdiag, results.ierr, &dbg);

  // A solver failure is reported in place of the eigenvectors and values, but doesn't change the
  // exit status.
  if (results.ierr != 0) {
    WriteSolverError(*io.console, results.ierr);
    WriteSolverError(out, results.ierr);
  } else {
    WriteEigenResults(out, results.arr, results.eigval);
  }
  // The closing message claims success, so the files are checked before it; the check after it
  // catches a failure to write the message itself.
  if (int status = CheckWrites(io)) return status;
  WriteFree(*io.console, "Normal stop. File rigidsum.out added to your directory.");
  return CheckWrites(io);
}

}  // namespace rigidsum
