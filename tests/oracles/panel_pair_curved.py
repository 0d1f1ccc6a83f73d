#!/usr/bin/env python3
"""Expected results of shape codes 12 and 13, the panel pair and the curved
shell panel: weight, IxxCG, IyyCG, IzzCG and xl of each case.

Formulas: those of src/shapes/panel_pair_curved.cpp, evaluated again in the
same order of operations: the pair's span (lgth - 2d)/2 per panel, its
weight by the weight-or-density rule (above 0.4 rho is the weight), IyyCG
of both panels moved onto the middle, IxxCG by the closed form of the
trapezoid for nearly equal chords (|b - e| < 0.01 max(|b|, |e|)) or from
the apex where a panel's side edges meet, IzzCG = IxxCG + IyyCG - a^2 W/6,
xl = d + span; the curved panel of radius a, wall b and half-angle c as a
thin arc, its weight by the same rule, the moments from sin c and cos c
plus L^2/12 along its length.
Rerun: python3 tests/oracles/panel_pair_curved.py
Values in: src/shapes/panel_pair_curved_test.cpp (PAIR_ROWS, CURVED_ROWS).
Python floats are IEEE doubles and math calls the same C library as the
program; 0.4 enters at single precision.
"""
import math
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import DENSITY_LIMIT, cube, fourth, nearly_equal_chords, show


def pair(rho, a, b, c, d, e, lgth):
    L = (lgth - (d + d)) / 2
    volume = ((b + e) * L) * a
    w = rho * volume
    if rho > DENSITY_LIMIT:
        w = rho
    rho = w / volume
    xl = ((b + (e + e)) * L) / ((b + e) * 3)
    iyy = (((((cube(L) * ((((e * 4) * b) + (e * e)) + (b * b))) * a) * rho) / (((e + b) * 36) * 0.5))
           + ((((a * a) / 12) + ((d + xl) * (d + xl))) * w))
    if nearly_equal_chords(b, e):
        K = ((L * L) * (((b * b) + ((4 * b) * e)) + (e * e))) / ((18 * (b + e)) * (b + e))
        smid = c / L
        ixx = (w * ((((b * b) + (e * e)) / 24) + ((smid * smid) * K))) + ((w * (a * a)) / 12)
    else:
        htip = (e * L) / (b - e)
        if e > b:
            htip = (b * L) / (b - e)
        smid = c / L
        s1 = (((e / 2) - (b / 2)) + c) / L
        s2 = ((c - (e / 2)) + (b / 2)) / L
        if e > b:
            L = 0.0
        q4 = abs(((cube(s1) - cube(s2)) * (rho * a)) / 3)
        arm = ((L + htip) - xl) * smid
        q2 = abs((arm * arm) * (((b * a) * rho) / (L + htip)))
        if e > b:
            L = (1 - (e / b)) * htip
        hfar = abs(htip) + L
        ixx = ((((fourth(hfar) - fourth(htip)) * q4) / 2) - (q2 * ((hfar * hfar) - (htip * htip)))
               + ((w * (a * a)) / 12))
    izz = (ixx + iyy) - (((a * a) * w) / 6)
    return (w, ixx, iyy, izz, d + L)


def curved(rho, a, b, c, L):
    volume = (((L + L) * a) * b) * c
    w = rho * volume
    if rho > DENSITY_LIMIT:
        w = rho
    rho = w / volume
    M = ((((c + c) * a) * b) * L) * rho
    kL = (L * L) / 12
    s = math.sin(c)
    cs = math.cos(c) * math.sin(c)
    s2 = s * s
    ixx = ((cube(a) * (rho * L)) * b) * ((c + c) - ((s2 + s2) / c))
    iyy = ((((c - cs) * (a * a)) / (c + c)) + kL) * M
    izz = (((((cs + c) - ((s2 + s2) / c)) * (a * a)) / (c + c)) + kL) * M
    return (w, ixx, iyy, izz, L / 2)


def length(x, y, z):
    return math.sqrt(((x * x) + (y * y)) + (z * z))


if __name__ == '__main__':
    print('# PAIR_ROWS: rho, a, b, c, d, e, then the distance P1-P2')
    for what, args, p2 in [('panel pair', (0.1, 0.5, 10, 3, 2, 4), (44, 0, 0)),
                           ('tip wider', (0.1, 0.3, 4, -1, 3, 8), (10, 20, 20)),
                           ('no offset', (0.1, 0.5, 10, 0, 2, 4), (44, 0, 0)),
                           ('rho 0.5 is the weight', (0.5, 0.5, 10, 3, 2, 4), (44, 0, 0)),
                           ('no gap', (0.1, 0.2, 6, 1.5, 0, 2), (30, 0, 0)),
                           ('equal chords', (0.1, 0.25, 6, 2, 1, 6), (0, 32, 0)),
                           ('nearly equal chords, tip wider', (0.1, 0.25, 6, 2, 1, 6.05), (32, 0, 0)),
                           ('chords just beyond the switch, tip wider', (0.1, 0.25, 6, 2, 1, 6.0607), (32, 0, 0))]:
        lgth = length(*map(float, p2))
        show(what, pair(*map(float, args), lgth) + (lgth,))
    print('# CURVED_ROWS: rho, a, b, c, L')
    show('wide arc', curved(0.1, 20.0, 0.1, 0.5, 40.0))
    show('deep arc', curved(0.1, 10.0, 0.05, 1.2, 12.0))
    show('deep arc, rho 3 is the weight', curved(3.0, 10.0, 0.05, 1.2, 12.0))
    show('half cylinder', curved(0.05, 6.0, 0.04, math.pi / 2, 24.0))
