// Symmetric eigen solver: see sym_ql.h. Every update below keeps the order of
// its terms (an accumulation adds the new term to the running sum, g = x*y + g)
// because the report prints these values to 17 digits.
#include "eigen/sym_ql.h"

#include <cmath>
#include <vector>

namespace rigidsum {

namespace {

// 1-based views of a row-major matrix and of a vector.
struct Mat {
  double* p;
  int n;
  double& operator()(int r, int c) const { return p[(r - 1) * n + (c - 1)]; }
};
struct Vec {
  double* p;
  double& operator()(int i) const { return p[i - 1]; }
};

// A free-format record of `lead` followed by `count` doubles.
void TraceDoubles(TraceSink* trace, std::initializer_list<TraceItem> lead, const double* values, int count) {
  std::vector<TraceItem> items(lead);
  for (int k = 0; k < count; ++k) items.emplace_back(values[k]);
  trace->Free(items.data(), items.size());
}

// The first three rows (all columns), as the trace shows them.
void TraceRows(TraceSink* trace, int n, const double* a) {
  if (trace == nullptr) return;
  for (int r = 0; r < n && r < 3; ++r) {
    if (n == 3) {
      TraceFree(trace, a[r * n], a[r * n + 1], a[r * n + 2]);
    } else {
      TraceDoubles(trace, {}, a + r * n, n);
    }
  }
}

// The record "line 229": the column index and the whole sub-diagonal vector.
// The label is the trace's own text (it names no line of this file),
// compared byte for byte.
void TraceSubdiagonal(TraceSink* trace, int n, int j, const double* e) {
  if (trace == nullptr) return;
  if (n == 3) {
    TraceFree(trace, "line 229", j, e[0], e[1], e[2]);
  } else {
    TraceDoubles(trace, {"line 229", j}, e, n);
  }
}

}  // namespace

void SymQl(int n, double* amat, double* eigval, double* subdiag, int& ierr, TraceSink* trace,
           int iteration_limit) {
  TraceFree(trace, "Entering SymQl");
  TraceRows(trace, n, amat);
  Tred2(n, amat, eigval, subdiag, amat, trace);
  Tql2(n, eigval, subdiag, amat, ierr, iteration_limit);
}

void Tred2(int n, const double* a_in, double* d_in, double* e_in, double* z_in, TraceSink* trace) {
  const Mat Z{z_in, n};
  const Vec d{d_in}, e{e_in};

  // T1-T3: trace the input, copy its lower triangle, trace the copy.
  TraceFree(trace, "Entering Tred2");
  TraceRows(trace, n, a_in);
  if (a_in != z_in) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= i; ++j) Z(i, j) = a_in[(i - 1) * n + (j - 1)];
  }
  TraceFree(trace, "z");
  TraceRows(trace, n, z_in);

  // T4: one Householder reflection per row, from the last up to row 2.
  if (n != 1) {
    for (int i = n; i >= 2; --i) {
      const int l = i - 1;
      double h = 0;
      double scale = 0;
      if (i >= 3) {
        for (int k = 1; k <= i - 2; ++k) scale = std::fabs(Z(i, k)) + scale;
      }
      // T4b, T4c: nothing to annihilate left of the sub-diagonal; its element
      // is taken as it stands, whatever its size and sign.
      if (i < 3 || scale == 0) {
        e(i) = Z(i, l);
        d(i) = h;
        continue;
      }
      // T4d: scale the row and form its squared norm.
      scale = std::fabs(Z(i, l)) + scale;
      for (int k = 1; k <= l; ++k) {
        Z(i, k) = Z(i, k) / scale;
        h = (Z(i, k) * Z(i, k)) + h;
      }
      // T4e: g takes the sign opposite to f's sign bit (-0 counts as negative).
      double f = Z(i, l);
      double g = std::signbit(f) ? std::sqrt(h) : -std::sqrt(h);
      e(i) = scale * g;
      h = h - (f * g);
      Z(i, l) = f - g;
      // T4f: p = A u / h into e, then the rank-two update of the leading block.
      f = 0;
      for (int j = 1; j <= l; ++j) {
        Z(j, i) = Z(i, j) / (scale * h);
        g = 0;
        for (int k = 1; k <= j; ++k) g = (Z(j, k) * Z(i, k)) + g;
        for (int k = j + 1; k <= l; ++k) g = (Z(k, j) * Z(i, k)) + g;
        e(j) = g / h;
        TraceSubdiagonal(trace, n, j, e_in);
        f = (e(j) * Z(i, j)) + f;
      }
      const double hh = f / (h + h);
      for (int j = 1; j <= l; ++j) {
        f = Z(i, j);
        g = e(j) - (hh * f);
        e(j) = g;
        for (int k = 1; k <= j; ++k) Z(j, k) = (Z(j, k) - (e(k) * f)) - (Z(i, k) * g);
      }
      for (int k = 1; k <= l; ++k) Z(i, k) = Z(i, k) * scale;
      d(i) = h;  // T4g
    }
  }

  // T5, T6: accumulate the transformations.
  d(1) = 0;
  e(1) = 0;
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    if (d(i) != 0) {
      for (int j = 1; j <= l; ++j) {
        double g = 0;
        for (int k = 1; k <= l; ++k) g = (Z(i, k) * Z(k, j)) + g;
        for (int k = 1; k <= l; ++k) Z(k, j) = Z(k, j) - (Z(k, i) * g);
      }
    }
    d(i) = Z(i, i);
    Z(i, i) = 1;
    for (int j = 1; j <= l; ++j) {
      Z(i, j) = 0;
      Z(j, i) = 0;
    }
  }
}

