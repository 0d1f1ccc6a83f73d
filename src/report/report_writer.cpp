// Report writer: see report_writer.h and, for ReportText, rigidsum/report.h.
// Labels keep their blanks: they set the columns the numbers start in.
#include "report/report_writer.h"

#include <cstdint>
#include <memory>

#include "base/lines.h"
#include "rigidsum/report.h"

namespace rigidsum {

void WriteInputHeader(OutFile& out) { WriteFree(out, "INPUT DATA"); }

void ReportEcho::Line(std::string_view text) { WriteFree(out_, text); }

// Only the upper end is clamped: where long has 64 bits, a count of 3000000000 is written as
// 2147483647, while zero or a negative count passes through the cast unchanged.
void WriteCountRecord(OutFile& out, long count) {
  // The count is a 4-byte integer in the record; no file holds more.
  const std::int32_t kgood = count < INT32_MAX ? static_cast<std::int32_t>(count) : INT32_MAX;
  WriteFree(out, kgood, " objects read from input file");
}

void WriteComponentHeader(OutFile& out) { WriteFree(out, "   COMPONENT  DATA  LISTED  BELOW"); }

void WriteComponentBlock(OutFile& out, int number, std::string_view name, const ComponentResult& cp) {
  // Number in columns 13-23, name from column 28.
  WriteFree(out, "Component ", number, "   ", name);
  const Mat3& I = cp.inertia;
  WriteLabelled(out, "Weight, lbs.      ", {cp.weight});
  WriteLabelled(out, "IxxCO,IyyCO,IzzCO=", {I.xx, I.yy, I.zz});
  WriteLabelled(out, "xcg,ycg,zcg=      ", {cp.cg.x, cp.cg.y, cp.cg.z});
  // The values must follow the order in the label, here Iyz before Ixz. WriteSystemInertias puts
  // Ixz first, so the two lists cannot be copied from one to the other.
  WriteLabelled(out, "IxyCO,IyzCO,IxzCO=", {I.xy, I.yz, I.xz});
}

void WriteSystemWeightAndCG(OutFile& out, const StructureResult& sys) {
  WriteFree(out, " ");
  WriteFree(out, " SYSTEM DATA LISTED BELOW");
  WriteFree(out, " WT=LBS, INERTIAS=SLUGS FT SQUARED");
  // The ")" without its "(" is the report's own text, compared byte for byte.
  WriteFree(out, " C.G.=INS, SECOND MOMENT=SLUG FT SQUARED)");
  WriteFree(out, " ");
  // These are the moments about the origin; the moments about the CG come from inertia_cg in
  // WriteSystemInertias.
  const Mat3& I0 = sys.inertia_origin;
  WriteLabelled(out, " System weight   ", {sys.weight});
  WriteLabelled(out, " Ixx0,Iyy0,Izz0  ", {I0.xx, I0.yy, I0.zz});
  // "xbap" for xbar is the report's own label, compared byte for byte.
  WriteLabelled(out, " xbap,ybar,zbar  ", {sys.cg.x, sys.cg.y, sys.cg.z});
}

void WriteSystemInertias(OutFile& out, const StructureResult& sys) {
  const Mat3& I = sys.inertia_cg;
  WriteFree(out, " ");
  WriteLabelled(out, " Ixx,Iyy,Izz ", {I.xx, I.yy, I.zz});
  WriteLabelled(out, " Ixy,Ixz,Iyz ", {I.xy, I.xz, I.yz});
}

void WritePrincipalAxesHeading(OutFile& out) {
  WriteFree(out, " ");
  WriteFree(out, " inertias (eigenvalues) about system principal axes with axis");
  WriteFree(out, " direction cosines (eigenvectors) relating the principal axes");
  WriteFree(out, " to the x, y, and z system axes in that sequence");
  WriteFree(out, " ");
  WriteFree(out, " ");
}

// Entry k of the moments belongs to column k of the axes, so reordering one without the other
// would pair a moment with the wrong axis. The numbers written start at 1: k = 0 gives eigenvalue
// 1, directly followed by eigenvector 1.
void WriteEigenResults(OutFile& out, const PrincipalAxes& principal) {
  const double moments[3] = {principal.moments.x, principal.moments.y, principal.moments.z};
  for (int k = 0; k < 3; ++k) {
    const Vec3 axis = Column(principal.axes, k);
    WriteEigenvalue(out, k + 1, moments[k]);
    WriteEigenvector(out, k + 1, axis.x, axis.y, axis.z);
  }
}

void WriteSolverError(OutFile& out, int ierr) { WriteFree(out, "Error!  ierr=", ierr); }

void WriteSystemSection(OutFile& out, const StructureResult& sys) {
  WriteSystemWeightAndCG(out, sys);
  WriteSystemInertias(out, sys);
  WritePrincipalAxesHeading(out);
  // The heading is already out by now, so a report of a failed solve has it too, followed by the
  // error line in place of the pairs. Any status other than IterationLimit takes the other branch.
  if (sys.principal.status == SolverStatus::IterationLimit) {
    WriteSolverError(out, sys.principal.unconverged);
  } else {
    WriteEigenResults(out, sys.principal);
  }
}

void WriteResultSections(OutFile& out, const std::vector<Component>& components, const Results& results) {
  WriteComponentHeader(out);
  // The results set the number of blocks, and names are matched by index. With three results and
  // two components, the third block is still written, as number 3 with an empty name; components
  // beyond the results are ignored.
  for (std::size_t i = 0; i < results.components.size(); ++i) {
    std::string_view name;  // (a conditional expression here would make a temporary string)
    if (i < components.size()) name = components[i].name;
    WriteComponentBlock(out, static_cast<int>(i) + 1, name, results.components[i]);
  }
  WriteSystemSection(out, results.structure);
}

// Builds the whole report in memory with the same section writers, in file order: header, input
// lines, count, results. `results` should be computed from this `reading`, since names and blocks
// are paired by index alone.
std::string ReportText(const Reading& reading, const Results& results) {
  std::string text;
  auto out = std::make_unique<OutFile>();
  AttachMemory(*out, "rigidsum.out", &text, /*crlf=*/true);
  WriteInputHeader(*out);
  ReportEcho echo(*out);
  // The stored lines pass through ReportEcho, so they are laid out just as lines echoed during a
  // scan.
  for (std::string_view line : Lines(reading.lines)) echo.Line(line);
  WriteCountRecord(*out, reading.count);
  WriteResultSections(*out, reading.components, results);
  return text;
}

}  // namespace rigidsum
