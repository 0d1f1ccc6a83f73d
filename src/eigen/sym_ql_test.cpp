// Tests of the symmetric eigen solver: fixed matrices with their exact bits,
// the trace records, values that are not numbers, the iteration limit with
// the report's error line, and residual and orthogonality bounds on random
// and structured matrices of sizes 1 to 8.
//
// The hexfloat values below come from tests/oracles/sym_ql.py, a separate
// step-by-step evaluation of the reduction and the QL iteration in the same
// order of operations (Python floats are IEEE doubles); the fixed cases are
// also checked against their exact eigenvalues and eigenvectors.
#include "eigen/sym_ql.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bits.h"

#include "line_text.h"
#include "memory_run.h"
#include "rigidsum/report.h"

namespace rigidsum {
namespace {

struct Solution {
  std::vector<double> eigval;
  std::vector<double> vectors;  // row-major, eigenvectors as columns
  int ierr = -1;
  std::string trace;
};

// Runs SymQl on a copy of the row-major n x n matrix, the work vector zero.
Solution Solve(int n, const std::vector<double>& a, int iteration_limit = QL_MAX_ITERATIONS) {
  Solution s;
  s.vectors = a;
  s.eigval.assign(n, 0.0);
  std::vector<double> subdiag(n, 0.0);
  TraceText trace;
  SymQl(n, s.vectors.data(), s.eigval.data(), subdiag.data(), s.ierr, &trace, iteration_limit);
  s.trace = trace.text;
  return s;
}

std::string Records(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

// The trace of a 3 x 3 call before any "line 229" record: the input three
// times (SymQl, Tred2, and Z, which is the same storage).
std::string InputRecords(const std::vector<double>& a) {
  auto row = [&](int r) { return FreeText(a[3 * r], a[3 * r + 1], a[3 * r + 2]); };
  return Records({FreeText("Entering SymQl"), row(0), row(1), row(2), FreeText("Entering Tred2"),
                  row(0), row(1), row(2), FreeText("z"), row(0), row(1), row(2)});
}

// Diagonal and zero matrices: no reflection, no iteration, and a stable sort
// that keeps equal eigenvalues in their order (so (2, 1, 1) yields the y axis
// before the z axis).
TEST(SymQlTest, DiagonalMatricesSortStably) {
  struct Case {
    double diagonal[3];
    double eigval[3];
    int axis[3];  // the structure axis (0 x, 1 y, 2 z) of eigenvector k
  };
  const Case cases[] = {
      {{3, 1, 2}, {1, 2, 3}, {1, 2, 0}},
      {{2, 1, 1}, {1, 1, 2}, {1, 2, 0}},
      {{0, 0, 0}, {0, 0, 0}, {0, 1, 2}},
      {{-1, 5, -1}, {-1, -1, 5}, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diagonal[0] << ", " << c.diagonal[1] << ", " << c.diagonal[2]);
    std::vector<double> a = {c.diagonal[0], 0, 0, 0, c.diagonal[1], 0, 0, 0, c.diagonal[2]};
    Solution s = Solve(3, a);
    EXPECT_EQ(s.ierr, 0);
    EXPECT_EQ(s.trace, InputRecords(a));  // no "line 229" record
    for (int k = 0; k < 3; ++k) {
      EXPECT_BITS(s.eigval[k], c.eigval[k]);
      for (int r = 0; r < 3; ++r) EXPECT_BITS(s.vectors[3 * r + k], r == c.axis[k] ? 1.0 : 0.0);
    }
  }
}

// The negligibility bound never decreases: 1e8 sets b = 1e8 * 2^-47, about
// 7e-7, and the later coupling 1e-7 between 2 and 3 falls below it, so 2 and
// 3 come out exactly, with the structure's axes.
TEST(SymQlTest, BoundSetByEarlierEigenvalueStays) {
  Solution s = Solve(3, {1e8, 0, 0, 0, 2, 1e-7, 0, 1e-7, 3});
  ASSERT_EQ(s.ierr, 0);
  const double want_val[3] = {2, 3, 1e8};
  const int axis[3] = {1, 2, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_BITS(s.eigval[k], want_val[k]);
    for (int r = 0; r < 3; ++r) EXPECT_BITS(s.vectors[3 * r + k], r == axis[k] ? 1.0 : 0.0);
  }
}

TEST(SymQlTest, OneByOneMatrixIsItsOwnEigenvalue) {
  Solution s = Solve(1, {-5.0});
  EXPECT_EQ(s.ierr, 0);
  EXPECT_BITS(s.eigval[0], -5.0);
  EXPECT_BITS(s.vectors[0], 1.0);
}

// Rows (2, 1, 0), (1, 3, 1), (0, 1, 4): element (3, 1) is zero, so row 3 is
// not reflected and its sub-diagonal 1 is taken as it stands. A reduction
// that reflected it would turn the second eigenvector into (-1, -1, 1)/sqrt 3.
TEST(SymQlTest, ZeroLeftOfSubdiagonalSkipsReflection) {
  const std::vector<double> a = {2, 1, 0, 1, 3, 1, 0, 1, 4};
  Solution s = Solve(3, a);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_EQ(s.trace, InputRecords(a));

  const double want_val[3] = {0x1.4498517a7b355p+0, 0x1.8p+1, 0x1.2ed9eba16132bp+2};
  const double want_vec[9] = {
      0x1.93cd3a2c8198fp-1,  0x1.279a74590331dp-1,  0x1.b0cb174df99c6p-3,
      -0x1.279a74590331dp-1, 0x1.279a74590331cp-1,  0x1.279a74590331bp-1,
      0x1.b0cb174df99c7p-3,  -0x1.279a74590331bp-1, 0x1.93cd3a2c8198dp-1,
  };
  for (int k = 0; k < 3; ++k) EXPECT_BITS(s.eigval[k], want_val[k]);
  for (int i = 0; i < 9; ++i) EXPECT_BITS(s.vectors[i], want_vec[i]);

  // The exact solution: 3 - sqrt 3, 3, 3 + sqrt 3 with the eigenvectors
  // (1, 1 - r, 2 - r)/sqrt(12 - 6r), (1, 1, -1)/sqrt 3, (1, 1 + r, 2 + r)/sqrt(12 + 6r).
  const double r = std::sqrt(3.0);
  const double exact_val[3] = {3 - r, 3, 3 + r};
  const double exact_vec[3][3] = {{1, 1 - r, 2 - r}, {1, 1, -1}, {1, 1 + r, 2 + r}};
  const double norm[3] = {std::sqrt(12 - 6 * r), r, std::sqrt(12 + 6 * r)};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(s.eigval[k], exact_val[k], 1e-15);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.vectors[3 * i + k], exact_vec[k][i] / norm[k], 1e-15);
  }
}

// A full matrix reflects row 3: two "line 229" records, the first showing
// the work vector's second element still zero. In the second matrix f,
// element (3, 2), is -0: its sign bit is set, so g = +sqrt(h) and e(3) = +2.
TEST(SymQlTest, TraceShowsEachHouseholderColumn) {
  struct Case {
    std::vector<double> a;
    double e1, e2, e3;  // the work vector in the "line 229" records
    double eigval[3];
    double vectors[9];
  };
  const Case cases[] = {
      {{4, 1, 2, 1, 3, 5, 2, 5, 6},
       0x1.268d83d68fd99p+1, 0x1.09988372edc83p+2, -0x1.58a68a4a8d9f3p+2,
       {-0x1.8300f49d1cb20p-1, 0x1.a47e8bf13f2dap+1, 0x1.4f106c4d81ffdp+3},
       {0x1.73f7e4058ba20p-4, 0x1.e2601c5044beep-1, -0x1.4a6e2e1883cbap-2,
        0x1.932b3cfadfe86p-1, -0x1.10b0926b8d83cp-2, -0x1.1c9ee31768eddp-1,
        -0x1.38262087da5ddp-1, -0x1.a0ffca4d0bafcp-3, -0x1.8839225ac0809p-1}},
      {{4, 1, 2, 1, 3, -0.0, 2, -0.0, 6},
       3, -2, 2,
       {0x1.fffffffffffffp+0, 0x1.d93ea5dcf5306p+1, 0x1.d360ad118567ep+2},
       {-0x1.5555555555554p-1, 0x1.0641b6c80b11fp-1, 0x1.153b1d605dd03p-1,
        0x1.5555555555555p-1, 0x1.7824d70d0df1ap-1, 0x1.01b90dbaab3bdp-3,
        0x1.5555555555554p-2, -0x1.c78c81140b7ecp-2, 0x1.a999b3e366026p-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "element (3, 2) " << c.a[7]);
    Solution s = Solve(3, c.a);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.trace, InputRecords(c.a) + Records({FreeText("line 229", 1, c.e1, 0.0, c.e3),
                                                    FreeText("line 229", 2, c.e1, c.e2, c.e3)}));
    for (int k = 0; k < 3; ++k) EXPECT_BITS(s.eigval[k], c.eigval[k]);
    for (int i = 0; i < 9; ++i) EXPECT_BITS(s.vectors[i], c.vectors[i]);
  }
}

// Only the lower triangle enters: garbage above the diagonal changes the
// first trace records and nothing else.
TEST(SymQlTest, UpperTriangleDoesNotEnter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> a = {4, 1, 2, 1, 3, 5, 2, 5, 6};
  const std::vector<double> lower = {4, nan, -1e300, 1, 3, 7, 2, 5, 6};
  Solution clean = Solve(3, a), dirty = Solve(3, lower);
  EXPECT_EQ(dirty.ierr, clean.ierr);
  for (int k = 0; k < 3; ++k) EXPECT_BITS(dirty.eigval[k], clean.eigval[k]);
  for (int i = 0; i < 9; ++i) EXPECT_BITS(dirty.vectors[i], clean.vectors[i]);
  EXPECT_EQ(dirty.trace.substr(0, InputRecords(lower).size()), InputRecords(lower));
  EXPECT_EQ(dirty.trace.substr(InputRecords(lower).size()), clean.trace.substr(InputRecords(a).size()));
}

// A non-number or an infinity anywhere in the lower triangle: the solver
// ends, either with ierr or with results that are not finite, and touches
// nothing outside its n x n matrix and its two vectors of n.
TEST(SymQlTest, NonFiniteEntryEndsWithoutOverrun) {
  const double inf = std::numeric_limits<double>::infinity();
  const double GUARD = -12345.0;
  const std::vector<double> base = {4, 1, 2, 1, 3, 5, 2, 5, 6};
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c <= r; ++c) {
        SCOPED_TRACE(testing::Message() << bad << " at (" << r + 1 << ", " << c + 1 << ")");
        std::vector<double> amat(9 + 3, GUARD), eigval(3 + 3, GUARD), subdiag(3 + 3, GUARD);
        std::copy(base.begin(), base.end(), amat.begin());
        amat[3 * r + c] = bad;
        if (r != c) amat[3 * c + r] = bad;
        std::fill(subdiag.begin(), subdiag.begin() + 3, 0.0);
        int ierr = -1;
        SymQl(3, amat.data(), eigval.data(), subdiag.data(), ierr, nullptr);

        bool all_finite = true;
        for (int k = 0; k < 3; ++k) all_finite = all_finite && std::isfinite(eigval[k]);
        for (int i = 0; i < 9; ++i) all_finite = all_finite && std::isfinite(amat[i]);
        EXPECT_TRUE(ierr != 0 || !all_finite) << "ierr " << ierr;
        EXPECT_GE(ierr, 0);
        EXPECT_LE(ierr, 3);
        for (int i = 9; i < 12; ++i) EXPECT_EQ(amat[i], GUARD);
        for (int i = 3; i < 6; ++i) EXPECT_EQ(eigval[i], GUARD);
        for (int i = 3; i < 6; ++i) EXPECT_EQ(subdiag[i], GUARD);
      }
    }
  }
}

