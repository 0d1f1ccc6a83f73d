// Eigenvalues and eigenvectors of a real symmetric n by n matrix: Householder
// reduction to tridiagonal form (Tred2), then the QL method with implicit
// shifts (Tql2), after the published TRED2 and TQL2 procedures. Two points
// differ from the common versions and are kept on purpose, because results
// are compared bit for bit: the reduction skips a row whose elements left of
// the sub-diagonal are all zero, and negligibility is judged with the fixed
// relative precision QL_EPSILON = 2^-47, not the double epsilon.
//
// Matrices are n*n doubles in row-major order; indices in the comments are
// 1-based (row, column). Only the lower triangle of the input is used.
//
// The comments in sym_ql.cpp number the steps: T1 to T6 those of Tred2 (T1
// to T3 the trace of the input and its copy, T4 one Householder reflection
// per row from the last up, its parts T4a to T4g, T5 and T6 the
// accumulation of the transformations), Q1 to Q4 those of Tql2 (Q1 ierr and
// the 1 by 1 case, Q2 the renumbering of the sub-diagonal, Q3 the QL
// iterations for each eigenvalue, its parts Q3a to Q3e, Q4 the sort).
#pragma once

#include "rigidsum/trace.h"

namespace rigidsum {

// The QL iterations allowed for each eigenvalue.
constexpr int QL_MAX_ITERATIONS = 30;

constexpr double QL_EPSILON = 0x1p-47;
static_assert(QL_EPSILON == 7.105427357601002e-15);

// Eigenvalues (ascending) into eigval and eigenvectors (columns of amat).
// subdiag is work space of n doubles. ierr: 0 on success, otherwise the index
// l of the eigenvalue whose iteration reached `iteration_limit` (normally
// QL_MAX_ITERATIONS; no matrix found, non-numbers and infinities included,
// needs more than a handful); eigval(1..l-1) then hold eigenvalues, unsorted,
// and the rest is not usable. Reports its trace records to `trace` (none
// when null).
void SymQl(int n, double* amat, double* eigval, double* subdiag, int& ierr, TraceSink* trace,
           int iteration_limit = QL_MAX_ITERATIONS);

// A = Z T Z^T with T tridiagonal: diagonal d[0..n-1], sub-diagonal e[1..n-1]
// (e[0] = 0). a and z may be the same storage.
void Tred2(int n, const double* a, double* d, double* e, double* z, TraceSink* trace);

// Eigen decomposition of the tridiagonal (d, e) from Tred2, applied to z.
void Tql2(int n, double* d, double* e, double* z, int& ierr, int iteration_limit = QL_MAX_ITERATIONS);

}  // namespace rigidsum
