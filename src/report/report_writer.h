// The results report "rigidsum.out" after its input section: the component
// blocks, the three groups of the system section, and the principal moments
// and axes (or the solver's error line).
#pragma once

#include "assembly/system_totals.h"
#include "input/component.h"
#include "report/out_file.h"

namespace rigidsum {

// "   COMPONENT  DATA  LISTED  BELOW".
void WriteComponentHeader(OutFile& out);

// The five lines of component `number`: name, weight, moments, CG, products
// (in the order xy, yz, xz).
void WriteComponentBlock(OutFile& out, int number, const Component& cp);

// System weight, moments about the origin and the CG.
void WriteSystemWeightAndCG(OutFile& out, const SystemTotals& sys);

// Moments and products about the CG (products in the order xy, xz, yz).
void WriteSystemInertias(OutFile& out, const SystemTotals& sys);

// The explanatory lines before the principal axes.
void WritePrincipalAxesHeading(OutFile& out);

// The three eigenvalue and eigenvector pairs; vectors are the columns of arr.
void WriteEigenResults(OutFile& out, const double arr[3][3], const double eigval[3]);

// "Error!  ierr=" and the code, on the console and in the report alike.
void WriteSolverError(OutFile& out, int ierr);

}  // namespace rigidsum
