#!/usr/bin/env python3
"""Independent evaluation of the sphere, hemisphere and box formulas (shape
codes 8 to 10), in the program's order of operations, printed as C++
hexfloat literals for src/shapes/sphere_hemisphere_box_test.cpp. Python
floats are IEEE doubles; literals enter at their single-precision values."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


LIMIT = f32(0.4)


def sphere(rho, a, b):
    L = a
    if b < 0:
        b = 0.0
    if a == b:
        i = (a * a) * (rho * f32(0.6667))
        return dict(weight=rho, I=i, trace=None)
    vol1 = a * a * a * f32(4.188791)
    vol2 = b * b * b * f32(4.188791)
    acvol = vol1 - vol2
    w = rho * acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    xi1 = (L * L) * (xm1 * f32(0.4))
    xi2 = (b * b) * (xm2 * f32(0.4))
    return dict(weight=w, I=xi1 - xi2, trace=[("vol1,vol2,acvol", [vol1, vol2, acvol]),
                                                 ("xm1,xm2,xi1,xi2", [xm1, xm2, xi1, xi2])])


def hemisphere(rho, a, L, corrected=True):
    if L == a:
        return dict(weight=rho, xl=L / 2, Ixx=(L * L) * (rho * f32(0.666)),
                    Iyy=(L * L) * (rho * f32(0.4166)))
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
    if corrected:
        d1 = r1 - xl
        d2 = r2 - xl
        iyy = (((L * L) * (xm1 * f32(0.26))) + (xm1 * (d1 * d1))) - (((a * a) * (xm2 * f32(0.26))) + (xm2 * (d2 * d2)))
    else:
        iyy = ((L * L) * (xm1 * f32(0.26))) - ((a * a) * (xm2 * f32(0.26)))
    return dict(weight=w, xl=xl, Ixx=xi1 - xi2, Iyy=iyy)


def box(rho, a, b, c, d, e, L):
    K = f32(0.083333)
    if a == d:
        t1 = (b * L) * a
        t2 = ((b * L) + (b * a)) + (a * L)
        ixx = ((b * b + a * a) * (rho * K)) + ((rho / 6) * (((b + a) * t1) / t2))
        iyy = ((L * L + a * a) * (rho * K)) + ((rho / 6) * (((a + L) * t1) / t2))
        izz = ((L * L + b * b) * (rho * K)) + ((rho / 6) * (((b + L) * t1) / t2))
        return dict(weight=rho, rho=rho, Ixx=ixx, Iyy=iyy, Izz=izz)
    if d < 0:
        d = 0.0
    vol1 = (b * L) * a
    vol2 = (c * e) * d
    acvol = vol1 - vol2
    w = rho * acvol
    if rho > LIMIT:
        w = rho
    rho = w / acvol
    xm1 = rho * vol1
    xm2 = rho * vol2
    ixx = ((b * b + a * a) * (xm1 * K)) - ((e * e + d * d) * (xm2 * K))
    iyy = ((L * L + a * a) * (xm1 * K)) - ((c * c + d * d) * (xm2 * K))
    izz = ((L * L + b * b) * (xm1 * K)) - ((c * c + e * e) * (xm2 * K))
    return dict(weight=w, rho=rho, Ixx=ixx, Iyy=iyy, Izz=izz)


def hx(x):
    return float.hex(x)


def labelled(label, vals):
    return label + ''.join('%13.5E' % v for v in vals)


if __name__ == '__main__':
    print('# code 8: rho, a, b -> weight, I')
    for args in [(0.1, 5, 0), (0.5, 3, 2), (10, 2, 2), (3, 0, -1), (0.1, 2, -1)]:
        r = sphere(*map(float, args))
        print(args, hx(r['weight']), hx(r['I']))
        if r['trace']:
            for lab, v in r['trace']:
                print('   ', repr(labelled(lab, v)))
    print('# code 9: rho, a, L -> weight, xl, Ixx, Iyy  (uncorrected Iyy)')
    for args in [(2, 3, 3), (0.1, 0, 4), (0.1, -1, 4), (0.2, 4, 5), (0.5, 1, 2)]:
        r = hemisphere(*map(float, args))
        u = hemisphere(*map(float, args), corrected=False)
        print(args, hx(r['weight']), hx(r['xl']), hx(r['Ixx']), hx(r['Iyy']), ' part:', hx(u['Iyy']),
              u['Iyy'] == r['Iyy'])
    print('# code 10: rho, a, b, c, d, e, L -> weight, rho, Ixx, Iyy, Izz')
    for args in [(5, 2, 3, 0, 2, 0, 10), (0.2, 0, 3, 0, 0, 0, 10), (0.1, 2, 3, 0, 0, 0, 10),
                 (0.1, 2, 3, 7, -1, 1, 10), (0.4, 4, 6, 8, 3, 5, 10), (0.5, 4, 6, 8, 3, 5, 10)]:
        r = box(*map(float, args))
        print(args, hx(r['weight']), hx(r['rho']), hx(r['Ixx']), hx(r['Iyy']), hx(r['Izz']))
