"""Helpers of the Python tests: generated structures, the report's number
layout, readers of rigidsum.out and rigidsum.dbg, and bitwise comparison of
results; whether a call lets go of the GIL."""

import math
import random
import sys
import threading

import numpy as np

import rigidsum

# Shape codes 1 to 13, and two codes of no shape.
CODES = list(range(1, 14)) + [0, 42]


def _value(rng, low, high, digits):
    return f"{rng.uniform(low, high):.{digits}f}"


def _point(rng):
    return [_value(rng, -200, 200, 2) for _ in range(3)]


def random_structure(seed, count, degenerate=True):
    """An input file's text of `count` components of every code, with the
    values as written (few digits, so that every line stays within 80
    columns), a few of them degenerate unless told not to be: coincident
    points, a third point on the axis, zero or negative dimensions, a weight
    read as infinity."""
    rng = random.Random(seed)
    lines = []
    for i in range(count):
        code = rng.choice(CODES)
        rho = _value(rng, 0.01, 0.4, 4) if rng.random() < 0.5 else _value(rng, 0.5, 400, 2)
        dims = [_value(rng, 0.05, 40, 3) if rng.random() < 0.85 or not degenerate
                else rng.choice(["0", "-1.5"]) for _ in range(5)]
        p1, p2 = _point(rng), _point(rng)
        p3 = ["0", "0", "0"] if rng.random() < 0.4 else _point(rng)
        kind = rng.random() if degenerate else 1.0
        if kind < 0.03:
            p2 = list(p1)                        # P1 and P2 coincide
        elif kind < 0.06:
            p3 = list(p2)                        # the third point on the axis
        elif kind < 0.07:
            rho = "1e999"                        # reads as infinity
        lines.append(f"Part {i + 1} of {seed}, code {code}")
        lines.append(" ".join([str(code), rho] + dims))
        lines.append(" ".join(p1 + p2 + p3))
    assert all(len(line) <= 80 for line in lines)
    return "\n".join(lines) + "\n"


def components_from_text(text):
    """The same components built in Python from the text's values (float()
    of each value as written), without the library's reader."""
    lines = text.splitlines()
    parts = []
    for k in range(0, len(lines), 3):
        code, *values = lines[k + 1].split()
        v = [float(x) for x in values]
        p = [float(x) for x in lines[k + 2].split()]
        parts.append(rigidsum.Component(lines[k], int(code), *v, p[0:3], p[3:6], p[6:9]))
    return parts


# --------------------------------------------------------------------------
# The report's number layout: 6 significant digits, E and two exponent
# digits, three exponent digits with no letter past 99, NaN and [-]Infinity.

def report_number(value):
    if math.isnan(value):
        return "NaN"
    if math.isinf(value):
        return "-Infinity" if value < 0 else "Infinity"
    mantissa, exponent = f"{value:.5E}".split("E")
    if abs(int(exponent)) > 99:
        return f"{mantissa}{exponent[0]}{abs(int(exponent)):03d}"
    return f"{mantissa}E{exponent}"


def report_numbers(values):
    return [report_number(float(v)) for v in np.ravel(values)]


def read_report(text):
    """The numbers of a report as printed (strings), by section: a list of
    component blocks and the system's lines, keyed by their labels."""
    lines = text.split("\r\n")
    lines = lines[lines.index("    COMPONENT  DATA  LISTED  BELOW"):]   # past the copy of the input
    components, system = [], {}
    for i, line in enumerate(lines):
        if line.startswith(" Component "):
            block = lines[i + 1:i + 5]
            components.append({
                "weight": block[0].split()[-1:],
                "moments": block[1].split()[-3:],
                "cg": block[2].split()[-3:],
                "products": block[3].split()[-3:],   # xy, yz, xz
            })
    for line in lines:
        for label, key, n in ((" System weight", "weight", 1), (" Ixx0,Iyy0,Izz0", "moments_origin", 3),
                              (" xbap,ybar,zbar", "cg", 3), (" Ixx,Iyy,Izz", "moments", 3),
                              (" Ixy,Ixz,Iyz", "products", 3)):
            if line.startswith(label):
                system[key] = line.split()[-n:]
        if line.startswith(" eigenvalue"):
            system.setdefault("eigenvalues", []).append(line.split()[-1])
        if line.startswith(" eigenvector"):
            system.setdefault("eigenvectors", []).append(line.split()[-3:])
        if line.startswith(" Error!  ierr="):
            system["ierr"] = int(line.split()[-1])
    return components, system


