// Report writer: see report_writer.h and, for ReportText, rigidsum/report.h.
// Labels keep their blanks: they set the columns the numbers start in.
#include "report/report_writer.h"

#include <cstdint>
#include <memory>

#include "rigidsum/report.h"

namespace rigidsum {

void WriteInputHeader(OutFile& out) { WriteFree(out, "INPUT DATA"); }

void ReportEcho::Line(std::string_view text) { WriteFree(out_, text); }

void WriteCountRecord(OutFile& out, long count) {
  // The count is a 4-byte integer in the record; no file holds more.
  const std::int32_t kgood = count < INT32_MAX ? static_cast<std::int32_t>(count) : INT32_MAX;
  WriteFree(out, kgood, " objects read from input file");
}

void WriteComponentHeader(OutFile& out) { WriteFree(out, "   COMPONENT  DATA  LISTED  BELOW"); }

void WriteComponentBlock(OutFile& out, int number, std::string_view name, const ComponentResult& cp) {
  // Number in columns 13-23, name from column 28.
  WriteFree(out, "Component ", number, "   ", name);
  WriteLabelled(out, "Weight, lbs.      ", {cp.weight});
  WriteLabelled(out, "IxxCO,IyyCO,IzzCO=", {cp.IxxCO, cp.IyyCO, cp.IzzCO});
  WriteLabelled(out, "xcg,ycg,zcg=      ", {cp.xcg, cp.ycg, cp.zcg});
  WriteLabelled(out, "IxyCO,IyzCO,IxzCO=", {cp.IxyCO, cp.IyzCO, cp.IxzCO});
}

void WriteSystemWeightAndCG(OutFile& out, const SystemResult& sys) {
  WriteFree(out, " ");
  WriteFree(out, " SYSTEM DATA LISTED BELOW");
  WriteFree(out, " WT=LBS, INERTIAS=SLUGS FT SQUARED");
  // The ")" without its "(" is the report's own text, compared byte for byte.
  WriteFree(out, " C.G.=INS, SECOND MOMENT=SLUG FT SQUARED)");
  WriteFree(out, " ");
  WriteLabelled(out, " System weight   ", {sys.wtot});
  WriteLabelled(out, " Ixx0,Iyy0,Izz0  ", {sys.Ixx0, sys.Iyy0, sys.Izz0});
  // "xbap" for xbar is the report's own label, compared byte for byte.
  WriteLabelled(out, " xbap,ybar,zbar  ", {sys.xbar, sys.ybar, sys.zbar});
}

void WriteSystemInertias(OutFile& out, const SystemResult& sys) {
  WriteFree(out, " ");
  WriteLabelled(out, " Ixx,Iyy,Izz ", {sys.Ixx, sys.Iyy, sys.Izz});
  WriteLabelled(out, " Ixy,Ixz,Iyz ", {sys.Ixy, sys.Ixz, sys.Iyz});
}

void WritePrincipalAxesHeading(OutFile& out) {
  WriteFree(out, " ");
  WriteFree(out, " inertias (eigenvalues) about system principal axes with axis");
  WriteFree(out, " direction cosines (eigenvectors) relating the principal axes");
  WriteFree(out, " to the x, y, and z system axes in that sequence");
  WriteFree(out, " ");
  WriteFree(out, " ");
}

void WriteEigenResults(OutFile& out, const SystemResult& sys) {
  for (int k = 0; k < 3; ++k) {
    WriteEigenvalue(out, k + 1, sys.eigval[k]);
    WriteEigenvector(out, k + 1, sys.arr[0][k], sys.arr[1][k], sys.arr[2][k]);
  }
}

void WriteSolverError(OutFile& out, int ierr) { WriteFree(out, "Error!  ierr=", ierr); }

void WriteSystemSection(OutFile& out, const SystemResult& sys) {
  WriteSystemWeightAndCG(out, sys);
  WriteSystemInertias(out, sys);
  WritePrincipalAxesHeading(out);
  if (sys.ierr != 0) {
    WriteSolverError(out, sys.ierr);
  } else {
    WriteEigenResults(out, sys);
  }
}

std::string ReportText(const Reading& reading, const Results& results) {
  std::string text;
  auto out = std::make_unique<OutFile>();
  auto memo = std::make_unique<FieldMemo>();
  AttachMemory(*out, "rigidsum.out", &text, /*crlf=*/true);
  out->memo = memo.get();
  WriteInputHeader(*out);
  ReportEcho echo(*out);
  for (std::size_t start = 0; start < reading.echo.size();) {
    std::size_t end = reading.echo.find('\n', start);
    if (end == std::string::npos) end = reading.echo.size();
    echo.Line(std::string_view(reading.echo).substr(start, end - start));
    start = end + 1;
  }
  WriteCountRecord(*out, reading.count);
  WriteComponentHeader(*out);
  for (std::size_t i = 0; i < results.components.size(); ++i) {
    std::string_view name;  // (a conditional expression here would make a temporary string)
    if (i < reading.components.size()) name = reading.components[i].name;
    WriteComponentBlock(*out, static_cast<int>(i) + 1, name, results.components[i]);
  }
  WriteSystemSection(*out, results.system);
  return text;
}

}  // namespace rigidsum
