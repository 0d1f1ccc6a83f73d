"""Many variants in one call: every number is the one compute() gives for
that variant, bit for bit; fields by number or name; the GIL released; SI
through the library's conversions."""

import numpy as np
import pytest

import rigidsum
from structures import components_from_text, random_structure, runs_without_the_gil, same_bits


@pytest.fixture(scope="module")
def aircraft(examples):
    return rigidsum.read(examples / "aircraft.inp").components


def one_by_one(parts, targets, values):
    """The variants computed one structure at a time with Component.replace."""
    out = []
    for row in values:
        moved = [c.replace() for c in parts]
        for (k, field), value in zip(targets, row):
            if "." in field:
                point, axis = field.split(".")
                p = list(getattr(moved[k], point))
                p["xyz".index(axis)] = value
                setattr(moved[k], point, p)
            else:
                setattr(moved[k], field, value)
        out.append(rigidsum.compute(moved))
    return out


CASES = [
    ([("Baggage", "p1.x"), ("Left fuel tank", "rho")], [[150.0, 10.0], [160.0, 20.0], [1e300, 130.0]]),
    ([(2, "rho"), (6, "a"), (9, "p3.z"), (0, "e")], [[280.0, 20.0, 0.0, 0.04], [300.0, 19.5, 3.0, 0.0]]),
    ([(12, "p2.y"), (12, "p1.y")], [[-70.0, -70.0], [0.0, 1.0]]),        # P1 = P2: a problem
]


@pytest.mark.parametrize("fields, values", CASES)
def test_each_variant_is_compute_of_it_bit_for_bit(aircraft, fields, values):
    v = rigidsum.variants(aircraft, fields, values, axes=True)
    targets = rigidsum._variants.resolve_fields(aircraft, fields)
    expected = one_by_one(aircraft, targets, values)
    assert len(v) == len(values)
    for k, r in enumerate(expected):
        assert same_bits(v.weight[k], r.weight) and same_bits(v.cg[k], r.cg)
        assert same_bits(v.inertia_cg[k], r.inertia_cg) and same_bits(v.principal_moments[k], r.principal_moments)
        assert same_bits(v.principal_axes[k], r.principal_axes)
        assert (v.ierr[k], v.problems[k]) == (r.ierr, r.problems)
        assert v.component_problems[k] == np.bitwise_or.reduce(r.components.problems)
    si = v.si()
    assert same_bits(si.cg, v.cg * 0.0254) and si.units == "kg, m, kg*m^2"
    assert same_bits(si.inertia_cg[0], expected[0].si().inertia_cg)
    assert same_bits(si.principal_moments[0], expected[0].si().principal_moments)


def test_tables_lists_and_generated_structures_agree():
    parts = components_from_text(random_structure(41, 120))
    values = np.random.default_rng(1).uniform(-50, 50, (20, 3))
    fields = [(5, "p1.x"), (17, "p2.z"), (60, "b")]
    a = rigidsum.variants(parts, fields, values)
    b = rigidsum.variants(rigidsum.Components(parts), fields, values)
    for name in ("weight", "cg", "inertia_cg", "principal_moments", "problems", "component_problems"):
        assert same_bits(getattr(a, name), getattr(b, name)), name
    expected = one_by_one(parts, fields, values)
    assert all(same_bits(a.inertia_cg[k], r.inertia_cg) for k, r in enumerate(expected))
    stuck = rigidsum.variants(parts, fields, values[:2], ql_iteration_limit=0)
    assert (stuck.ierr == 1).all() and np.isnan(stuck.principal_moments).all()
    assert rigidsum.variants(parts, fields, values, inertia=False).inertia_cg is None
    joined = rigidsum.Variants.concatenate([a, b])
    assert len(joined) == 40 and same_bits(joined.cg[20:], b.cg)


@pytest.mark.parametrize("fields, values, error, message", [
    ([("Nobody", "rho")], [[1.0]], ValueError, "no component is named 'Nobody'"),
    ([(99, "rho")], [[1.0]], IndexError, "component 99 is not one of the 22 components"),
    ([(0, "weight")], [[1.0]], ValueError, "'weight' is not a number field"),
    ([(0, "rho")], [[1.0, 2.0]], ValueError, r"values must have the shape \(K, 1\)"),
    ([(0, "rho"), (1, "a")], [[1.0, np.nan]], ValueError, r"values\[0, 1\] is NaN"),
    ([(1.5, "rho")], [[1.0]], TypeError, "by its number or its name"),
    (["rho"], [[1.0]], TypeError, "a pair"),
])
def test_bad_fields_and_values(aircraft, fields, values, error, message):
    with pytest.raises(error, match=message):
        rigidsum.variants(aircraft, fields, values)


def test_two_components_of_one_name_must_be_given_by_number():
    twins = [rigidsum.Component("Twin", 1, 5.0), rigidsum.Component("Twin", 1, 6.0, p1=(1, 0, 0))]
    with pytest.raises(ValueError, match="2 components are named 'Twin'"):
        rigidsum.variants(twins, [("Twin", "rho")], [[1.0]])
    assert rigidsum.variants(twins, [(1, "rho")], [[5.0]]).cg[0].tolist() == [0.5, 0.0, 0.0]


def test_variants_release_the_gil(aircraft):
    values = np.column_stack([np.linspace(130, 230, 200000), np.zeros(200000)])
    released, v = runs_without_the_gil(
        lambda: rigidsum.variants(aircraft, [("Baggage", "p1.x"), ("Baggage", "p1.y")], values))
    assert released and len(v) == 200000


def test_the_inputs_swept_go_along_with_the_results():
    pandas = pytest.importorskip("pandas", reason="to_dataframe() needs python3-pandas")
    parts = [rigidsum.Component("Tank", 10, 0.1, 3, 4, 5, p1=(0, 0, 0), p2=(1, 0, 0)),
             rigidsum.Component("Mass", 1, 10.0, p1=(5, 0, 0))]
    values = np.array([[0.1, 5.0], [0.2, 7.0], [0.3, 9.0]])
    v = rigidsum.variants(parts, [("Tank", "rho"), (1, "p1.x")], values)
    assert v.fields == [("Tank", "rho"), (1, "p1.x")] and same_bits(v.values, values)
    values[0, 0] = 99.0                     # a copy: the caller's array is the caller's
    assert v.values[0, 0] == 0.1
    frame = v.to_dataframe()
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns[:3]) == ["Tank.rho", "1.p1.x", "weight"]
    assert frame["1.p1.x"].tolist() == [5.0, 7.0, 9.0] and same_bits(frame["weight"].to_numpy(), v.weight)
    # si() converts the results, not the fields' own units; concatenate keeps them.
    assert same_bits(v.si().values, v.values) and v.si().fields == v.fields
    both = rigidsum.Variants.concatenate([v, v])
    assert both.values.shape == (6, 2) and both.fields == v.fields
    u = rigidsum.uncertainty(parts, {(0, "rho"): rigidsum.Normal(0.01)}, n=6, chunk=4)
    assert same_bits(u.samples.values, u.inputs) and list(u.samples.to_dataframe().columns[:2]) == ["0.rho", "weight"]
