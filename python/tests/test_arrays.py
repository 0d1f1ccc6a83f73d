"""Arrays in and out: Components tables from arrays and back, taken wherever
a list of components is, with the same bits as the Component objects; the
per-component results as arrays, their problems as integer codes with
names, and a DataFrame."""

import pickle

import numpy as np
import pytest

import rigidsum
from structures import assert_same_results, components_from_text, random_structure, same_bits


def arrays_of(parts):
    return dict(code=np.array([c.code for c in parts]), rho=np.array([c.rho for c in parts]),
                dims=np.array([[c.a, c.b, c.c, c.d, c.e] for c in parts]),
                p1=np.array([c.p1 for c in parts]), p2=np.array([c.p2 for c in parts]),
                p3=np.array([c.p3 for c in parts]), names=[c.name for c in parts])


@pytest.fixture(scope="module")
def parts():
    return components_from_text(random_structure(31, 400))


def test_a_table_from_arrays_computes_as_the_components(parts):
    table = rigidsum.Components.from_arrays(**arrays_of(parts))
    assert len(table) == len(parts) and table.to_list() == parts and list(table) == parts
    assert table[3] == parts[3] and table[-1] == parts[-1]
    assert_same_results(rigidsum.compute(table), rigidsum.compute(parts))
    assert rigidsum.Components(parts) == table and rigidsum.Components(table) is table
    # A table, a list and a Reading are all taken the same way.
    text = random_structure(32, 50)
    assert_same_results(rigidsum.compute(rigidsum.Components(rigidsum.parse(text))),
                        rigidsum.compute(rigidsum.parse(text)))
    # Without names every name is empty.
    nameless = rigidsum.Components.from_arrays(**{k: v for k, v in arrays_of(parts).items() if k != "names"})
    assert nameless[0].name == "" and rigidsum.compute(nameless).components.names[0] == ""
    assert same_bits(rigidsum.compute(nameless).inertia_cg, rigidsum.compute(parts).inertia_cg)


def test_to_arrays_and_back_and_pickle(parts):
    table = rigidsum.Components(parts)
    a = table.to_arrays()
    assert a["code"].dtype == np.int32 and a["dims"].shape == (len(parts), 5) and a["p3"].shape == (len(parts), 3)
    assert a["names"] == [c.name for c in parts]
    for name, values in arrays_of(parts).items():
        assert (np.asarray(a[name]) == np.asarray(values)).all(), name
    assert rigidsum.Components(a) == table == rigidsum.Components.from_arrays(**a)
    assert pickle.loads(pickle.dumps(table)) == table
    a["rho"][0] = 99.0                                   # copies: the table is unchanged
    assert table[0].rho == parts[0].rho
    sliced = table[10:20:3]
    assert isinstance(sliced, rigidsum.Components) and sliced.to_list() == parts[10:20:3]


def misaligned(values):
    """A copy of `values` whose data starts one byte past an alignment, as an
    array made from a pickle's buffer can."""
    values = np.ascontiguousarray(values)
    raw = np.zeros(values.nbytes + 1, dtype=np.uint8)
    out = raw[1:].view(values.dtype).reshape(values.shape)
    out[...] = values
    assert not out.flags.aligned
    return out


def test_misaligned_arrays_are_read_as_their_values(parts):
    arrays = arrays_of(parts)
    shifted = {k: (misaligned(v.astype(np.int32) if k == "code" else v) if k != "names" else v)
               for k, v in arrays.items()}
    table = rigidsum.Components.from_arrays(**shifted)
    assert table.to_list() == parts
    results = rigidsum.compute(table)
    # Results rebuilt from a state whose arrays are misaligned.
    cls, (state,) = results.__reduce__()
    state["components"] = {k: misaligned(v) for k, v in state["components"].items()}
    rebuilt = cls(state)
    assert_same_results(rebuilt, results)