void Tql2(int n, double* d_in, double* e_in, double* z_in, int& ierr, int iteration_limit) {
  const Mat Z{z_in, n};
  const Vec d{d_in}, e{e_in};

  ierr = 0;  // Q1
  if (n == 1) return;

  // Q2: renumber the sub-diagonal to e(1..n-1).
  for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
  double f = 0, b = 0;
  e(n) = 0;

  for (int l = 1; l <= n; ++l) {  // Q3
    int j = 0;
    // b: the largest negligibility bound met so far, over all earlier l too.
    const double h = (std::fabs(d(l)) + std::fabs(e(l))) * QL_EPSILON;
    if (h > b) b = h;
    // Look for a negligible sub-diagonal element; the search never passes n
    // (values that are not numbers compare false).
    int m = l;
    while (m < n && !(std::fabs(e(m)) <= b)) ++m;

    if (m != l) {
      do {
        if (j == iteration_limit) {
          ierr = l;
          return;  // eigenvalues left unsorted
        }
        ++j;
        // Shift.
        double g = d(l);
        double p = (d(l + 1) - g) / (e(l) + e(l));
        double r = std::sqrt((p * p) + 1);
        d(l) = e(l) / (p + std::copysign(r, p));
        const double shift = g - d(l);
        for (int i = l + 1; i <= n; ++i) d(i) = d(i) - shift;
        f = f + shift;
        // QL sweep from m-1 up to l.
        p = d(m);
        double c = 1, s = 0;
        for (int i = m - 1; i >= l; --i) {
          g = e(i) * c;
          const double hq = c * p;
          if (std::fabs(e(i)) > std::fabs(p)) {
            c = p / e(i);
            r = std::sqrt((c * c) + 1);
            e(i + 1) = (e(i) * s) * r;
            s = 1 / r;
            c = c * s;
          } else {
            c = e(i) / p;
            r = std::sqrt((c * c) + 1);
            e(i + 1) = (s * p) * r;
            s = c / r;
            c = 1 / r;
          }
          p = (d(i) * c) - (s * g);
          d(i + 1) = (((c * g) + (d(i) * s)) * s) + hq;
          for (int k = 1; k <= n; ++k) {
            const double t = Z(k, i + 1);
            Z(k, i + 1) = (Z(k, i) * s) + (c * t);
            Z(k, i) = (Z(k, i) * c) - (s * t);
          }
        }
        e(l) = s * p;
        d(l) = c * p;
      } while (std::fabs(e(l)) > b);
    }
    d(l) = d(l) + f;
  }

  // Q4: selection sort, ascending; only a strictly smaller value moves, so
  // equal eigenvalues keep their order.
  for (int ii = 2; ii <= n; ++ii) {
    const int i = ii - 1;
    int k = i;
    double p = d(i);
    for (int jj = ii; jj <= n; ++jj) {
      if (d(jj) < p) {
        k = jj;
        p = d(jj);
      }
    }
    if (k != i) {
      d(k) = d(i);
      d(i) = p;
      for (int r = 1; r <= n; ++r) {
        const double t = Z(r, i);
        Z(r, i) = Z(r, k);
        Z(r, k) = t;
      }
    }
  }
}

}  // namespace rigidsum
