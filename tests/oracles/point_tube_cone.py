#!/usr/bin/env python3
"""Independent evaluation of the point mass, tube and cone frustum formulas,
in the program's order of operations, printed as C++ hexfloat literals for
src/shapes/point_tube_cone_test.cpp. Python floats are IEEE doubles."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


LIMIT = f32(0.4)


def wod(rho, v):
    w = rho * v
    if rho > LIMIT:
        w = rho
    return w, w / v


def tube(rho, a, b, c, L):
    if a == b:
        w = rho
        ixx = (a * a) * rho
        iyy = ((L * L * L - c * c * c) * rho) / ((L - c) * 12) + (a * a) * (rho * 0.5)
        return w, ixx, iyy, L / 2, None
    b = max(b, 0.0) if b < 0 else b
    c = 0.0 if c < 0 else c
    volcyl = ((a * a - b * b) * f32(3.1415265)) * (L - c)
    w, rho = wod(rho, volcyl)
    ixx = (a * a + b * b) * (w * 0.5)
    iyy = ((L * L * L - c * c * c) * w) / ((L - c) * 12) + (a * a + b * b) * (w * 0.25)
    return w, ixx, iyy, L / 2, volcyl


def p5(x, y):
    return ((((x * x * x * x) + (x * x * x) * y) + (x * x) * (y * y)) + x * (y * y * y)) + (y * y * y * y)


def end_term(x, y, L):
    if y == x:
        return p5(x, y) * L
    return ((y * y * y * y * y - x * x * x * x * x) * L) / (y - x)


def frustum(rho, a, b, c, d, e, L):
    if a == b:
        V = ((e * math.sqrt((a - c) * (a - c) + L * L)) * f32(3.14159)) * (a + c)
        w = rho * V
        xl = (L / 3) * ((c + c + a) / (c + a))
        iyy = (((a + a) * c) / ((a + c) * (a + c)) + 1) * ((L * L * w) / 18) + (w / 4) * (a * a + c * c)
        ixx = (a * a + c * c) * (w / 2)
        return w, ixx, iyy, xl, None
    sec = ((((c * c + (a * a + a * c)) - b * b) - b * d) - d * d)
    vol = (L * f32(1.0472)) * sec
    w, rho = wod(rho, vol)
    xl = ((L * L) * (((((a * a + (a + a) * c) + (c * c) * 3) - b * b) - (b + b) * d) - (d * d) * 3) * f32(0.2618)) / vol
    ki = (end_term(a, c, L) - end_term(b, d, L)) * (rho * f32(0.15707965))
    kii = (L * L * L * (rho * f32(3.1416))) * (((a * a - b * b) / 3 - ((a - c) * a - (b - d) * b) * 0.5)
                                             + ((a - c) * (a - c) - (b - d) * (b - d)) * f32(0.2))
    kiii = (((L * f32(1.0472)) * sec) * rho) * (xl * xl)
    return w, ki + ki, (ki + kii) - kiii, xl, (ki, kii, kiii, vol)


def show(name, vals):
    print(name, ', '.join(v.hex() if isinstance(v, float) else repr(v) for v in vals))


show('thin tube', tube(0.3, 2, 2, -1, 20)[:4])
show('hollow tube', tube(0.1, 3, -1, 4, 20))
show('tube rho 0.4', tube(0.4, 3, 2, 0, 20)[:4])
show('tube rho 0.5', tube(0.5, 3, 2, 0, 20)[:4])
show('thin shell', frustum(0.1, 3, 3, 1, 0, 0.1, 10)[:4])
r = frustum(0.1, 4, 3, 2, 1, 0, 10)
show('hollow frustum', r[:4])
show('  ki kii kiii vol', r[4])
show('solid frustum', frustum(0.1, 4, 0, 2, 0, 0, 10)[:4])
show('hollow cylinder', frustum(0.1, 3, 2, 3, 2, 0, 10)[:4])
