#!/usr/bin/env python3
"""Expected results of shape code 11, the trapezoidal plate: weight, IxxCG,
IyyCG, IzzCG and xl of each case, and the lgth and the three points the
shape leaves.

Formulas: those of src/shapes/trapezoidal_plate.cpp, evaluated again in the
same order of operations: the weight (a rho)((b + e) L/2), or rho above
0.4; xl = (b + 2e) L/(3(b + e)); the moments by the closed forms of the
trapezoid for nearly equal chords (|b - e| < 0.01 max(|b|, |e|)), else
strip by strip from the apex where the side edges meet; for a plate swept
by |c| >= 0.001 the default third point fixed first, the turn onto the
principal axes (theta from atan, 0.7854 when the in-plane moments tie, the
quarter turn by 3.1416 when Ixx > Iyy), and the move of P2 to the
centroid's station and of P1 sideways by tan(theta) xl.
Rerun: python3 tests/oracles/trapezoidal_plate.py
Values in: src/shapes/trapezoidal_plate_test.cpp (the table PLATE_ROWS).
Python floats are IEEE doubles and math calls the same C library as the
program; the program's literals enter at single precision through f32.
"""
import math
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

from common import DENSITY_LIMIT, cube, f32, fourth, nearly_equal_chords, show

NEGLIGIBLE = f32(0.001)
QUARTER_PI = f32(0.7854)
FOUR_DIGIT_PI = f32(3.1416)


def distance(p, q):
    dx, dy, dz = q[0] - p[0], q[1] - p[1], q[2] - p[2]
    return math.sqrt(((dx * dx) + (dy * dy)) + (dz * dz))


def plate(rho, a, b, c, e, P1, P2, P3):
    """(weight, IxxCG, IyyCG, IzzCG, xl), then (lgth, P1, P2, P3) after the shape."""
    L = distance(P1, P2)
    w = (a * rho) * (((b + e) * L) / 2)
    if rho > DENSITY_LIMIT:
        w = rho
    rho = w / ((((b + e) / 2) * L) * a)
    xl = ((b + (e + e)) * L) / ((b + e) * 3)
    if nearly_equal_chords(b, e):
        K = ((L * L) * (((b * b) + ((4 * b) * e)) + (e * e))) / ((18 * (b + e)) * (b + e))
        smid = c / L
        chordwise = ((b * b) + (e * e)) / 24
        ixx = (w * (chordwise + ((smid * smid) * K))) + ((w * (a * a)) / 12)
        iyy = (w * K) + ((w * (a * a)) / 12)
        izz = w * (chordwise + ((1 + (smid * smid)) * K))
    else:
        htip = (e * L) / (b - e)
        s1 = (((e / 2) - (b / 2)) + c) / L
        s2 = ((c - (e / 2)) + (b / 2)) / L
        hroot = L + htip
        yapex = ((s1 + s2) / 2) * (hroot - xl)
        cg = s2 - s1
        h4 = fourth(hroot) - fourth(htip)
        h3 = cube(hroot) - cube(htip)
        h2 = (hroot * hroot) - (htip * htip)
        ssum = s1 + s2
        arm = hroot - xl
        thickness = ((cube(a) * cg) * h2) / 24
        iyy = ((((h4 * (a * cg)) / 4) + thickness) * rho) - ((arm * arm) * w)
        S = (((h4 * (ssum * ssum)) / 16) + (((yapex * yapex) * h2) / 2 - ((h3 * (ssum * yapex)) / 3))) * (a * cg)
        ixx = ((thickness + ((h4 * (cube(cg) * a)) / 48)) + S) * rho
        T = ((((arm * arm) + (yapex * yapex)) * h2) / 2) - ((h3 * ((arm + arm) + (ssum * yapex))) / 3)
        izz = (((((h4 * (4 + (ssum * ssum))) / 16) + T) * cg) + ((h4 * cube(cg)) / 48)) * (a * rho)
    if abs(c) < NEGLIGIBLE:
        return (w, ixx, iyy, izz, xl), (L, P1, P2, P3)

    x1, y1, z1 = P1
    x2, y2, z2 = P2
    x3, y3, z3 = P3
    if x3 == 0 and y3 == 0 and z3 == 0:
        x3, y3, z3 = x1 - (y2 - y1), y1 + (x2 - x1), z1
        if y2 == y1 and x2 == x1:
            y3 = y1 + L
    pxy = (c / L) * (iyy - ((w * (a * a)) / 12))
    theta = (abs(c) * QUARTER_PI) / c
    if not (abs(ixx - iyy) < NEGLIGIBLE):
        theta = math.atan((pxy + pxy) / (iyy - ixx)) / 2
        if ixx > iyy:
            theta = ((((abs(theta + theta)) - FOUR_DIGIT_PI) * 0.5) * theta) / abs(theta)
    C, Sn = math.cos(theta), math.sin(theta)
    turned_ixx = (((Sn * Sn) * iyy) + (ixx * (C * C))) - (C * (Sn * (pxy + pxy)))
    turned_iyy = (C * (Sn * (pxy + pxy))) + (((C * C) * iyy) + (ixx * (Sn * Sn)))

    p1move = math.tan(theta) * xl
    hx, hy, hz = (x2 - x1) / L, (y2 - y1) / L, (z2 - z1) / L
    ux, uy, uz = x1 - x3, y1 - y3, z1 - z3
    ud = ((ux * hx) + (uy * hy)) + (uz * hz)
    wx, wy, wz = ux - (ud * hx), uy - (ud * hy), uz - (ud * hz)
    wl = math.sqrt(((wx * wx) + (wy * wy)) + (wz * wz))
    moved2 = (((x1 * (L - xl)) + (x2 * xl)) / L, ((y1 * (L - xl)) + (y2 * xl)) / L,
              ((z1 * (L - xl)) + (z2 * xl)) / L)
    moved1 = (x1 + ((p1move / wl) * wx), y1 + ((p1move / wl) * wy), z1 + ((p1move / wl) * wz))
    lgth = distance(moved1, moved2)
    return (w, turned_ixx, turned_iyy, izz, lgth), (lgth, moved1, moved2, (x3, y3, z3))