// The failure path: ierr is the index of the eigenvalue that ran out of
// iterations and the solver returns at once, leaving the values unsorted.
// The full matrix needs four iterations for its first eigenvalue; in the
// second, 5 needs none and is an eigenvalue while 2 and 3 wait unchanged.
TEST(SymQlTest, IterationLimitGivesTheEigenvalueIndex) {
  struct Case {
    std::vector<double> a;
    int limit, ierr;
  };
  const Case cases[] = {
      {{4, 1, 2, 1, 3, 5, 2, 5, 6}, 3, 1},
      {{4, 1, 2, 1, 3, 5, 2, 5, 6}, 4, 0},
      {{5, 0, 0, 0, 2, 1, 0, 1, 3}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", a(1, 1) " << c.a[0]);
    EXPECT_EQ(Solve(3, c.a, c.limit).ierr, c.ierr);
  }
  Solution s = Solve(3, {5, 0, 0, 0, 2, 1, 0, 1, 3}, 0);
  EXPECT_BITS(s.eigval[0], 5.0);
  EXPECT_BITS(s.eigval[1], 2.0);
  EXPECT_BITS(s.eigval[2], 3.0);
}

// A whole run's side of a failure: the report ends with "Error!  ierr=" in
// place of the six eigen lines, the trace is as it would be without the
// failure, and the results say which eigenvalue did not converge.
TEST(SymQlTest, RunReportsFailureInPlaceOfTheEigenLines) {
  auto run = [](int limit) {
    return RunInMemory("Weight one\n1 3 0 0 0 0 0\n7 7 0 0 0 0 0 0 0\n"
                       "Weight two\n1 3 0 0 0 0 0\n-7 -7 0 0 0 0 0 0 0\n",
                       limit);
  };
  const MemoryRun normal = run(QL_MAX_ITERATIONS);
  const MemoryRun failed = run(0);

  const std::size_t eigen_lines = normal.report.find(" eigenvalue    1");
  ASSERT_NE(eigen_lines, std::string::npos);
  EXPECT_EQ(failed.report, normal.report.substr(0, eigen_lines) + " Error!  ierr=           1\r\n");
  EXPECT_EQ(failed.trace, normal.trace);
  EXPECT_EQ(failed.results.structure.principal.status, SolverStatus::IterationLimit);
  EXPECT_EQ(failed.results.structure.principal.unconverged, 1);
  EXPECT_EQ(normal.results.structure.principal.status, SolverStatus::Converged);
  EXPECT_EQ(normal.results.structure.principal.unconverged, 0);
}

