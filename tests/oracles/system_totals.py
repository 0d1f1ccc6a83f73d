#!/usr/bin/env python3
"""Expected results of the system totals: the sums over the placed
components (wtot, sumwx, sumwy, sumwz, Ixx0, Iyy0, Izz0, and the products
about the origin Ixy0, Ixz0, Iyz0), the structure's
CG (xbar, ybar, zbar), its inertia tensor about the CG (Ixx, Iyy, Izz, Ixy,
Ixz, Iyz), and the principal moments and axes of one system.

Formulas: those of src/assembly/system_totals.cpp, evaluated again in the
same order of operations: each component added as (its term + the running
sum) + (w (d1^2 + d2^2))/4632 about the origin, the products (own +
running) - ((w d1) d2)/4632; xbar = sumwx/wtot and so
on; a second pass with each component's distances from the system CG, the
products (own + running) - ((w dx) dy)/4632; then the matrix rows (Ixx,
Ixy, Ixz), (Ixy, Iyy, Iyz), (Ixz, Iyz, Izz) through the eigen solver of
tests/oracles/sym_ql.py.
Rerun: python3 tests/oracles/system_totals.py
Values in: src/assembly/system_totals_test.cpp (ThreeComponentsSumInOrder,
SingleComponentIsItsOwnSystem, TwoPointMassesOnTheDiagonal).
Python floats are IEEE doubles.
"""
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import show
from sym_ql import sym_ql

SLUG_FT2_FACTOR = 4632.0


def totals(parts):
    """parts: (weight, xcg, ycg, zcg, IxxCO, IyyCO, IzzCO, IxyCO, IyzCO, IxzCO) each.
    Returns (sumwx, sumwy, sumwz), the thirteen totals in the test's order:
    wtot, Ixx0, Iyy0, Izz0, xbar, ybar, zbar, Ixx, Iyy, Izz, Ixy, Ixz, Iyz,
    and the products about the origin (Ixy0, Ixz0, Iyz0)."""
    F = SLUG_FT2_FACTOR
    wtot = Ixx0 = Iyy0 = Izz0 = Ixy0 = Ixz0 = Iyz0 = sumwx = sumwy = sumwz = 0.0
    for w, x, y, z, ixx, iyy, izz, ixy, iyz, ixz in parts:
        wtot = w + wtot
        Ixx0 = (ixx + Ixx0) + (w * ((z * z) + (y * y))) / F
        Iyy0 = (iyy + Iyy0) + (w * ((z * z) + (x * x))) / F
        Izz0 = (izz + Izz0) + (w * ((x * x) + (y * y))) / F
        Ixy0 = (ixy + Ixy0) - ((w * x) * y) / F
        Ixz0 = (ixz + Ixz0) - ((w * x) * z) / F
        Iyz0 = (iyz + Iyz0) - ((w * y) * z) / F
        sumwx = (w * x) + sumwx
        sumwy = (w * y) + sumwy
        sumwz = (w * z) + sumwz
    xbar, ybar, zbar = sumwx / wtot, sumwy / wtot, sumwz / wtot
    Ixx = Iyy = Izz = Ixy = Ixz = Iyz = 0.0
    for w, x, y, z, ixx, iyy, izz, ixy, iyz, ixz in parts:
        dx, dy, dz = x - xbar, y - ybar, z - zbar
        Ixx = (ixx + Ixx) + (w * ((dy * dy) + (dz * dz))) / F
        Iyy = (iyy + Iyy) + (w * ((dz * dz) + (dx * dx))) / F
        Izz = (izz + Izz) + (w * ((dy * dy) + (dx * dx))) / F
        Ixy = (ixy + Ixy) - ((w * dx) * dy) / F
        Ixz = (ixz + Ixz) - ((w * dx) * dz) / F
        Iyz = (iyz + Iyz) - ((w * dy) * dz) / F
    return ((sumwx, sumwy, sumwz),
            (wtot, Ixx0, Iyy0, Izz0, xbar, ybar, zbar, Ixx, Iyy, Izz, Ixy, Ixz, Iyz),
            (Ixy0, Ixz0, Iyz0))


def matrix(t):
    wtot, Ixx0, Iyy0, Izz0, xbar, ybar, zbar, Ixx, Iyy, Izz, Ixy, Ixz, Iyz = t
    return [Ixx, Ixy, Ixz, Ixy, Iyy, Iyz, Ixz, Iyz, Izz]


if __name__ == '__main__':
    print('# ThreeComponentsSumInOrder: sumwx, sumwy, sumwz, then the thirteen totals')
    for what, parts in [
            ('first weight 36.428', [
                (36.428, -33.821, -12.308, -1.237, 0.2146, 1.6581, 2.206, -0.0309, 0.0594, 0.0423),
                (10.787, -11.956, 39.66, -13.184, 1.2925, 0.2526, 0.6537, -0.1339, 0.1724, 0.0905),
                (43.749, 38.926, 8.971, 34.508, 1.6071, 1.2562, 2.8442, 0.1612, 0.1798, -0.0063)]),
            ('first weight 22.153', [
                (22.153, -1.947, -25.127, 39.276, 1.1912, 2.6054, 1.9395, -0.1481, 0.1584, -0.1655),
                (26.593, -10.06, 6.548, -7.923, 2.2913, 2.9266, 1.9107, -0.1007, -0.1734, -0.0673),
                (49.041, -12.519, -28.987, -6.685, 1.2004, 0.8417, 1.8346, -0.0483, 0.0839, 0.1213)])]:
        sums, t, origin = totals(parts)
        show(what + ': sums', sums)
        show(what + ': totals', t)
        show(what + ': products about the origin', origin)

    print('# SingleComponentIsItsOwnSystem: the thirteen totals')
    show('single component', totals([(0.3, 0.7, -1.9, 2.3, 0.011, 0.027, 0.031, -0.0041, 0.0052, -0.0063)])[1])

    print('# TwoPointMassesOnTheDiagonal: the totals, then eigval and the vectors row by row')
    _, t, _ = totals([(3.0, 7.0, 7.0, 0.0) + (0.0,) * 6, (3.0, -7.0, -7.0, 0.0) + (0.0,) * 6])
    show('two = 2wa^2/4632 = Ixx', t[7:8])
    show('two point masses: totals', t)
    d, z, ierr, _ = sym_ql(3, matrix(t))
    assert ierr == 0
    show('two point masses: eigval', d)
    show('two point masses: vectors', z)
