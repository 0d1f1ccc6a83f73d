"""Whatever form a model's components take on their way in (the Reading of
the model, a Components table, its arrays, a DataFrame, a pickle sent to a
Dask worker, a variant that changes nothing, the nominal of an uncertainty
run), they compute to the same bits: every component's rho_kind and group
go along with its numbers. rigidsum-view's JSON, the command line's door,
writes those bits too, in the units it names."""

import json
import os
import pathlib
import pickle
import subprocess

import numpy as np
import pytest

import rigidsum
from structures import assert_same_results, same_bits

SOURCE = pathlib.Path(os.environ.get("RIGIDSUM_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
VIEW = os.environ.get("RIGIDSUM_VIEW_BINARY")


def model_files():
    """Every model of the examples and of the tests that reads."""
    candidates = sorted(SOURCE.glob("examples/*.toml")) + sorted(SOURCE.glob("tests/models/*.toml"))
    for suite in ("model_e2e", "model_view_e2e"):
        for case in sorted((SOURCE / "tests" / suite).iterdir()):
            candidates += sorted(case.glob("*.toml")) + sorted(case.glob("plane"))
    readable = []
    for path in candidates:
        try:
            rigidsum.read(path)
        except ValueError:
            continue            # a model that a test expects to be refused
        readable.append(path)
    return readable


MODELS = model_files()
IDS = [str(p.relative_to(SOURCE)) for p in MODELS]


def test_the_models_are_found():
    assert len(MODELS) >= 8 and any(p.name == "aircraft.toml" for p in MODELS)
    kinds = {c.rho_kind for p in MODELS for c in rigidsum.read(p).components}
    assert {"weight", "density"} <= kinds
    assert any(c.group for p in MODELS for c in rigidsum.read(p).components)


def assert_same_groups(r, q):
    assert len(r.groups) == len(q.groups)
    for g, h in zip(r.groups, q.groups):
        assert g.keys() == h.keys() and (g["path"], g["count"]) == (h["path"], h["count"])
        for key in ("weight", "cg", "inertia_cg", "inertia_origin"):
            assert same_bits(g[key], h[key]), (g["path"], key)


def assert_same(r, q):
    assert_same_results(r, q)
    assert_same_groups(r, q)


def a_field(table):
    """A number field that is not NaN, for a variant and an uncertainty run."""
    arrays = table.to_arrays()
    for k in range(len(table)):
        for name, point in (("p1.x", "p1"), ("p1.y", "p1"), ("p1.z", "p1")):
            if np.isfinite(arrays[point][k, "xyz".index(name[-1])]):
                return k, name
    return None


@pytest.fixture(scope="module")
def client():
    """A local Dask cluster of one worker process, so that the tables go to
    it as pickles; closed at the end of the module."""
    distributed = pytest.importorskip("distributed", reason="the Dask sweep needs python3-distributed")
    cluster = distributed.LocalCluster(n_workers=1, threads_per_worker=1, processes=True,
                                       dashboard_address="127.0.0.1:0", host="127.0.0.1")
    c = distributed.Client(cluster, timeout=60)
    yield c
    c.close()
    cluster.close()


@pytest.mark.parametrize("path", MODELS, ids=IDS)
def test_a_model_computes_to_the_same_bits_through_every_door(path, client):
    reading = rigidsum.read(path)
    expected = rigidsum.compute(reading)
    table = rigidsum.Components(reading)
    assert table.to_list() == reading.components or any(np.isnan(c.rho) for c in reading.components)
    doors = {
        "list": rigidsum.compute(list(reading.components)),
        "table": rigidsum.compute(table),
        "pickle": rigidsum.compute(pickle.loads(pickle.dumps(table))),
        "components pickled": rigidsum.compute(pickle.loads(pickle.dumps(reading.components))),
        "slice": rigidsum.compute(table[:]),
        "to_list": rigidsum.compute(table.to_list()),
    }
    if not any(np.isnan(c.rho) for c in reading.components):
        doors["arrays"] = rigidsum.compute(rigidsum.Components.from_arrays(**table.to_arrays()))
        doors["dict"] = rigidsum.compute(rigidsum.Components(table.to_arrays()))
        if pytest.importorskip("pandas", reason="the DataFrame door needs python3-pandas"):
            doors["dataframe"] = rigidsum.compute(rigidsum.Components.from_dataframe(table.to_dataframe()))
    # A lambda goes by value: the worker needs no test module to run it.
    doors["dask"] = client.submit(lambda t: rigidsum.compute(t), client.scatter(table), pure=False).result(timeout=60)
    for door, results in doors.items():
        try:
            assert_same(results, expected)
        except AssertionError as e:
            raise AssertionError(f"through {door}: {e}") from e

    field = a_field(table)
    if field is None:
        return
    k, name = field
    value = table.to_arrays()["p1"][k, "xyz".index(name[-1])]
    for axes in (False, True):
        v = rigidsum.variants(table, [field], [[value]], axes=axes)
        assert same_bits(v.weight[0], expected.weight) and same_bits(v.cg[0], expected.cg)
        assert same_bits(v.inertia_cg[0], expected.inertia_cg)
        assert same_bits(v.principal_moments[0], expected.principal_moments) or expected.ierr != 0
        if axes:
            assert same_bits(v.principal_axes[0], expected.principal_axes) or expected.ierr != 0
    outputs = np.concatenate([[expected.weight], expected.cg, expected.principal_moments])
    u = rigidsum.uncertainty(reading, {field: rigidsum.Normal(1e-3)}, n=8, chunk=4)
    assert same_bits(u.nominal, outputs) or expected.ierr != 0
    far = rigidsum.uncertainty(table, {field: rigidsum.Normal(1e-3)}, n=8, chunk=4, client=client)
    assert same_bits(far.nominal, u.nominal) and same_bits(far.inputs, u.inputs)
    assert same_bits(far.samples.weight, u.samples.weight) and same_bits(far.samples.cg, u.samples.cg)


def view_json(path, directory):
    """rigidsum-view's JSON of a model, each number read back with float()
    from its text (an integer's too, so that "-0" keeps its sign)."""
    done = subprocess.run([VIEW, "--json", "-", str(path)], cwd=directory, capture_output=True, timeout=60)
    assert done.returncode == 0, done.stderr.decode()
    return json.loads(done.stdout, parse_int=float, parse_float=float)


def same_bits_as_json(values, written):
    """The values have the bits of the numbers the JSON wrote; a null stands
    for a value that is not finite (the JSON writes no NaN nor infinity)."""
    values = np.asarray(values, dtype=np.float64).ravel()
    written = [np.nan if w is None else w for w in np.ravel(np.asarray(written, dtype=object))]
    written = np.asarray(written, dtype=np.float64)
    finite = np.isfinite(values)
    return (values.shape == written.shape and (finite == ~np.isnan(written)).all()
            and same_bits(values[finite], written[finite]))


def terms(tensor):
    """xx, yy, zz, xy, xz, yz of a (3, 3) tensor."""
    t = np.asarray(tensor)
    return [t[0, 0], t[1, 1], t[2, 2], t[0, 1], t[0, 2], t[1, 2]]


REPORT_UNITS = {"length": "in", "weight": "lb", "inertia": "slug*ft^2"}
SI_UNITS = {"length": "m", "weight": "kg", "inertia": "kg*m^2"}


@pytest.mark.parametrize("path", MODELS, ids=IDS)
def test_rigidsum_view_s_json_writes_the_bits_of_compute(path, tmp_path):
    if not VIEW or not os.path.exists(VIEW):
        pytest.skip("RIGIDSUM_VIEW_BINARY does not name rigidsum-view (CTest sets it)")
    written = view_json(path, tmp_path)
    assert written["units"] in (REPORT_UNITS, SI_UNITS)
    computed = rigidsum.compute(rigidsum.read(path))
    r = computed.si() if written["units"] == SI_UNITS else computed

    def check(what, values, numbers):
        assert same_bits_as_json(values, numbers), (what, values, numbers)

    system = written["system"]
    check("weight", r.weight, system["weight"])
    check("cg", r.cg, [system[k] for k in ("xbar", "ybar", "zbar")])
    check("inertia_origin", terms(r.inertia_origin)[:3], [system[k] for k in ("Ixx0", "Iyy0", "Izz0")])
    check("inertia_cg", terms(r.inertia_cg), [system[k] for k in ("Ixx", "Iyy", "Izz", "Ixy", "Ixz", "Iyz")])
    assert system["ierr"] == r.ierr
    if r.ierr == 0:
        check("principal moments", r.principal_moments, [p["moment"] for p in system["principal"]])
        check("principal axes", r.principal_axes, np.transpose([p["axis"] for p in system["principal"]]))
    else:
        assert system["principal"] is None

    parts = r.components
    assert len(written["components"]) == len(parts.weight)
    for k, c in enumerate(written["components"]):
        check(f"component {k + 1} weight", parts.weight[k], c["weight"])
        check(f"component {k + 1} cg", parts.cg[k], [c[n] for n in ("xcg", "ycg", "zcg")])
        inertia = [c[n] for n in ("IxxCO", "IyyCO", "IzzCO", "IxyCO", "IxzCO", "IyzCO")]
        check(f"component {k + 1} inertia", terms(parts.inertia[k]), inertia)

    groups = written.get("groups", [])
    assert [g["path"] for g in groups] == [g["path"] for g in r.groups]
    for g, h in zip(groups, r.groups):
        assert len(g["components"]) == h["count"]
        check(g["path"] + " weight", h["weight"], g["weight"])
        check(g["path"] + " cg", h["cg"], [g[n] for n in ("xcg", "ycg", "zcg")])
        check(g["path"] + " inertia_cg", terms(h["inertia_cg"]), [g[n] for n in ("Ixx", "Iyy", "Izz", "Ixy", "Ixz", "Iyz")])
        check(g["path"] + " inertia_origin", terms(h["inertia_origin"]),
              [g[n] for n in ("Ixx0", "Iyy0", "Izz0", "Ixy0", "Ixz0", "Iyz0")])


def servo_and_box():
    """A 50 g servo (a weight of 0.11 lb, under the 0.4 of the rule) and a
    box of density 0.5 lb/in^3 (over it), in a group each, as a model says them."""
    servo = rigidsum.Component("Servo", 1, 0.05 / rigidsum.LB_TO_KG, rho_kind="weight", group="tail")
    box = rigidsum.Component("Box", 10, 0.5, 2.0, 2.0, 2.0, p1=(10, 0, 0), p2=(12, 0, 0), p3=(10, 1, 0),
                             rho_kind="density", group="tail/box")
    return [servo, box]


def test_a_table_keeps_what_rho_is_and_the_groups():
    parts = servo_and_box()
    expected = rigidsum.compute(parts)
    assert expected.weight == pytest.approx(0.05 / rigidsum.LB_TO_KG + 4.0)
    table = rigidsum.Components(parts)
    assert table.to_list() == parts and table[1].rho_kind == "density" and table[0].group == "tail"
    a = table.to_arrays()
    assert a["rho_kind"].tolist() == ["weight", "density"] and a["group"].tolist() == ["tail", "tail/box"]
    for rebuilt in (rigidsum.Components.from_arrays(**a), rigidsum.Components(a),
                    pickle.loads(pickle.dumps(table)), table[0:2]):
        assert rebuilt == table
        assert_same(rigidsum.compute(rebuilt), expected)
    # rigidsum.RhoKind values, and one value for every row.
    kinds = np.array([rigidsum.RhoKind.WEIGHT, rigidsum.RhoKind.DENSITY], dtype=object)
    assert rigidsum.Components.from_arrays(**{**a, "rho_kind": kinds}) == table
    weights = rigidsum.Components.from_arrays(**{**a, "rho_kind": rigidsum.RhoKind.WEIGHT, "group": "x"})
    assert [c.rho_kind for c in weights] == ["weight", "weight"] and [c.group for c in weights] == ["x", "x"]
    # Left out, they are an input file's: the 0.4 rule and no group.
    plain = rigidsum.Components.from_arrays(*(a[k] for k in ("code", "rho", "dims", "p1", "p2", "p3")))
    assert [c.rho_kind for c in plain] == ["rule", "rule"] and rigidsum.compute(plain).groups == []
    assert rigidsum.compute(plain).weight != expected.weight
    v = rigidsum.variants(table, [(1, "a")], [[2.0], [4.0]])
    assert same_bits(v.weight[0], expected.weight) and v.weight[1] == pytest.approx(expected.weight + 4.0)


BAD_COLUMNS = [
    (dict(rho_kind="dens"), ValueError, r"rho_kind must be 'rule', 'density' or 'weight', not 'dens'"),
    (dict(rho_kind=["rule"]), ValueError, r"rho_kind holds 1 items, not 2"),
    (dict(rho_kind=["rule", 3]), TypeError, r"rho_kind\[1\] must be 'rule', 'density' or 'weight', not int"),
    (dict(group=["a"]), ValueError, r"group holds 1 items, not 2"),
    (dict(group=["a", 5]), TypeError, r"group\[1\] must be str or bytes, not int"),
    (dict(code=[2**70, 1]), ValueError, r"code\[0\] = 1180591620717411303424 does not fit in 32 bits"),
    (dict(code=[1, -2**64]), ValueError, r"code\[1\] = -18446744073709551616 does not fit in 32 bits"),
    (dict(code=np.array([1, 2**64 - 1], dtype=np.uint64)), ValueError,
     r"code\[1\] = 18446744073709551615 does not fit in 32 bits"),
    (dict(code=[1, 2**31]), ValueError, r"code\[1\] = 2147483648 does not fit in 32 bits"),
    (dict(code=[1, "x"]), TypeError, r"code must hold whole numbers \(an integer array\), not <U21"),
]


@pytest.mark.parametrize("change, error, message", BAD_COLUMNS)
def test_bad_columns_raise_naming_the_array(change, error, message):
    a = rigidsum.Components(servo_and_box()).to_arrays()
    with pytest.raises(error, match="Components.from_arrays\\(\\): " + message):
        rigidsum.Components.from_arrays(**{**a, **change})


def test_an_empty_table_and_a_model_s_nan_pickle():
    empty = rigidsum.Components([])
    built = rigidsum.Components.from_arrays(np.zeros(0, np.int32), [], np.zeros((0, 5)), np.zeros((0, 3)),
                                            np.zeros((0, 3)), np.zeros((0, 3)))
    for table in (empty, built,
                  rigidsum.Components(empty.to_arrays())):
        again = pickle.loads(pickle.dumps(table))
        assert len(again) == 0 and again == empty
        assert rigidsum.compute(again).problems & rigidsum.StructureProblem.NO_COMPONENT
    nan = rigidsum.Component("n", 1, 1.0, rho_kind="weight", group="g")
    # A model file can give a NaN, which Component() refuses: the pickles keep it.
    reading_like = rigidsum._core._component_from_state(b"n", 1, float("nan"), 0.0, 0.0, 0.0, 0.0, 0.0,
                                                        (0.0, 0.0, float("nan")), (0, 0, 0), (0, 0, 0),
                                                        "weight", b"g")
    for c in (nan, reading_like):
        again = pickle.loads(pickle.dumps(c))
        assert repr(again) == repr(c) and same_bits(again.p1, c.p1) and same_bits(again.rho, c.rho)
        table = pickle.loads(pickle.dumps(rigidsum.Components([c])))
        assert repr(table[0]) == repr(c) and same_bits(table.to_arrays()["p1"], [c.p1])
    with pytest.raises(ValueError, match=r"rho\[0\] is NaN"):
        rigidsum.Components.from_arrays(**rigidsum.Components([reading_like]).to_arrays())


def test_a_field_named_twice_is_refused():
    parts = servo_and_box()
    for fields in ([(1, "a"), (1, "a")], [("Box", "a"), (1, "a")]):
        with pytest.raises(ValueError, match="the field 'a' of component 1 is named twice"):
            rigidsum.variants(parts, fields, [[1.0, 2.0]])
        with pytest.raises(ValueError, match="named twice"):
            rigidsum.uncertainty(parts, {f: rigidsum.Normal(0.1) for f in [(1, "a"), ("Box", "a")]}, n=4)
    with pytest.raises(ValueError, match="the field 'a' of component 1 is named twice"):
        rigidsum._core._variants(parts, [(1, "a"), (1, "a")], [[1.0, 2.0]])


def test_a_dataframe_of_a_table_and_back():
    pandas = pytest.importorskip("pandas", reason="to_dataframe() needs python3-pandas")
    table = rigidsum.Components(servo_and_box())
    frame = table.to_dataframe()
    assert isinstance(frame, pandas.DataFrame) and len(frame) == 2
    assert list(frame.columns[:4]) == ["name", "code", "rho_kind", "rho"] and frame.columns[-1] == "group"
    assert frame["p2_x"].tolist() == [0.0, 12.0] and frame["group"].tolist() == ["tail", "tail/box"]
    assert rigidsum.Components.from_dataframe(frame) == table
    assert len(rigidsum.Components.from_dataframe(rigidsum.Components([]).to_dataframe())) == 0
    with pytest.raises(ValueError, match="unknown column 'weight'"):
        rigidsum.Components.from_dataframe(frame.assign(weight=1.0))
    with pytest.raises(ValueError, match="the column 'p3_z' is missing"):
        rigidsum.Components.from_dataframe(frame.drop(columns="p3_z"))