// ---------------------------------------------------------------------------
// Properties on random and structured matrices, as LAPACK's tests of its
// symmetric eigen drivers measure them (1-norms, eps = 2^-52):
//   residual     |A V - V L| / (n |A| eps)
//   orthogonality |V^T V - I| / (n eps)
// both below 30, and the eigenvalues ascending.

enum MatrixKind { UNIFORM, REPEATED, NEARLY_REPEATED, GRADED_DOWN, GRADED_UP, SPARSE, SCALED, SMALL_INTEGERS, KIND_COUNT };
const char* const KIND_NAME[KIND_COUNT] = {"uniform", "repeated", "nearly repeated", "graded down",
                                           "graded up", "sparse", "scaled", "small integers"};

using Matrix = std::vector<double>;

double Norm1(int n, const std::vector<long double>& m) {
  long double best = 0;
  for (int c = 0; c < n; ++c) {
    long double sum = 0;
    for (int r = 0; r < n; ++r) sum += std::fabs(m[r * n + c]);
    if (sum > best) best = sum;
  }
  return static_cast<double>(best);
}

// Q diag(lambda) Q^T with Q the product of two random Householder reflections.
Matrix WithEigenvalues(int n, const std::vector<double>& lambda, std::mt19937_64& rng) {
  std::normal_distribution<double> normal;
  std::vector<long double> q(n * n, 0);
  for (int i = 0; i < n; ++i) q[i * n + i] = 1;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<long double> v(n);
    long double vv = 0;
    for (auto& x : v) {
      x = normal(rng);
      vv += x * x;
    }
    for (int r = 0; r < n; ++r) {  // q = q (I - 2 v v^T / v^T v)
      long double qv = 0;
      for (int k = 0; k < n; ++k) qv += q[r * n + k] * v[k];
      for (int c = 0; c < n; ++c) q[r * n + c] -= 2 * qv * v[c] / vv;
    }
  }
  Matrix a(n * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c <= r; ++c) {
      long double sum = 0;
      for (int k = 0; k < n; ++k) sum += q[r * n + k] * lambda[k] * q[c * n + k];
      a[r * n + c] = a[c * n + r] = static_cast<double>(sum);
    }
  return a;
}