def test_float64_arrays_are_shared_read_only_and_others_converted():
    rho = np.array([10.0, 20.0])
    code = np.array([1, 1], dtype=np.int32)
    zeros3, dims = np.zeros((2, 3)), np.zeros((2, 5))
    p1 = np.array([[0.0, 0, 0], [10, 0, 0]])
    table = rigidsum.Components.from_arrays(code, rho, dims, p1, zeros3, zeros3)
    assert same_bits(rigidsum.compute(table).cg, [20 / 3, 0, 0])
    # The table reads the very arrays it was given, as np.asarray shares them.
    rho[1] = 40.0
    assert table[1].rho == 40.0 and same_bits(rigidsum.compute(table).cg, [8.0, 0, 0])
    converted = rigidsum.Components.from_arrays([1, 1], [10, 20], np.zeros((2, 5), np.float32),
                                                [[0, 0, 0], [10, 0, 0]], zeros3, zeros3)
    assert converted == rigidsum.Components.from_arrays(code, [10.0, 20.0], dims, p1, zeros3, zeros3)


BAD = [
    (dict(code=[1.0]), TypeError, r"code must hold whole numbers \(an integer array\), not float64"),
    (dict(code=[[1]]), ValueError, r"code has the shape \(1, 1\), not \(N,\)"),
    (dict(code=[2**31]), ValueError, r"code\[0\] = 2147483648 does not fit in 32 bits"),
    (dict(rho=["a"]), TypeError, "rho must hold real numbers, not <U1"),
    (dict(rho=[1.0, 2.0]), ValueError, r"rho has the shape \(2,\), not \(1,\)"),
    (dict(dims=np.zeros((1, 4))), ValueError, r"dims has the shape \(1, 4\), not \(1, 5\)"),
    (dict(p2=[[0, np.nan, 0]]), ValueError, r"p2\[0, 1\] is NaN: not a number"),
    (dict(rho=[np.nan]), ValueError, r"rho\[0\] is NaN"),
    (dict(names=["a", "b"]), ValueError, "names holds 2 names, not 1"),
    (dict(names="a"), TypeError, "names must be None or a sequence of str"),
    (dict(names=[5]), TypeError, r"names\[0\] must be str or bytes, not int"),
]


@pytest.mark.parametrize("change, error, message", BAD)
def test_bad_arrays_raise_naming_the_array(change, error, message):
    good = dict(code=[1], rho=[1.0], dims=np.zeros((1, 5)), p1=np.zeros((1, 3)), p2=np.zeros((1, 3)),
                p3=np.zeros((1, 3)))
    with pytest.raises(error, match=message):
        rigidsum.Components.from_arrays(**{**good, **change})
    with pytest.raises(TypeError, match="unknown array 'weight'"):
        rigidsum.Components({**good, "weight": [1]})
    with pytest.raises(TypeError, match="item 0 is int"):
        rigidsum.Components([5])


def test_per_component_arrays_problems_and_dataframe(parts):
    r = rigidsum.compute(parts)
    c = r.components
    n = len(parts)
    assert c.own_moments.shape == (n, 3) and c.problems.shape == (n,) and c.problems.dtype == np.uint32
    assert c.names == [p.name for p in parts]
    # The problems' names are the warnings' causes.
    numbers = {k for k, _ in r.warnings}
    assert {k + 1 for k in np.flatnonzero(c.problems)} == numbers
    unknown = rigidsum.ComponentProblem.UNKNOWN_SHAPE_CODE
    assert {k + 1 for k in np.flatnonzero(c.problems & unknown)} == {
        k for k, cause in r.warnings if cause.startswith("shape code")}
    assert rigidsum.ComponentProblem(int(c.problems[np.argmax(c.problems & unknown)])) & unknown
    # A shape's own moments: a point mass's are those given, about its own axes.
    point = rigidsum.compute([rigidsum.Component("P", 1, 10.0, 1.5, 2.5, 3.5, p1=(1, 2, 3))])
    assert point.components.own_moments.tolist() == [[1.5, 2.5, 3.5]]
    assert point.problems == 0 and rigidsum.compute([]).problems & rigidsum.StructureProblem.NO_COMPONENT
    pandas = pytest.importorskip("pandas", reason="to_dataframe() needs python3-pandas")
    frame = c.to_dataframe()
    assert isinstance(frame, pandas.DataFrame) and len(frame) == n and frame.index[0] == 1
    assert list(frame.columns[:5]) == ["name", "weight", "cg_x", "cg_y", "cg_z"]
    assert same_bits(frame["Ixz"].to_numpy(), c.inertia[:, 0, 2]) and same_bits(frame["own_y"].to_numpy(),
                                                                                 c.own_moments[:, 1])
    assert (frame["problems"].to_numpy() == c.problems).all() and frame["name"].tolist() == c.names