def show_plate(what, *args):
    points = [tuple(map(float, p)) for p in args[5:]]
    values, (lgth, p1, p2, p3) = plate(*map(float, args[:5]), *points)
    show(what, values + (lgth,) + tuple(p1) + tuple(p2) + tuple(p3))


O = (0.0, 0.0, 0.0)
NEGLIGIBLE_C = float.fromhex('0x1.0624dep-10')
assert NEGLIGIBLE_C == NEGLIGIBLE

if __name__ == '__main__':
    print('# PLATE_ROWS: rho, a, b, c, e, P1, P2, P3; then lgth, P1, P2, P3 after the shape')
    show_plate('unswept', 0.1, 0.5, 10, 0, 4, O, (20, 0, 0), O)
    show_plate('c 0.001 counts as unswept', 0.1, 0.5, 10, 0.001, 4, O, (20, 0, 0), (0, 5, 0))
    show_plate('c at the limit counts as swept', 0.1, 0.5, 10, NEGLIGIBLE_C, 4, O, (20, 0, 0), (0, 5, 0))
    show_plate('swept', 0.1, 0.5, 10, 3, 4, O, (20, 0, 0), (0, 5, 0))
    show_plate('swept the other way: P1 moves towards P3', 0.1, 0.5, 10, -3, 4, O, (20, 0, 0), (0, 5, 0))
    show_plate('rho 0.5 is the weight', 0.5, 0.5, 10, 3, 4, O, (20, 0, 0), (0, 5, 0))
    show_plate('tip wider, unswept', 0.1, 0.3, 4, 0, 8, O, (12, 0, 0), O)
    show_plate('tip wider, swept, P3 not perpendicular', 0.1, 0.3, 4, -1, 8, O, (12, 0, 0), (3, 4, 2))
    show_plate('equal chords', 0.1, 0.25, 6, 2, 6, O, (15, 0, 0), (0, 0, 7))
    show_plate('nearly equal chords, unswept', 0.1, 0.5, 10, 0, 9.95, O, (20, 0, 0), O)
    show_plate('chords just beyond the switch', 0.1, 0.5, 10, 3, 9.89, O, (20, 0, 0), (0, 5, 0))
    show_plate('wider than long: the quarter turn', 0.1, 0.5, 20, 3, 10, O, (5, 0, 0), (0, 5, 0))
    show_plate('equal in-plane moments', 0.1, 0.5, 4, 3, 4, O, (5, 0, 0), (0, 5, 0))
    show_plate('axis in space', 0.2, 0.1, 8, 2, 3, (1, 2, 3), (13, 6, 6), (4, 9, 1))
    show_plate('default third point at the origin', 0.1, 0.1, 1, 0.2, 0.5, (1, -1, 0), (2, 0, 0), O)
    show_plate('default third point of a vertical axis', 0.1, 0.5, 10, -3, 4, O, (0, 0, 20), O)
