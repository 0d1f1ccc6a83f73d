#!/usr/bin/env python3
"""Independent evaluation of the trapezoidal plate, the panel pair and the
curved shell panel, in the program's order of operations, printed as C++
hexfloat literals. Python floats are IEEE doubles."""
import math, struct, sys

def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
LIMIT = f32(0.4); SMALL = f32(0.001); QPI = f32(0.7854); PPI = f32(3.1416)
def p3(x): return (x*x)*x
def p4(x): return ((x*x)*x)*x
def near(b, e): return abs(b - e) < 0.01 * max(abs(b), abs(e))
def dist(p, q):
    dx, dy, dz = q[0]-p[0], q[1]-p[1], q[2]-p[2]
    return math.sqrt(((dx*dx)+(dy*dy))+(dz*dz))

def plate(rho, a, b, c, e, P1, P2, P3):
    L = dist(P1, P2)
    w = (a*rho)*(((b+e)*L)/2)
    if rho > LIMIT: w = rho
    rho = w/((((b+e)/2)*L)*a)
    xl = ((b+(e+e))*L)/((b+e)*3)
    if near(b, e):
        K = ((L*L)*(((b*b)+((4*b)*e))+(e*e)))/((18*(b+e))*(b+e))
        smid = c/L
        ixx = (w*((((b*b)+(e*e))/24)+((smid*smid)*K)))+((w*(a*a))/12)
        iyy = (w*K)+((w*(a*a))/12)
        izz = w*((((b*b)+(e*e))/24)+((1+(smid*smid))*K))
    else:
        htip = (e*L)/(b-e)
        s1 = (((e/2)-(b/2))+c)/L
        s2 = ((c-(e/2))+(b/2))/L
        hroot = L+htip
        yapex = ((s1+s2)/2)*(hroot-xl)
        cg = s2-s1
        iyy = (((((p4(hroot)-p4(htip))*(a*cg))/4)+(((p3(a)*cg)*((hroot*hroot)-(htip*htip)))/24))*rho)-(((hroot-xl)*(hroot-xl))*w)
        S = ((((p4(hroot)-p4(htip))*((s1+s2)*(s1+s2)))/16)+((((yapex*yapex)*((hroot*hroot)-(htip*htip)))/2)-(((p3(hroot)-p3(htip))*((s1+s2)*yapex))/3)))*(a*cg)
        ixx = (((((p3(a)*cg)*((hroot*hroot)-(htip*htip)))/24)+(((p4(hroot)-p4(htip))*(p3(cg)*a))/48))+S)*rho
        T = (((((hroot-xl)*(hroot-xl))+(yapex*yapex))*((hroot*hroot)-(htip*htip)))/2)-(((p3(hroot)-p3(htip))*(((hroot-xl)+(hroot-xl))+((s1+s2)*yapex)))/3)
        izz = ((((((p4(hroot)-p4(htip))*(4+((s1+s2)*(s1+s2))))/16)+T)*cg)+(((p4(hroot)-p4(htip))*p3(cg))/48))*(a*rho)
    r = dict(w=w, ixx=ixx, iyy=iyy, izz=izz, xl=xl, L=L, P1=P1, P2=P2, P3=P3, unswept=abs(c) < SMALL)
    if r['unswept']: return r
    x1, y1, z1 = P1; x2, y2, z2 = P2; x3, y3, z3 = P3
    if x3 == 0 and y3 == 0 and z3 == 0:
        x3 = x1-(y2-y1); y3 = y1+(x2-x1); z3 = z1
        if y2 == y1 and x2 == x1: y3 = y1+L
    pxy = (c/L)*(iyy-((w*(a*a))/12))
    th = (abs(c)*QPI)/c
    if not (abs(ixx-iyy) < SMALL):
        th = math.atan((pxy+pxy)/(iyy-ixx))/2
        if ixx > iyy: th = ((((abs(th+th))-PPI)*0.5)*th)/abs(th)
    C, Sn = math.cos(th), math.sin(th)
    nixx = (((Sn*Sn)*iyy)+(ixx*(C*C)))-(C*(Sn*(pxy+pxy)))
    niyy = (C*(Sn*(pxy+pxy)))+(((C*C)*iyy)+(ixx*(Sn*Sn)))
    p1m = math.tan(th)*xl
    hx, hy, hz = (x2-x1)/L, (y2-y1)/L, (z2-z1)/L
    ux, uy, uz = x1-x3, y1-y3, z1-z3
    ud = ((ux*hx)+(uy*hy))+(uz*hz)
    wx, wy, wz = ux-(ud*hx), uy-(ud*hy), uz-(ud*hz)
    wl = math.sqrt(((wx*wx)+(wy*wy))+(wz*wz))
    nx2 = ((x1*(L-xl))+(x2*xl))/L; ny2 = ((y1*(L-xl))+(y2*xl))/L; nz2 = ((z1*(L-xl))+(z2*xl))/L
    nx1 = x1+((p1m/wl)*wx); ny1 = y1+((p1m/wl)*wy); nz1 = z1+((p1m/wl)*wz)
    nL = dist((nx1, ny1, nz1), (nx2, ny2, nz2))
    r.update(ixx=nixx, iyy=niyy, xl=nL, L=nL, P1=(nx1, ny1, nz1), P2=(nx2, ny2, nz2), P3=(x3, y3, z3), pxy=pxy, theta=th)
    return r

