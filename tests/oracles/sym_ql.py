#!/usr/bin/env python3
"""Expected results of the symmetric eigen solver: the eigenvalues
(ascending), the eigenvectors as columns, and the work vector that the
"line 229" trace records show, for the fixed matrices of the solver's tests.

Formulas: those of src/eigen/sym_ql.cpp, evaluated again step by step in
the same order of operations: Tred2's Householder reduction to tridiagonal
form (T4: one reflection per row from the last up, a row with nothing left
of its sub-diagonal taken as it stands, g of the sign opposite to f's sign
bit; T5 and T6: the accumulation of the transformations), then Tql2's QL
iterations with implicit shifts (Q2: the sub-diagonal renumbered; Q3: the
negligibility bound b = max over l of (|d(l)| + |e(l)|) * 2^-47, never
decreasing; Q4: a selection sort that moves only a strictly smaller value).
The matrix is worked in place, as SymQl hands the same storage to both.
Rerun: python3 tests/oracles/sym_ql.py
Values in: src/eigen/sym_ql_test.cpp (ZeroLeftOfSubdiagonalSkipsReflection,
TraceShowsEachHouseholderColumn); src/assembly/system_totals_test.cpp
imports sym_ql() through tests/oracles/system_totals.py.
Python floats are IEEE doubles and math.sqrt rounds as the program's sqrt.
"""
import math
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import show

QL_EPSILON = 2.0 ** -47
QL_MAX_ITERATIONS = 30


def tred2(n, z, d, e, records):
    """Reduces the row-major n x n matrix z in place; d, e the diagonal and
    the sub-diagonal (e[0] = 0). Appends (j, e) for each "line 229" record."""
    def Z(i, j):
        return z[(i - 1) * n + (j - 1)]

    def set_Z(i, j, v):
        z[(i - 1) * n + (j - 1)] = v

    # T4: one Householder reflection per row, from the last up to row 2.
    if n != 1:
        for i in range(n, 1, -1):
            l = i - 1
            h = 0.0
            scale = 0.0
            if i >= 3:
                for k in range(1, i - 1):
                    scale = abs(Z(i, k)) + scale
            if i < 3 or scale == 0:  # T4b, T4c
                e[i - 1] = Z(i, l)
                d[i - 1] = h
                continue
            scale = abs(Z(i, l)) + scale  # T4d
            for k in range(1, l + 1):
                set_Z(i, k, Z(i, k) / scale)
                h = (Z(i, k) * Z(i, k)) + h
            f = Z(i, l)  # T4e
            g = math.sqrt(h) if math.copysign(1.0, f) < 0 else -math.sqrt(h)
            e[i - 1] = scale * g
            h = h - (f * g)
            set_Z(i, l, f - g)
            f = 0.0  # T4f
            for j in range(1, l + 1):
                set_Z(j, i, Z(i, j) / (scale * h))
                g = 0.0
                for k in range(1, j + 1):
                    g = (Z(j, k) * Z(i, k)) + g
                for k in range(j + 1, l + 1):
                    g = (Z(k, j) * Z(i, k)) + g
                e[j - 1] = g / h
                records.append((j, list(e)))
                f = (e[j - 1] * Z(i, j)) + f
            hh = f / (h + h)
            for j in range(1, l + 1):
                f = Z(i, j)
                g = e[j - 1] - (hh * f)
                e[j - 1] = g
                for k in range(1, j + 1):
                    set_Z(j, k, (Z(j, k) - (e[k - 1] * f)) - (Z(i, k) * g))
            for k in range(1, l + 1):
                set_Z(i, k, Z(i, k) * scale)
            d[i - 1] = h  # T4g

    # T5, T6: accumulate the transformations.
    d[0] = 0.0
    e[0] = 0.0
    for i in range(1, n + 1):
        l = i - 1
        if d[i - 1] != 0:
            for j in range(1, l + 1):
                g = 0.0
                for k in range(1, l + 1):
                    g = (Z(i, k) * Z(k, j)) + g
                for k in range(1, l + 1):
                    set_Z(k, j, Z(k, j) - (Z(k, i) * g))
        d[i - 1] = Z(i, i)
        set_Z(i, i, 1.0)
        for j in range(1, l + 1):
            set_Z(i, j, 0.0)
            set_Z(j, i, 0.0)


