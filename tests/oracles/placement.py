#!/usr/bin/env python3
"""Expected results of the placement of an evaluated element: its direction
cosines, its CG in the structure's axes, its six inertia terms about that
CG in slug*ft^2, and the trace records the placement writes.

Formulas: those of src/assembly/placement.cpp, evaluated again in the same
order of operations: the default third point when P3 is (0, 0, 0) (P1 plus
a quarter turn of P2 - P1 about z, or P1 + (0, lgth, 0) for a vertical
axis); x' = (P2 - P1)/lgth, z' = x' x (P3 - P1) scaled to unit length,
y' = z' x x' not scaled again; the terms of R diag(IxxCG, IyyCG, IzzCG) R^T,
each sum from the left, divided by 4632; the CG at P1 + xl x'.
Rerun: python3 tests/oracles/placement.py
Values in: src/assembly/placement_test.cpp (DiagonalRodHasNegativeProduct,
GeneralOrientationMatchesRotatedTensor; the other tests there hold values
exact by construction: whole numbers, or a moment divided by 4632).
Python floats are IEEE doubles and math.sqrt rounds as the program's sqrt.
"""
import math
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import c_string, free, labelled, show

SLUG_FT2_FACTOR = 4632.0


def distance(p, q):
    dx, dy, dz = q[0] - p[0], q[1] - p[1], q[2] - p[2]
    return math.sqrt(((dx * dx) + (dy * dy)) + (dz * dz))


def default_third_point(p1, p2, lgth):
    x3, y3, z3 = p1[0] - (p2[1] - p1[1]), p1[1] + (p2[0] - p1[0]), p1[2]
    if p2[1] == p1[1] and p2[0] == p1[0]:
        y3 = p1[1] + lgth
    return (x3, y3, z3)


def axes(p1, p2, p3, lgth):
    """The nine direction cosines as rows (lx, ly, lz), (mx, my, mz), (nx, ny, nz)."""
    lx, mx, nx = (p2[0] - p1[0]) / lgth, (p2[1] - p1[1]) / lgth, (p2[2] - p1[2]) / lgth
    vx, vy, vz = p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]
    lz = (mx * vz) - (nx * vy)
    mz = (nx * vx) - (lx * vz)
    nz = (lx * vy) - (mx * vx)
    s = math.sqrt(((lz * lz) + (mz * mz)) + (nz * nz))
    lz, mz, nz = lz / s, mz / s, nz / s
    ly = (mz * nx) - (mx * nz)
    my = (nz * lx) - (nx * lz)
    ny = (mx * lz) - (lx * mz)
    return (lx, ly, lz), (mx, my, mz), (nx, ny, nz)


def place(p1, p2, p3, lgth, Ix, Iy, Iz, xl, weight, number=1):
    """(IxxCO, IyyCO, IzzCO, IxyCO, IyzCO, IxzCO, xcg, ycg, zcg) and the records."""
    if p3 == (0.0, 0.0, 0.0):
        p3 = default_third_point(p1, p2, lgth)
    (lx, ly, lz), (mx, my, mz), (nx, ny, nz) = axes(p1, p2, p3, lgth)
    F = SLUG_FT2_FACTOR
    ixx = (((lx * lx) * Ix + (ly * ly) * Iy) + (lz * lz) * Iz) / F
    iyy = (((mx * mx) * Ix + (my * my) * Iy) + (mz * mz) * Iz) / F
    izz = (((nx * nx) * Ix + (ny * ny) * Iy) + (nz * nz) * Iz) / F
    ixy = (((Ix * lx) * mx + (Iy * ly) * my) + (Iz * lz) * mz) / F
    ixz = (((Ix * lx) * nx + (Iy * ly) * ny) + (Iz * lz) * nz) / F
    iyz = (((Ix * mx) * nx + (Iy * my) * ny) + (Iz * mz) * nz) / F
    cg = (p1[0] + (xl * lx), p1[1] + (xl * mx), p1[2] + (xl * nx))
    records = [labelled('lgth', [lgth]), labelled('lx,ly,lz', [lx, ly, lz]),
               labelled('mx,my,mz', [mx, my, mz]), labelled('nx,ny,nz', [nx, ny, nz]),
               free('Component ', number, '  weight=', weight),
               labelled('IxxCO,IyyCO,IzzCO=', [ixx, iyy, izz]), labelled('xcg,ycg,zcg=', list(cg)),
               labelled('IxyCO,IyzCO,IxzCO=', [ixy, iyz, ixz])]
    return (ixx, iyy, izz, ixy, iyz, ixz) + cg, records


if __name__ == '__main__':
    print('# DiagonalRodHasNegativeProduct: IxxCO, IyyCO, IzzCO, IxyCO, IyzCO, IxzCO, xcg, ycg, zcg')
    values, _ = place((0.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 0.0, 0.0), math.sqrt(2.0),
                      0.0, 100.0, 100.0, 0.5, 2.5)
    show('diagonal rod', values)

    print('# GeneralOrientationMatchesRotatedTensor: lgth, then the nine values; then the records')
    p1, p2, p3 = (-14.7, 21.9, -14.8), (-28.7, -4.6, -9.3), (0.2, 26.5, -13.5)
    lgth = distance(p1, p2)
    values, records = place(p1, p2, p3, lgth, 176.54, 145.02, 137.08, 11.3, 2.5)
    show('general orientation', (lgth,) + values)
    print('records')
    print('    ' + c_string(records))

