#!/usr/bin/env python3
"""Expected results of shape codes 1 to 3, the point mass, the tube and the
cone frustum: weight, IxxCG, IyyCG, IzzCG and xl of each case, and the
shape's own trace records.

Formulas: those of src/shapes/point_tube_cone.cpp, evaluated again in the
same order of operations: the point mass's moments a, b, c times 4632; the
thin-walled tube (a == b, rho its weight) and the hollow tube of volume
volcyl = (a^2 - b^2) * 3.1415265 * (L - c) around a central gap c; the thin
conical shell (a == b) and the hollow frustum with its ki, kii, kiii terms;
rho by the weight-or-density rule (above 0.4 it is the weight).
Rerun: python3 tests/oracles/point_tube_cone.py
Values in: src/shapes/point_tube_cone_test.cpp (the table ROWS).
Python floats are IEEE doubles; the program's literals enter at single
precision through f32.
"""
import math
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import DENSITY_LIMIT, c_string, f32, free, labelled, show

SLUG_FT2_FACTOR = 4632.0


def weight_or_density(rho, volume):
    w = rho * volume
    if rho > DENSITY_LIMIT:
        w = rho
    return w, w / volume


def point_mass(rho, a, b, c):
    return (rho, a * SLUG_FT2_FACTOR, b * SLUG_FT2_FACTOR, c * SLUG_FT2_FACTOR, 0.0), []


def tube(rho, a, b, c, L):
    if a == b:
        ixx = (a * a) * rho
        iyy = ((L * L * L - c * c * c) * rho) / ((L - c) * 12) + (a * a) * (rho * 0.5)
        return (rho, ixx, iyy, iyy, L / 2), []
    b = 0.0 if b < 0 else b
    c = 0.0 if c < 0 else c
    volcyl = ((a * a - b * b) * f32(3.1415265)) * (L - c)
    w, rho = weight_or_density(rho, volcyl)
    ixx = (a * a + b * b) * (w * 0.5)
    iyy = ((L * L * L - c * c * c) * w) / ((L - c) * 12) + (a * a + b * b) * (w * 0.25)
    return (w, ixx, iyy, iyy, L / 2), [free('volcyl', volcyl)]


def fourth_degree(x, y):
    return ((((x * x * x * x) + (x * x * x) * y) + (x * x) * (y * y)) + x * (y * y * y)) + (y * y * y * y)


def end_term(x, y, L):
    if y == x:
        return fourth_degree(x, y) * L
    return ((y * y * y * y * y - x * x * x * x * x) * L) / (y - x)


def frustum(rho, a, b, c, d, e, L):
    if a == b:
        V = ((e * math.sqrt((a - c) * (a - c) + L * L)) * f32(3.14159)) * (a + c)
        w = rho * V
        xl = (L / 3) * ((c + c + a) / (c + a))
        iyy = (((a + a) * c) / ((a + c) * (a + c)) + 1) * ((L * L * w) / 18) + (w / 4) * (a * a + c * c)
        ixx = (a * a + c * c) * (w / 2)
        return (w, ixx, iyy, iyy, xl), []
    section = ((((c * c + (a * a + a * c)) - b * b) - b * d) - d * d)
    vol = (L * f32(1.0472)) * section
    w, rho = weight_or_density(rho, vol)
    xl = ((L * L) * (((((a * a + (a + a) * c) + (c * c) * 3) - b * b) - (b + b) * d) - (d * d) * 3)
          * f32(0.2618)) / vol
    ki = (end_term(a, c, L) - end_term(b, d, L)) * (rho * f32(0.15707965))
    kii = (L * L * L * (rho * f32(3.1416))) * (((a * a - b * b) / 3 - ((a - c) * a - (b - d) * b) * 0.5)
                                             + ((a - c) * (a - c) - (b - d) * (b - d)) * f32(0.2))
    kiii = (((L * f32(1.0472)) * section) * rho) * (xl * xl)
    iyy = (ki + kii) - kiii
    return (w, ki + ki, iyy, iyy, xl), [free('ki,kii,kiii=', ki, kii, kiii), free('vol', vol)]


if __name__ == '__main__':
    show('point mass', *point_mass(5.0, 1.0, 2.0, 3.0))
    show('thin tube', *tube(0.3, 2.0, 2.0, -1.0, 20.0))
    show('solid tube with gap', *tube(0.1, 3.0, -1.0, 4.0, 20.0))
    show('hollow tube, negative gap', *tube(0.1, 3.0, 2.0, -2.0, 20.0))
    show('tube, rho 0.4 is a density', *tube(0.4, 3.0, 2.0, 0.0, 20.0))
    show('tube, rho at the limit itself is a density', *tube(DENSITY_LIMIT, 3.0, 2.0, 0.0, 20.0))
    show('tube, rho 0.5 is the weight', *tube(0.5, 3.0, 2.0, 0.0, 20.0))
    show('thin conical shell', *frustum(0.1, 3.0, 3.0, 1.0, 0.0, 0.1, 10.0))
    show('hollow frustum', *frustum(0.1, 4.0, 3.0, 2.0, 1.0, 0.0, 10.0))
    show('solid frustum', *frustum(0.1, 4.0, 0.0, 2.0, 0.0, 0.0, 10.0))
    show('hollow cylinder as a frustum', *frustum(0.1, 3.0, 2.0, 3.0, 2.0, 0.0, 10.0))
    # The frame's result records after the tube with a gap (its header test).
    (w, ixx, iyy, izz, xl), _ = tube(0.1, 3.0, -1.0, 4.0, 20.0)
    print('# HeaderShowsTheInputsAsRead')
    print('frame records')
    print('    ' + c_string([labelled('Computed IxxCG,IyyCG,IzzCG:', [ixx, iyy, izz]),
                             labelled('mass', [w]), labelled('xl', [xl])]))
