#!/usr/bin/env python3
"""Expected results of shape codes 8 to 10, the sphere, the hemisphere and
the box: weight, IxxCG, IyyCG, IzzCG and xl of each case, the sphere's own
trace records, and the density the box leaves in rho.

Formulas: those of src/shapes/sphere_hemisphere_box.cpp, evaluated again in
the same order of operations: the sphere as a thin shell (a == b, rho its
weight, 0.6667 for 2/3) or the solid of radius a less the one of radius b
(4.188791 for 4 pi/3, 0.4 for 2/5); the hemisphere as a thin shell (lgth ==
a: 0.666 and 0.4166) or the solid of radius lgth less the one of radius a
(2.09439 for 2 pi/3, CG at 3/8 of each radius, 0.26 for the transverse
factor, each solid's moment moved to the element's CG before the inner one
is taken away); the box as thin-walled (a == d, rho its weight) or solid
with a cavity c x e x d (0.083333 for 1/12, rho by the weight-or-density
rule).
Rerun: python3 tests/oracles/sphere_hemisphere_box.py
Values in: src/shapes/sphere_hemisphere_box_test.cpp (SPHERE_ROWS,
HEMISPHERE_ROWS, BOX_ROWS).
Python floats are IEEE doubles; the program's literals enter at single
precision through f32.
"""
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import DENSITY_LIMIT, f32, labelled, show


def sphere(rho, a, b):
    L = a
    if b < 0:
        b = 0.0
    if a == b:
        i = (a * a) * (rho * f32(0.6667))
        return (rho, i, i, i, 0.0), []
    vol1 = a * a * a * f32(4.188791)
    vol2 = b * b * b * f32(4.188791)
    acvol = vol1 - vol2
    w = rho * acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    xi1 = (L * L) * (xm1 * f32(0.4))
    xi2 = (b * b) * (xm2 * f32(0.4))
    i = xi1 - xi2
    return (w, i, i, i, 0.0), [labelled('vol1,vol2,acvol', [vol1, vol2, acvol]),
                               labelled('xm1,xm2,xi1,xi2', [xm1, xm2, xi1, xi2])]


def hemisphere(rho, a, L):
    if L == a:
        iyy = (L * L) * (rho * f32(0.4166))
        return (rho, (L * L) * (rho * f32(0.666)), iyy, iyy, L / 2), []
    if a < 0:
        a = 0.0
    vol1 = L * L * L * f32(2.09439)
    vol2 = a * a * a * f32(2.09439)
    acvol = vol1 - vol2
    w = rho * acvol
    r1 = L * 0.375
    r2 = a * 0.375
    xl = ((r1 * vol1) - (r2 * vol2)) / acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    xi1 = (L * L) * (xm1 * f32(0.4))
    xi2 = (a * a) * (xm2 * f32(0.4))
    d1 = r1 - xl
    d2 = r2 - xl
    iyy = ((((L * L) * (xm1 * f32(0.26))) + (xm1 * (d1 * d1)))
           - (((a * a) * (xm2 * f32(0.26))) + (xm2 * (d2 * d2))))
    return (w, xi1 - xi2, iyy, iyy, xl), []


def box(rho, a, b, c, d, e, L):
    K = f32(0.083333)
    if a == d:
        t1 = (b * L) * a
        t2 = ((b * L) + (b * a)) + (a * L)
        ixx = ((b * b + a * a) * (rho * K)) + ((rho / 6) * (((b + a) * t1) / t2))
        iyy = ((L * L + a * a) * (rho * K)) + ((rho / 6) * (((a + L) * t1) / t2))
        izz = ((L * L + b * b) * (rho * K)) + ((rho / 6) * (((b + L) * t1) / t2))
        return (rho, ixx, iyy, izz, L / 2), rho
    if d < 0:
        d = 0.0
    vol1 = (b * L) * a
    vol2 = (c * e) * d
    acvol = vol1 - vol2
    w = rho * acvol
    if rho > DENSITY_LIMIT:
        w = rho
    rho = w / acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    ixx = ((b * b + a * a) * (xm1 * K)) - ((e * e + d * d) * (xm2 * K))
    iyy = ((L * L + a * a) * (xm1 * K)) - ((c * c + d * d) * (xm2 * K))
    izz = ((L * L + b * b) * (xm1 * K)) - ((c * c + e * e) * (xm2 * K))
    return (w, ixx, iyy, izz, L / 2), rho


if __name__ == '__main__':
    print('# SPHERE_ROWS: rho, a, b')
    show('solid sphere', *sphere(0.1, 5.0, 0.0))
    show('hollow sphere', *sphere(0.5, 3.0, 2.0))
    show('negative inner radius makes it solid', *sphere(0.1, 2.0, -1.0))
    show('thin shell', *sphere(10.0, 2.0, 2.0))
    show('point-sized shell', *sphere(3.0, 0.0, -1.0))
    print('# HEMISPHERE_ROWS: rho, a, lgth')
    show('thin shell', *hemisphere(2.0, 3.0, 3.0))
    show('solid', *hemisphere(0.1, 0.0, 4.0))
    show('negative inner radius', *hemisphere(0.1, -1.0, 4.0))
    show('hollow', *hemisphere(0.2, 4.0, 5.0))
    show('hollow, rho 0.5', *hemisphere(0.5, 1.0, 2.0))
    print('# BOX_ROWS: rho, a, b, c, d, e, lgth; then the density left in rho')
    for what, args in [('thin-walled', (5, 2, 3, 0, 2, 0, 10)),
                       ('thin-walled, a = d = 0', (0.2, 0, 3, 0, 0, 0, 10)),
                       ('solid', (0.1, 2, 3, 0, 0, 0, 10)),
                       ('negative cavity side', (0.1, 2, 3, 7, -1, 1, 10)),
                       ('hollow, rho 0.4 is a density', (0.4, 4, 6, 8, 3, 5, 10)),
                       ('hollow, rho 0.5 is the weight', (0.5, 4, 6, 8, 3, 5, 10))]:
        values, rho_after = box(*map(float, args))
        show(what, values + (rho_after,))
