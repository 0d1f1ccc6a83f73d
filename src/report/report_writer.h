// The results report "rigidsum.out": its input section (the copy of the
// input and the count), the component blocks, the three groups of the
// system section, and the principal moments and axes (or the solver's error
// line).
#pragma once

#include <string_view>
#include <vector>

#include "report/out_file.h"
#include "rigidsum/computation.h"
#include "rigidsum/reading.h"

namespace rigidsum {

// "INPUT DATA", the first line of the report.
void WriteInputHeader(OutFile& out);

// Copies each line it is given into the report, as the scan reads it.
class ReportEcho final : public LineSink {
 public:
  explicit ReportEcho(OutFile& out) : out_(out) {}
  void Line(std::string_view text) override;

 private:
  OutFile& out_;
};

// The count record: the count right-justified in 11 columns, then
// " objects read from input file" (the console shows the same record).
void WriteCountRecord(OutFile& out, long count);

// "   COMPONENT  DATA  LISTED  BELOW".
void WriteComponentHeader(OutFile& out);

// The five lines of component `number`: name, weight, moments, CG, products
// (in the order xy, yz, xz).
void WriteComponentBlock(OutFile& out, int number, std::string_view name, const ComponentResult& cp);

// System weight, moments about the origin and the CG.
void WriteSystemWeightAndCG(OutFile& out, const StructureResult& sys);

// Moments and products about the CG (products in the order xy, xz, yz).
void WriteSystemInertias(OutFile& out, const StructureResult& sys);

// The explanatory lines before the principal axes.
void WritePrincipalAxesHeading(OutFile& out);

// The three eigenvalue and eigenvector pairs; vectors are the columns of the axes.
void WriteEigenResults(OutFile& out, const PrincipalAxes& principal);

// "Error!  ierr=" and the code, on the console and in the report alike.
void WriteSolverError(OutFile& out, int ierr);

// The system section and the closing group: everything after the component
// blocks.
void WriteSystemSection(OutFile& out, const StructureResult& sys);

// The component blocks (names from `components`) and the system section.
void WriteResultSections(OutFile& out, const std::vector<Component>& components, const Results& results);

}  // namespace rigidsum