def check_against_report(results, report_text):
    """Every number of the results equals the report's to its digits."""
    components, system = read_report(report_text)
    c = results.components
    assert len(components) == len(c)
    for i, block in enumerate(components):
        t = c.inertia[i]
        assert report_numbers([c.weight[i]]) == block["weight"], i
        assert report_numbers(np.diag(t)) == block["moments"], i
        assert report_numbers(c.cg[i]) == block["cg"], i
        assert report_numbers([t[0, 1], t[1, 2], t[0, 2]]) == block["products"], i
    s = results.inertia_cg
    assert report_numbers([results.weight]) == system["weight"]
    assert report_numbers(np.diag(results.inertia_origin)) == system["moments_origin"]
    assert report_numbers(results.cg) == system["cg"]
    assert report_numbers(np.diag(s)) == system["moments"]
    assert report_numbers([s[0, 1], s[0, 2], s[1, 2]]) == system["products"]
    if results.ierr == 0:
        assert report_numbers(results.principal_moments) == system["eigenvalues"]
        for k in range(3):
            assert report_numbers(results.principal_axes[:, k]) == system["eigenvectors"][k]
    else:
        assert system["ierr"] == results.ierr


def read_trace_exact(text):
    """The values the trace prints with 17 significant digits, which give
    the doubles back exactly: each component's weight, and the system's
    inertia tensor about its CG as it goes to the eigen solver."""
    lines = text.split("\r\n")
    weights = [float(line.split()[-1]) for line in lines
               if line.startswith(" Component ") and "weight=" in line]
    start = lines.index(" Entering SymQl") + 1
    tensor = [[float(x) for x in lines[start + k].split()] for k in range(3)]
    return np.array(weights), np.array(tensor)


# --------------------------------------------------------------------------
# Bitwise comparison: the same doubles, NaN payloads and signed zeros included.

def same_bits(a, b):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    return a.shape == b.shape and a.tobytes() == b.tobytes()


def same_bits_as_printed(values, printed):
    """The bits of the values are those of numbers printed with 17 digits;
    a printed NaN stands for any NaN (the text keeps no sign or payload)."""
    values, printed = np.asarray(values, dtype=np.float64), np.asarray(printed, dtype=np.float64)
    nan = np.isnan(printed)
    return (values.shape == printed.shape and (np.isnan(values) == nan).all()
            and same_bits(values[~nan], printed[~nan]))


ARRAYS = ("cg", "inertia_origin", "inertia_cg", "principal_moments", "principal_axes")


def assert_same_results(r, q):
    """Two results hold the same bits in every field."""
    assert same_bits(r.weight, q.weight)
    for name in ARRAYS:
        assert same_bits(getattr(r, name), getattr(q, name)), name
    for name in ("weight", "cg", "inertia", "own_moments"):
        assert same_bits(getattr(r.components, name), getattr(q.components, name)), name
    assert (r.components.problems == q.components.problems).all() and r.components.names == q.components.names
    assert (r.ierr, r.problems, r.warnings, r.system_warnings, r.fp_exceptions, r.units) == (
        q.ierr, q.problems, q.warnings, q.system_warnings, q.fp_exceptions, q.units)


def runs_without_the_gil(call):
    """Runs call() on a worker thread with a switch interval far beyond the
    test: this thread gets to run while the worker is inside call() only if
    call() let go of the GIL. Returns whether it did, and call()'s result."""
    started, done = threading.Event(), []

    def work():
        started.set()
        done.append(call())

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        worker = threading.Thread(target=work)
        worker.start()
        started.wait()
        ran_during_the_call = not done
    finally:
        sys.setswitchinterval(interval)
        worker.join()
    return ran_during_the_call, done[0]
