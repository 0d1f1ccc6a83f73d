#!/usr/bin/env python3
"""Expected results of shape codes 4 to 6, the torus, the straight bar and
the thin ring: weight, IxxCG, IyyCG, IzzCG and xl of each case, and the
shape's own trace records.

Formulas: those of src/shapes/torus_bar_ring.cpp, evaluated again in the
same order of operations: the torus as the solid torus of tube radius lgth
on the centre circle a - lgth minus the torus of its core d, volumes with
the factor 2 * 3.1415265^2 = 19.73837700589786; the bar's spread along its
length with 0.0833 for 1/12 plus rho L times its section moments b and c;
the ring's weight rho at the radius rscg = (a^2 c + b)/(a c). rho is a
density for the torus and the bar whatever its size, the weight for the ring.
Rerun: python3 tests/oracles/torus_bar_ring.py
Values in: src/shapes/torus_bar_ring_test.cpp (TORUS_ROWS, BAR_ROWS, RING_ROWS).
Python floats are IEEE doubles; the program's literals enter at single
precision through f32.
"""
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import f32, labelled, show

TORUS_VOLUME_FACTOR = 19.73837700589786
assert TORUS_VOLUME_FACTOR == 2 * (f32(3.1415265) * f32(3.1415265))
BAR_TWELFTH = f32(0.0833)


def torus(rho, a, d, L):
    a = a - L
    if d < 0:
        d = 0.0
    vol1 = ((L * L) * TORUS_VOLUME_FACTOR) * a
    vol2 = ((d * d) * TORUS_VOLUME_FACTOR) * a
    acvol = vol1 - vol2
    w = rho * acvol
    xm1 = rho * vol1
    xi1 = ((a * a) * 4 + (L * L) * 5) * (xm1 * 0.125)
    xm2 = rho * vol2
    xi2 = ((a * a) * 4 + (d * d) * 5) * (xm2 * 0.125)
    iyy = xi1 - xi2
    ixx = ((a * a) * 4 + (L * L) * 3) * (xm1 * 0.25) - ((a * a) * 4 + (d * d) * 3) * (xm2 * 0.25)
    records = [labelled('Input values used: d', [d]), labelled('vol1,vol2,acvol', [vol1, vol2, acvol]),
               labelled('xm1,xm2,xi1,xi2', [xm1, xm2, xi1, xi2])]
    return (w, ixx, iyy, iyy, 0.0), records


def bar(rho, a, b, c, L):
    ixx = (rho * L) * (b + c)
    iyy = (((L * L) * L) * (a * BAR_TWELFTH) + b * L) * rho
    izz = (((L * L) * L) * (a * BAR_TWELFTH) + c * L) * rho
    vol = a * L
    return (rho * vol, ixx, iyy, izz, L / 2), [labelled('vol', [vol])]


def ring(rho, a, b, c):
    rscg = ((a * a) * c + b) / (a * c)
    ixx = (rscg * rscg) * rho
    iyy = ((rscg * rscg) * 0.5) * rho
    return (rho, ixx, iyy, iyy, 0.0), [labelled('rscg', [rscg])]


if __name__ == '__main__':
    print('# TORUS_ROWS: rho, a, d, lgth')
    show('hollow tube: radius 2 with a core of 1, on a centre circle of 8', *torus(0.1, 10.0, 1.0, 2.0))
    show("d = 0: a solid tube, the core's terms are 0", *torus(0.1, 10.0, 0.0, 2.0))
    show('a negative d is taken as 0, and the trace shows the 0; a = 2 lgth', *torus(0.05, 4.0, -0.5, 2.0))
    show('rho 5 is still a density: there is no 0.4 test', *torus(5.0, 7.0, 0.5, 1.5))
    show('odd dimensions', *torus(0.0975, 7.3, 0.45, 1.7))
    print('# BAR_ROWS: rho, a, b, c, lgth')
    show('both section moments', *bar(0.283, 2.0, 0.5, 1.5, 24.0))
    show('no section moments', *bar(0.1, 3.0, 0.0, 0.0, 10.0))
    show('rho 2 is still a density: there is no 0.4 test', *bar(2.0, 0.75, 0.1, 0.2, 5.0))
    show('odd dimensions', *bar(0.0975, 1.35, 0.21, 0.37, 17.3))
    print('# RING_ROWS: rho, a, b, c')
    show('radius 10 + 2/(10*4)', *ring(3.0, 10.0, 2.0, 4.0))
    show('small rho, b = 0', *ring(0.01, 0.3, 0.0, 0.7))
    show('large radius, b = 0', *ring(0.01, 7.0, 0.0, 3.0))
    show('odd dimensions', *ring(2.7, 11.3, 0.6, 3.1))