def pair(rho, a, b, c, d, e, L0):
    L = (L0-(d+d))/2
    V = ((b+e)*L)*a
    w = rho*V
    if rho > LIMIT: w = rho
    rho = w/(((b+e)*L)*a)
    xl = ((b+(e+e))*L)/((b+e)*3)
    iyy = ((((p3(L)*((((e*4)*b)+(e*e))+(b*b)))*a)*rho)/(((e+b)*36)*0.5))+((((a*a)/12)+((d+xl)*(d+xl)))*w)
    if near(b, e):
        K = ((L*L)*(((b*b)+((4*b)*e))+(e*e)))/((18*(b+e))*(b+e))
        smid = c/L
        ixx = (w*((((b*b)+(e*e))/24)+((smid*smid)*K)))+((w*(a*a))/12)
    else:
        htip = (e*L)/(b-e)
        if e > b: htip = (b*L)/(b-e)
        smid = c/L
        s1 = (((e/2)-(b/2))+c)/L
        s2 = ((c-(e/2))+(b/2))/L
        if e > b: L = 0.0
        q4 = abs(((p3(s1)-p3(s2))*(rho*a))/3)
        q2 = abs(((((L+htip)-xl)*smid)*(((L+htip)-xl)*smid))*(((b*a)*rho)/(L+htip)))
        if e > b: L = (1-(e/b))*htip
        hfar = abs(htip)+L
        ixx = ((((p4(hfar)-p4(htip))*q4)/2)-(q2*((hfar*hfar)-(htip*htip))))+((w*(a*a))/12)
    izz = (ixx+iyy)-(((a*a)*w)/6)
    return dict(w=w, ixx=ixx, iyy=iyy, izz=izz, xl=d+L, L=L0)

def curved(rho, a, b, c, L):
    V = (((L+L)*a)*b)*c
    w = ((((L+L)*a)*b)*c)*rho
    if rho > LIMIT: w = rho
    rho = w/((((L+L)*a)*b)*c)
    M = ((((c+c)*a)*b)*L)*rho
    kL = (L*L)/12
    s = math.sin(c); s2 = s*s
    ixx = ((p3(a)*(rho*L))*b)*((c+c)-((s2+s2)/c))
    iyy = ((((c-(math.cos(c)*math.sin(c)))*(a*a))/(c+c))+kL)*M
    izz = ((((((math.cos(c)*math.sin(c))+c)-((s2+s2)/c))*(a*a))/(c+c))+kL)*M
    return dict(w=w, ixx=ixx, iyy=iyy, izz=izz, xl=L/2, L=L)

def hx(v): return float.hex(float(v)) if v == v else 'NAN'
def show(name, r):
    keys = [k for k in ('w','ixx','iyy','izz','xl','L','pxy','theta') if k in r]
    print(name, ' '.join(f"{k}={r[k]:.9g}" for k in keys))
    print('   ', ', '.join(hx(r[k]) for k in ('w','ixx','iyy','izz','xl')))
    for k in ('P1','P2','P3'):
        if k in r and 'theta' in r: print('   ', k, ', '.join(hx(v) for v in r[k]), r[k])