Matrix RandomMatrix(int n, MatrixKind kind, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  Matrix a(n * n);
  auto symmetric = [&](auto entry) {
    for (int r = 0; r < n; ++r)
      for (int c = 0; c <= r; ++c) a[r * n + c] = a[c * n + r] = entry(r, c);
  };
  switch (kind) {
    case UNIFORM: symmetric([&](int, int) { return u(rng); }); break;
    case REPEATED: {
      std::vector<double> lambda(n);
      for (int k = 0; k < n; ++k) lambda[k] = k < n / 2 + 1 ? 2.0 : -1.0;
      return WithEigenvalues(n, lambda, rng);
    }
    case NEARLY_REPEATED: {
      std::vector<double> lambda(n);
      for (int k = 0; k < n; ++k) lambda[k] = 1 + k * 1e-13 * (k % 2 ? 1 : -1);
      return WithEigenvalues(n, lambda, rng);
    }
    case GRADED_DOWN: symmetric([&](int r, int c) { return u(rng) * std::pow(10.0, -2.0 * (r + c)); }); break;
    case GRADED_UP: symmetric([&](int r, int c) { return u(rng) * std::pow(10.0, 2.0 * (r + c)); }); break;
    case SPARSE: symmetric([&](int r, int c) { return (rng() % 3 == 0 || r == c) ? u(rng) : 0.0; }); break;
    case SCALED: {
      const double scale = rng() % 2 ? 0x1p-600 : 0x1p+600;
      symmetric([&](int, int) { return u(rng) * scale; });
      break;
    }
    case SMALL_INTEGERS: symmetric([&](int, int) { return double(int(rng() % 7) - 3); }); break;
    case KIND_COUNT: break;
  }
  return a;
}

