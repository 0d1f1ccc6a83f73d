#!/usr/bin/env python3
"""Expected results of shape code 7, the spherical cap shell: weight, IxxCG,
IyyCG, IzzCG and xl of each case, and the shape's own trace records.

Formulas: those of src/shapes/spherical_cap.cpp, evaluated again in the same
order of operations: the shell as the outer solid cap (radius c, height
lgth) minus the inner one (radius e = c - b, height h = lgth - b clamped to
0 ... 2e), each with its volume (pi/3 as 1.0472), centroid and axial moment
(0.15); the transverse moment from the antiderivative of the slices'
moments (pi/60 as 0.05236, pi/15 as 0.20944) between the base plane
d = c - lgth and the poles, less the transfer to the shell's CG; rho by the
weight-or-density rule (above 0.4 it is the weight).
Rerun: python3 tests/oracles/spherical_cap.py
Values in: src/shapes/spherical_cap_test.cpp (the table CAP_ROWS).
Python floats are IEEE doubles; the program's literals enter at single
precision through f32.
"""
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import DENSITY_LIMIT, cube, f32, fifth, fourth, labelled, show

PI_OVER_3 = f32(1.0472)
CAP_MOMENT_FACTOR = f32(0.15)
PI_OVER_60 = f32(0.05236)
PI_OVER_15 = f32(0.20944)


def slice_integral(R, z, rho):
    s = (fourth(R) * 15) * z - cube(z) * (10 * (R * R))
    u = (fifth(z) * 3 + s) * (rho * PI_OVER_60)
    return (cube(z) * (5 * (R * R)) - fifth(z) * 3) * (rho * PI_OVER_15) + u


def cap_volume(R, h):
    return ((h * h) * PI_OVER_3) * (R * 3 - h)


def cap_centroid(R, h):
    return (((R + R - h) * (R + R - h)) * 0.75) / (R * 3 - h)


def cap_axial_moment(R, h, m):
    return ((R * R - (R * 0.75) * h) + (h * h) * CAP_MOMENT_FACTOR) * (((h + h) * m) / (R * 3 - h))


def cap(rho, b, c, L):
    e = c - b
    d = c - L
    h = L - b
    clamped = False
    if h > e + e:
        h = e + e
        clamped = True
    if h < 0:
        h = 0.0
        clamped = True
    empty = h == 0
    vol1 = cap_volume(c, L)
    vol2 = cap_volume(e, h)
    acvol = vol1 - vol2
    w = rho * acvol
    if rho > DENSITY_LIMIT:
        w = rho
    rho = w / acvol
    xbar1 = cap_centroid(c, L)
    xbar2 = e if empty else cap_centroid(e, h)
    xlt = (xbar1 * vol1 - xbar2 * vol2) / acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    tm = xm1 - xm2
    xi1 = cap_axial_moment(c, L, xm1)
    xi2 = 0.0 if empty else cap_axial_moment(e, h, xm2)
    t1 = slice_integral(c, c, rho)
    t2 = slice_integral(c, d, rho)
    t3 = slice_integral(e, e, rho)
    t4 = slice_integral(e, e - h if clamped else d, rho)
    actemp = ((t1 - t2) - (t3 - t4)) - (xlt * xlt) * tm
    records = [labelled('vol1,vol2,acvol', [vol1, vol2, acvol]),
               labelled('xbar1,xbar2,xlt', [xbar1, xbar2, xlt]),
               labelled('xm1,xm2,tm', [xm1, xm2, tm]), labelled('xi1,xi2', [xi1, xi2]),
               labelled('temp1,temp2,temp3,temp4', [t1, t2, t3, t4]), labelled('actemp', [actemp])]
    return (w, xi1 - xi2, actemp, actemp, xlt - d), records


if __name__ == '__main__':
    print('# CAP_ROWS: rho, b, c, lgth')
    show('lower than a hemisphere', *cap(0.1, 1.0, 10.0, 4.0))
    show('b = L, a solid cap', *cap(0.1, 4.0, 10.0, 4.0))
    show('hemispherical shell, L = c', *cap(0.1, 1.0, 10.0, 10.0))
    show('rho 0.4 is a density', *cap(0.4, 1.0, 10.0, 10.0))
    show('rho 12 is the weight', *cap(12.0, 1.0, 10.0, 10.0))
    show('higher than a hemisphere', *cap(0.1, 1.0, 10.0, 15.0))
    show('thin shell of odd dimensions', *cap(0.065, 0.35, 12.7, 5.3))
    show('wall thicker than the cap is high', *cap(0.1, 5.0, 10.0, 3.0))
    show('base plane below the inner sphere', *cap(0.1, 2.0, 10.0, 19.0))
    show('b = c = L, a solid hemisphere', *cap(0.1, 10.0, 10.0, 10.0))
    # WallThickerThanCapIsTheSolidOuterCap: the thick cap's results again.
    show('solid cap as high as the thick one', cap(0.1, 3.0, 10.0, 3.0)[0])
