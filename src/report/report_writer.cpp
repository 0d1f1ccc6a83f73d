// Report writer: see report_writer.h. Labels keep their blanks: they set the
// columns the numbers start in.
#include "report/report_writer.h"

namespace rigidsum {

void WriteComponentHeader(OutFile& out) { WriteFree(out, "   COMPONENT  DATA  LISTED  BELOW"); }

void WriteComponentBlock(OutFile& out, int number, const Component& cp) {
  // Number in columns 13-23, name from column 28.
  WriteFree(out, "Component ", number, "   ", TrimmedName(cp.name));
  WriteLabelled(out, "Weight, lbs.      ", {cp.weight});
  WriteLabelled(out, "IxxCO,IyyCO,IzzCO=", {cp.IxxCO, cp.IyyCO, cp.IzzCO});
  WriteLabelled(out, "xcg,ycg,zcg=      ", {cp.xcg, cp.ycg, cp.zcg});
  WriteLabelled(out, "IxyCO,IyzCO,IxzCO=", {cp.IxyCO, cp.IyzCO, cp.IxzCO});
}

void WriteSystemWeightAndCG(OutFile& out, const SystemTotals& sys) {
  WriteFree(out, " ");
  WriteFree(out, " SYSTEM DATA LISTED BELOW");
  WriteFree(out, " WT=LBS, INERTIAS=SLUGS FT SQUARED");
  WriteFree(out, " C.G.=INS, SECOND MOMENT=SLUG FT SQUARED)");
  WriteFree(out, " ");
  WriteLabelled(out, " System weight   ", {sys.wtot});
  WriteLabelled(out, " Ixx0,Iyy0,Izz0  ", {sys.Ixx0, sys.Iyy0, sys.Izz0});
  WriteLabelled(out, " xbap,ybar,zbar  ", {sys.xbar, sys.ybar, sys.zbar});
}

void WriteSystemInertias(OutFile& out, const SystemTotals& sys) {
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

void WriteEigenResults(OutFile& out, const double arr[3][3], const double eigval[3]) {
  for (int k = 0; k < 3; ++k) {
    WriteRecord(out, EigenvalueLine(k + 1, eigval[k]));
    WriteRecord(out, EigenvectorLine(k + 1, arr[0][k], arr[1][k], arr[2][k]));
  }
}

void WriteSolverError(OutFile& out, int ierr) { WriteFree(out, "Error!  ierr=", ierr); }

}  // namespace rigidsum