TEST(SymQlTest, RandomMatricesMeetResidualAndOrthogonalityBounds) {
  std::mt19937_64 rng(20090210);
  const long double eps = std::numeric_limits<double>::epsilon();
  double worst_residual = 0, worst_orthogonality = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 1 + trial % 8;
    const auto kind = static_cast<MatrixKind>((trial / 8) % KIND_COUNT);
    const Matrix a = RandomMatrix(n, kind, rng);
    std::vector<double> v = a, eigval(n), subdiag(n, 0.0);
    int ierr = -1;
    SymQl(n, v.data(), eigval.data(), subdiag.data(), ierr, nullptr);

    std::ostringstream what;
    what << "trial " << trial << ", " << KIND_NAME[kind] << ", n = " << n << ", matrix" << std::hexfloat;
    for (double x : a) what << ' ' << x;
    SCOPED_TRACE(what.str());
    ASSERT_EQ(ierr, 0);
    for (int k = 1; k < n; ++k) EXPECT_LE(eigval[k - 1], eigval[k]);

    std::vector<long double> av(n * n), a_ld(a.begin(), a.end()), vtv(n * n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        long double sum = 0, dot = 0;
        for (int k = 0; k < n; ++k) {
          sum += static_cast<long double>(a[r * n + k]) * v[k * n + c];
          dot += static_cast<long double>(v[k * n + r]) * v[k * n + c];
        }
        av[r * n + c] = sum - static_cast<long double>(v[r * n + c]) * eigval[c];
        vtv[r * n + c] = dot - (r == c ? 1 : 0);
      }
    const double norm_a = Norm1(n, a_ld);
    const double residual = norm_a == 0 ? Norm1(n, av) : Norm1(n, av) / (n * norm_a * eps);
    const double orthogonality = Norm1(n, vtv) / (n * eps);
    EXPECT_LT(residual, 30);
    EXPECT_LT(orthogonality, 30);
    worst_residual = std::max(worst_residual, residual);
    worst_orthogonality = std::max(worst_orthogonality, orthogonality);
  }
  RecordProperty("worst_residual", std::to_string(worst_residual));
  RecordProperty("worst_orthogonality", std::to_string(worst_orthogonality));
}

}  // namespace
}  // namespace rigidsum