def tql2(n, d, e, z, limit=QL_MAX_ITERATIONS):
    """Eigenvalues into d, the rotations applied to z; returns ierr."""
    def Z(i, j):
        return z[(i - 1) * n + (j - 1)]

    def set_Z(i, j, v):
        z[(i - 1) * n + (j - 1)] = v

    if n == 1:  # Q1
        return 0
    for i in range(2, n + 1):  # Q2
        e[i - 2] = e[i - 1]
    f = 0.0
    b = 0.0
    e[n - 1] = 0.0
    for l in range(1, n + 1):  # Q3
        j = 0
        h = (abs(d[l - 1]) + abs(e[l - 1])) * QL_EPSILON
        if h > b:
            b = h
        m = l
        while m < n and not (abs(e[m - 1]) <= b):
            m += 1
        if m != l:
            while True:
                if j == limit:
                    return l
                j += 1
                g = d[l - 1]
                p = (d[l] - g) / (e[l - 1] + e[l - 1])
                r = math.sqrt((p * p) + 1)
                d[l - 1] = e[l - 1] / (p + math.copysign(r, p))
                shift = g - d[l - 1]
                for i in range(l + 1, n + 1):
                    d[i - 1] = d[i - 1] - shift
                f = f + shift
                p = d[m - 1]
                c = 1.0
                s = 0.0
                for i in range(m - 1, l - 1, -1):
                    g = e[i - 1] * c
                    hq = c * p
                    if abs(e[i - 1]) > abs(p):
                        c = p / e[i - 1]
                        r = math.sqrt((c * c) + 1)
                        e[i] = (e[i - 1] * s) * r
                        s = 1 / r
                        c = c * s
                    else:
                        c = e[i - 1] / p
                        r = math.sqrt((c * c) + 1)
                        e[i] = (s * p) * r
                        s = c / r
                        c = 1 / r
                    p = (d[i - 1] * c) - (s * g)
                    d[i] = (((c * g) + (d[i - 1] * s)) * s) + hq
                    for k in range(1, n + 1):
                        t = Z(k, i + 1)
                        set_Z(k, i + 1, (Z(k, i) * s) + (c * t))
                        set_Z(k, i, (Z(k, i) * c) - (s * t))
                e[l - 1] = s * p
                d[l - 1] = c * p
                if not (abs(e[l - 1]) > b):
                    break
        d[l - 1] = d[l - 1] + f
    for ii in range(2, n + 1):  # Q4
        i = ii - 1
        k = i
        p = d[i - 1]
        for jj in range(ii, n + 1):
            if d[jj - 1] < p:
                k = jj
                p = d[jj - 1]
        if k != i:
            d[k - 1] = d[i - 1]
            d[i - 1] = p
            for r in range(1, n + 1):
                t = Z(r, i)
                set_Z(r, i, Z(r, k))
                set_Z(r, k, t)
    return 0


def sym_ql(n, a):
    """(eigval, vectors row-major, ierr, records) as SymQl leaves them, the
    work vector starting at zero as in the tests."""
    z = [float(x) for x in a]
    d = [0.0] * n
    e = [0.0] * n
    records = []
    tred2(n, z, d, e, records)
    ierr = tql2(n, d, e, z)
    return d, z, ierr, records


if __name__ == '__main__':
    print('# ZeroLeftOfSubdiagonalSkipsReflection: eigval, then the vectors row by row')
    d, z, ierr, records = sym_ql(3, [2, 1, 0, 1, 3, 1, 0, 1, 4])
    assert ierr == 0 and not records
    show('eigval', d)
    show('vectors', z)
    print('# TraceShowsEachHouseholderColumn: the "line 229" work vectors, eigval, vectors')
    for what, a in [('full matrix', [4, 1, 2, 1, 3, 5, 2, 5, 6]),
                    ('element (3, 2) is -0', [4, 1, 2, 1, 3, -0.0, 2, -0.0, 6])]:
        d, z, ierr, records = sym_ql(3, a)
        assert ierr == 0
        for j, e in records:
            show('%s: line 229 record %d' % (what, j), e)
        show(what + ': eigval', d)
        show(what + ': vectors', z)
