# Independent evaluation of shapes 4-7, formulas as written (left to right,
# explicit grouping), single-precision constants via struct.
import struct, math
def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
K4 = 19.73837700589786
C0833 = f32(0.0833); C15 = f32(0.15); C05236 = f32(0.05236); C20944 = f32(0.20944); C10472 = f32(1.0472)
LIM = f32(0.4)
def cube(x): return x*x*x
def p4(x): return x*x*x*x
def p5(x): return x*x*x*x*x
def lab(label, vals): return label + ''.join('%13.5E' % v for v in vals)

def torus(rho, a, d, L):
    a = a - L
    if d < 0: d = 0.0
    vol1 = ((L*L)*K4)*a; vol2 = ((d*d)*K4)*a; acvol = vol1 - vol2
    W = rho*acvol
    xm1 = rho*vol1; xi1 = ((a*a)*4 + (L*L)*5)*(xm1*0.125)
    xm2 = rho*vol2; xi2 = ((a*a)*4 + (d*d)*5)*(xm2*0.125)
    Iyy = xi1 - xi2
    Ixx = ((a*a)*4 + (L*L)*3)*(xm1*0.25) - ((a*a)*4 + (d*d)*3)*(xm2*0.25)
    tr = [lab("Input values used: d", [d]), lab("vol1,vol2,acvol", [vol1, vol2, acvol]),
          lab("xm1,xm2,xi1,xi2", [xm1, xm2, xi1, xi2])]
    return dict(W=W, Ixx=Ixx, Iyy=Iyy, Izz=Iyy, xl=0.0), tr

def bar(rho, a, b, c, L):
    xl = L/2
    Ixx = (rho*L)*(b + c)
    Iyy = (cube(L)*(a*C0833) + b*L)*rho
    Izz = (cube(L)*(a*C0833) + c*L)*rho
    vol = a*L; W = rho*vol
    return dict(W=W, Ixx=Ixx, Iyy=Iyy, Izz=Izz, xl=xl), [lab("vol", [vol])]

def ring(rho, a, b, c):
    W = rho
    rscg = ((a*a)*c + b)/(a*c)
    Ixx = (rscg*rscg)*W
    Iyy = ((rscg*rscg)*0.5)*W
    return dict(W=W, Ixx=Ixx, Iyy=Iyy, Izz=Iyy, xl=0.0), [lab("rscg", [rscg])]

def F(R, z, rho):
    s = (p4(R)*15)*z - cube(z)*(10*(R*R))
    u = (p5(z)*3 + s)*(rho*C05236)
    return (cube(z)*(5*(R*R)) - p5(z)*3)*(rho*C20944) + u

def cap(rho, b, c, L, clamp_inner_cap=True):
    e = c - b; d = c - L; h = L - b
    clamped = False
    if clamp_inner_cap:
        if h > e + e: h = e + e; clamped = True
        if h < 0: h = 0.0; clamped = True
    vol1 = ((L*L)*C10472)*(c*3 - L); vol2 = ((h*h)*C10472)*(e*3 - h); acvol = vol1 - vol2
    W = rho*acvol
    if rho > LIM: W = rho
    rho = W/acvol
    xbar1 = (((c + c - L)*(c + c - L))*0.75)/(c*3 - L)
    if clamp_inner_cap and h == 0: xbar2 = e
    else: xbar2 = (((e + e - h)*(e + e - h))*0.75)/(e*3 - h)
    xlt = (xbar1*vol1 - xbar2*vol2)/acvol
    xl = xlt - d
    xm1 = rho*vol1; xm2 = rho*vol2; tm = xm1 - xm2
    xi1 = ((c*c - (c*0.75)*L) + (L*L)*C15)*(((L + L)*xm1)/(c*3 - L))
    if clamp_inner_cap and h == 0: xi2 = 0.0
    else: xi2 = ((e*e - (e*0.75)*h) + (h*h)*C15)*(((h + h)*xm2)/(e*3 - h))
    Ixx = xi1 - xi2
    t1 = F(c, c, rho); t2 = F(c, d, rho); t3 = F(e, e, rho)
    t4 = F(e, e - h, rho) if clamped else F(e, d, rho)
    actemp = ((t1 - t2) - (t3 - t4)) - (xlt*xlt)*tm
    tr = [lab("vol1,vol2,acvol", [vol1, vol2, acvol]), lab("xbar1,xbar2,xlt", [xbar1, xbar2, xlt]),
          lab("xm1,xm2,tm", [xm1, xm2, tm]), lab("xi1,xi2", [xi1, xi2]),
          lab("temp1,temp2,temp3,temp4", [t1, t2, t3, t4]), lab("actemp", [actemp])]
    return dict(W=W, Ixx=Ixx, Iyy=actemp, Izz=actemp, xl=xl), tr

def show(name, r, tr=None):
    print(name, ' '.join('%s=%s' % (k, float.hex(float(v))) for k, v in r.items()))
    if tr:
        for t in tr: print('   ', repr(t))
