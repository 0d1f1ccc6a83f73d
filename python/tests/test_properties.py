"""Properties of generated real structures (Hypothesis), each within the
rounding it allows: the parallel-axis theorem between the inertias about the
origin and about the CG; the principal moments unchanged by moving and
rotating every point (with explicit third points); a structure's totals the
sums of its two halves'; and the triangle inequality of the principal
moments."""

import numpy as np
import pytest

hypothesis = pytest.importorskip("hypothesis", reason="the property tests need python3-hypothesis")
from hypothesis import given, settings, strategies as st  # noqa: E402

import rigidsum  # noqa: E402

SETTINGS = settings(max_examples=150, deadline=None, database=None, derandomize=True)
# Rounding: the sums run over a few dozen terms of doubles, and the report's
# unit divides every inertia by 4632; the eigen solver converges to about
# 1e-15 of the largest moment.
RELATIVE = 1e-9

coordinate = st.floats(-300, 300, allow_nan=False, allow_infinity=False)
point = st.tuples(coordinate, coordinate, coordinate)
length = st.floats(0.5, 40)
density = st.floats(0.01, 0.3)


@st.composite
def placed(draw):
    """P1, P2 at least 1 in apart, and an explicit P3 well off their axis."""
    p1 = np.array(draw(point))
    direction = np.array(draw(st.tuples(*[st.floats(-1, 1)] * 3)))
    if np.linalg.norm(direction) < 0.1:
        direction = np.array([1.0, 0.0, 0.0])
    p2 = p1 + direction / np.linalg.norm(direction) * draw(st.floats(1, 120))
    side = np.cross(direction, draw(st.sampled_from([(0, 0, 1), (0, 1, 0), (1, 0, 0)])))
    if np.linalg.norm(side) < 1e-3:
        side = np.cross(direction, (0.3, 0.5, 0.8))
    p3 = p1 + side / np.linalg.norm(side) * draw(st.floats(5, 50))
    return tuple(p1), tuple(p2), tuple(p3)


@st.composite
def real_component(draw):
    """A component of a real shape: positive densities and weights, and
    dimensions a solid of that shape has."""
    p1, p2, p3 = draw(placed())
    kind = draw(st.sampled_from(["point", "rod", "tube", "bar", "box", "sphere"]))
    if kind == "point":
        args = (1, draw(st.floats(1, 300)))
    elif kind == "rod":
        args = (2, draw(density), draw(length))
    elif kind == "tube":
        outer = draw(length)
        args = (2, draw(density), outer, outer * draw(st.floats(0.1, 0.9)))
    elif kind == "bar":
        area = draw(st.floats(0.1, 20))
        args = (5, draw(density), area, area * draw(st.floats(0.05, 5)), area * draw(st.floats(0.05, 5)))
    elif kind == "box":
        args = (10, draw(density), draw(length), draw(length))
    else:
        args = (8, draw(density), draw(length))
    return rigidsum.Component(kind, *args, p1=p1, p2=p2, p3=p3)


structures = st.lists(real_component(), min_size=1, max_size=12)


def scale(r):
    return max(np.abs(r.inertia_origin).max(), np.abs(r.inertia_cg).max(), 1e-300)


@SETTINGS
@given(structures)
def test_parallel_axis_theorem(parts):
    r = rigidsum.compute(parts)
    c = r.cg
    moved = r.inertia_cg + r.weight * (np.dot(c, c) * np.eye(3) - np.outer(c, c)) / rigidsum.SLUG_FT2_FACTOR
    assert np.abs(r.inertia_origin - moved).max() <= RELATIVE * scale(r)


def rotation(q):
    q = np.asarray(q) / np.linalg.norm(q)
    w, x, y, z = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


@SETTINGS
@given(structures, st.tuples(*[st.floats(-1, 1)] * 4).filter(lambda q: np.linalg.norm(q) > 0.2), point)
def test_principal_moments_unchanged_by_moving_and_rotating(parts, q, shift):
    turn = rotation(q)

    def moved(p):
        return tuple(turn @ np.asarray(p) + np.asarray(shift))

    other = [c.replace(p1=moved(c.p1), p2=moved(c.p2), p3=moved(c.p3)) for c in parts]
    a, b = rigidsum.compute(parts), rigidsum.compute(other)
    assert a.ierr == b.ierr == 0
    # Rounding relative to the inertias about the origin, from which those about the CG are computed.
    allowed = RELATIVE * max(scale(a), scale(b))
    assert np.abs(a.principal_moments - b.principal_moments).max() <= allowed
    assert abs(a.weight - b.weight) <= 1e-12 * a.weight
    assert np.abs(turn @ a.cg + np.asarray(shift) - b.cg).max() <= 1e-9 * (1 + np.abs(b.cg).max())


@SETTINGS
@given(structures, structures)
def test_totals_are_the_sums_of_two_halves(first, second):
    a, b, whole = rigidsum.compute(first), rigidsum.compute(second), rigidsum.compute(first + second)
    assert abs(whole.weight - (a.weight + b.weight)) <= 1e-12 * whole.weight
    summed = a.inertia_origin + b.inertia_origin
    assert np.abs(whole.inertia_origin - summed).max() <= RELATIVE * scale(whole)
    cg = (a.weight * a.cg + b.weight * b.cg) / (a.weight + b.weight)
    assert np.abs(whole.cg - cg).max() <= 1e-9 * (1 + np.abs(cg).max())


@SETTINGS
@given(structures)
def test_triangle_inequality_of_real_structures(parts):
    r = rigidsum.compute(parts)
    small, middle, large = r.principal_moments
    assert r.ierr == 0 and r.weight > 0 and small >= -RELATIVE * scale(r)
    # The library flags moments that break it by more than 1e-4 of the
    # largest, which a real structure's rounded constants stay within.
    assert small + middle >= large * (1 - 1e-4) - RELATIVE * scale(r)
    assert not r.problems & rigidsum.StructureProblem.MOMENTS_UNBALANCED
