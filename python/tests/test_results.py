"""The module's numbers are the library's, bit for bit: on every bundled
example and on generated structures, compute() agrees with the run that
wrote the report (run()), with the 17-digit values of the trace, with the
report to its printed digits, and with the same components built in
Python; run() writes the console program's files byte for byte."""

import json
import pickle
import threading
from fractions import Fraction

import numpy as np
import pytest

import rigidsum
from structures import (ARRAYS, assert_same_results, check_against_report, components_from_text,
                        random_structure, read_trace_exact, runs_without_the_gil, same_bits, same_bits_as_printed)


def bundled_inputs(examples):
    return sorted(examples.glob("*.inp"))


def generated_inputs(tmp_path):
    """Structures of every code at three sizes, 200 the console program's limit."""
    paths = []
    for seed, count in ((1, 1), (2, 37), (3, 200)):
        path = tmp_path / f"generated-{seed}.inp"
        path.write_text(random_structure(seed, count))
        paths.append(path)
    return paths


@pytest.fixture
def inputs(examples, tmp_path):
    return bundled_inputs(examples) + generated_inputs(tmp_path)


def test_run_writes_the_console_programs_files(inputs, console, tmp_path):
    for path in inputs:
        ours, theirs = tmp_path / f"{path.stem}-module", tmp_path / f"{path.stem}-console"
        ours.mkdir()
        theirs.mkdir()
        results = rigidsum.run(path, ours)
        done = console(path, theirs)
        assert done.returncode == 0, done.stderr
        for name in ("rigidsum.out", "rigidsum.dbg"):
            assert (ours / name).read_bytes() == (theirs / name).read_bytes(), (path.name, name)
        # The console's warnings and floating-point note say what the results hold.
        stderr = done.stderr.decode()
        reading = rigidsum.read(path.resolve())        # named as the console was given it
        names = [c.name for c in reading.components]
        prefix = "rigidsum: warning: "
        warned = [line[len(prefix):] for line in stderr.splitlines() if line.startswith(prefix)]
        assert warned[:len(reading.warnings)] == reading.warnings, path.name
        assert [w for w in warned if w.startswith("component ")] == [
            f"component {n} ({names[n - 1]}): {cause}" for n, cause in results.warnings], path.name
        # Every warning, in the console's order: the reading's, the components', the structure's.
        assert reading.count > 0 and warned == reading.warnings + [
            f"component {n} ({names[n - 1]}): {cause}" for n, cause in results.warnings
        ] + results.system_warnings, path.name
        note = {"invalid": "IEEE_INVALID_FLAG", "divide_by_zero": "IEEE_DIVIDE_BY_ZERO",
                "overflow": "IEEE_OVERFLOW_FLAG", "underflow": "IEEE_UNDERFLOW_FLAG",
                "denormal": "IEEE_DENORMAL"}
        # The note covers the whole program, reading included (a value that
        # overflows to infinity raises its flag there); fp_exceptions the computation.
        raised = {name for name, flag in note.items() if flag in stderr}
        assert set(results.fp_exceptions) <= raised, path.name
        if "1e999" not in path.read_text():
            assert set(results.fp_exceptions) == raised, path.name


HOLED = "Plate\n10 0.1 1 10 0 0 0\n0 0 0 10 0 0 0 0 0\nHole\n10 -0.1 1 12 0 0 0\n-1 0 0 11 0 0 0 0 0\n"


@pytest.mark.parametrize("text, warning", [
    ("Lonely\n", "{path}: no complete component"),
    (HOLED, "the totals are not physically possible: the system weight is not positive"),
])
def test_run_warns_of_the_structure_as_the_console_does(text, warning, console, tmp_path):
    path = tmp_path / "structure.inp"
    path.write_text(text)
    ours, theirs = tmp_path / "module", tmp_path / "console"
    ours.mkdir()
    theirs.mkdir()
    results = rigidsum.run(path, ours)
    done = console(path, theirs)
    assert done.returncode == 0, done.stderr
    for name in ("rigidsum.out", "rigidsum.dbg"):
        assert (ours / name).read_bytes() == (theirs / name).read_bytes(), name
    prefix = "rigidsum: warning: "
    warned = [line[len(prefix):] for line in done.stderr.decode().splitlines() if line.startswith(prefix)]
    assert len(results.system_warnings) == 1 and results.system_warnings[0].startswith(warning.format(path=path))
    assert warned[-1:] == results.system_warnings and results.warnings == []
    assert pickle.loads(pickle.dumps(results)).system_warnings == results.system_warnings


def test_checked_in_report_and_trace(examples, tmp_path):
    rigidsum.run(examples / "aircraft.inp", tmp_path)
    assert (tmp_path / "rigidsum.out").read_bytes() == (examples / "aircraft.out").read_bytes()
    assert (tmp_path / "rigidsum.dbg").read_bytes() == (examples / "aircraft.dbg").read_bytes()


def test_compute_equals_the_run_the_trace_and_the_report(inputs, tmp_path):
    for path in inputs:
        directory = tmp_path / path.stem
        directory.mkdir()
        run = rigidsum.run(path, directory)
        reading = rigidsum.read(path)
        assert reading.stop is None and reading.count == len(run.components)
        computed = rigidsum.compute(reading)
        assert_same_results(computed, run)
        trace = (directory / "rigidsum.dbg").read_bytes().decode()
        weights, tensor = read_trace_exact(trace)
        assert same_bits_as_printed(computed.components.weight, weights), path.name
        assert same_bits_as_printed(computed.inertia_cg, tensor), path.name
        check_against_report(computed, (directory / "rigidsum.out").read_bytes().decode())


def test_components_built_in_python_compute_as_read(tmp_path):
    for seed, count in ((11, 150), (12, 1000)):
        text = random_structure(seed, count)
        built = components_from_text(text)
        parsed = rigidsum.parse(text)
        assert parsed.components == built
        assert_same_results(rigidsum.compute(built), rigidsum.compute(parsed))
        assert_same_results(rigidsum.compute(tuple(built)), rigidsum.compute(iter(built)))


def test_aircraft_numbers(examples):
    r = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    assert r.weight == pytest.approx(2035.56, abs=0.005)
    assert r.cg == pytest.approx([114.391, 0.147379, 5.28379], rel=1e-5)
    assert r.inertia_cg[0, 2] == pytest.approx(-77.8030, rel=1e-5)
    axes = r.principal_axes
    assert axes[:, 0] == pytest.approx([0.997567, -0.0205081, 0.066633], rel=1e-5)
    assert axes.T @ axes == pytest.approx(np.eye(3), abs=1e-12)
    # The tensor about the origin is the one about the CG moved by the
    # whole weight at the CG (tensor convention: minus the products).
    x = r.cg
    moved = r.inertia_cg + r.weight * (np.dot(x, x) * np.eye(3) - np.outer(x, x)) / rigidsum.SLUG_FT2_FACTOR
    assert r.inertia_origin == pytest.approx(moved, rel=1e-9, abs=1e-9)
    assert r.warnings == [] and r.fp_exceptions == () and r.ierr == 0
    assert len(r.components) == 22 and r.components.inertia.shape == (22, 3, 3)


def test_si_converts_each_value_from_lb_in2_with_the_exact_factors(examples):
    assert rigidsum.LB_TO_KG == 0.45359237 and rigidsum.IN_TO_M == 0.0254
    slug_ft2 = Fraction("0.45359237") * Fraction("9.80665") * Fraction("0.3048")
    assert rigidsum.SLUG_FT2_TO_KG_M2 == float(slug_ft2) == 14.593902937206364 * 0.09290304
    us = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    si = us.si()
    assert si.units == "kg, m, kg*m^2" and us.units == "lb, in, report_slug_ft2"
    assert si.si() is si
    w, m = rigidsum.LB_TO_KG, rigidsum.IN_TO_M

    # The library's KgFromLb, MFromIn and KgM2FromLbIn2(LbIn2FromReportUnit(x)),
    # operation by operation: NumPy's float64 products round as C++'s do.
    def inertia(x):
        return (((np.asarray(x) * rigidsum.SLUG_FT2_FACTOR) * w) * m) * m

    assert same_bits(si.weight, us.weight * w)
    assert same_bits(si.cg, us.cg * m)
    for name in ("inertia_origin", "inertia_cg", "principal_moments"):
        assert same_bits(getattr(si, name), inertia(getattr(us, name))), name
    assert same_bits(si.principal_axes, us.principal_axes)
    assert same_bits(si.components.weight, us.components.weight * w)
    assert same_bits(si.components.cg, us.components.cg * m)
    assert same_bits(si.components.inertia, inertia(us.components.inertia))
    assert si.weight == pytest.approx(923.32, abs=0.01)
    # No trace of the report's 4632: an inertia in kg*m^2 is the exact
    # conversion of lb*in^2, 0.023 % below the report's value converted as
    # slug*ft^2.
    exact = Fraction(0.45359237) * Fraction(0.0254) ** 2 * rigidsum.SLUG_FT2_FACTOR
    assert si.principal_moments == pytest.approx(us.principal_moments * float(exact), rel=1e-15)
    assert (si.principal_moments / (us.principal_moments * rigidsum.SLUG_FT2_TO_KG_M2)
            == pytest.approx(4632 / 4633.0633, rel=1e-6))
    # A component's own moments from the lb*in^2 its shape computed them in.
    own = si.components.own_moments
    assert own == pytest.approx(inertia(us.components.own_moments), rel=1e-15)


def test_to_dict_and_pickle_keep_every_bit(examples):
    r = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    d = json.loads(json.dumps(r.to_dict()))
    assert d["units"] == r.units and d["ierr"] == 0 and d["warnings"] == [] and d["fp_exceptions"] == []
    assert same_bits(d["weight"], r.weight)
    for name in ARRAYS:
        assert same_bits(d[name], getattr(r, name)), name
    for name in ("weight", "cg", "inertia"):
        assert same_bits(d["components"][name], getattr(r.components, name)), name
    for results in (r, r.si()):
        assert_same_results(pickle.loads(pickle.dumps(results)), results)
    function, (state,) = r.__reduce__()
    assert function is rigidsum.Results
    assert_same_results(function(state), r)
    # Field by field: each component field an array of its own, no struct bytes.
    assert set(state["components"]) >= {"weight", "cg", "inertia", "own_moments", "problems"}
    assert same_bits(state["components"]["inertia"], r.components.inertia.reshape(-1, 9))
    assert state["names"] == [c.encode() for c in r.components.names]
    with pytest.raises(ValueError, match="another build"):
        function(dict(state, format="rigidsum.Results 1"))
    damaged = dict(state, components=dict(state["components"], cg=state["components"]["cg"][:-1]))
    with pytest.raises(ValueError, match="damaged"):
        function(damaged)
    with pytest.raises(ValueError, match="damaged"):
        function({k: v for k, v in state.items() if k != "names"})


def test_warnings_floating_point_exceptions_and_solver_failure():
    point = rigidsum.Component("Point", 1, 10.0, p1=(1, 2, 3))
    tube = rigidsum.Component("Tube", 2, 0.1, 3, 2, p1=(0, 0, 0), p2=(20, 0, 0))
    flat = tube.replace(name="Flat", p2=(0, 0, 0))
    r = rigidsum.compute([point, tube, flat, point.replace(code=42)])
    assert r.warnings == [(3, "P1 and P2 coincide"),
                          (4, "shape code 42 is not one of 1 to 13, so it adds nothing to the totals")]
    assert pickle.loads(pickle.dumps(r)).warnings == r.warnings == r.si().warnings
    assert "invalid" in r.fp_exceptions and np.isnan(r.cg).all()
    clean = rigidsum.compute([point, tube])
    assert clean.warnings == [] and clean.fp_exceptions == ()
    assert clean.system_warnings == []
    # A hole larger than its plate: totals no structure has.
    plate = rigidsum.Component("Plate", 10, 0.1, 1, 10, p1=(0, 0, 0), p2=(10, 0, 0))
    hole = rigidsum.Component("Hole", 10, -0.1, 1, 12, p1=(-1, 0, 0), p2=(11, 0, 0))
    holed = rigidsum.compute([plate, hole])
    assert holed.system_warnings[0].startswith("the totals are not physically possible: "
                                                "the system weight is not positive")
    assert holed.to_dict()["system_warnings"] == holed.system_warnings
    assert pickle.loads(pickle.dumps(holed)).system_warnings == holed.system_warnings == holed.si().system_warnings
    assert rigidsum.parse("Lonely\n").warnings[-1] == "<text>: no complete component"

    stuck = rigidsum.compute([point, tube], ql_iteration_limit=0)
    assert stuck.ierr == 1
    assert np.isnan(stuck.principal_moments).all() and np.isnan(stuck.principal_axes).all()
    for name in ("cg", "inertia_cg", "inertia_origin"):
        assert same_bits(getattr(stuck, name), getattr(clean, name))
    with pytest.raises(ValueError, match="negative"):
        rigidsum.compute([point], ql_iteration_limit=-1)


def test_no_components():
    r = rigidsum.compute([])
    assert r.weight == 0 and np.isnan(r.cg).all()
    assert r.system_warnings == ["the structure has no component"] and r.warnings == []
    assert r.components.weight.shape == (0,) and r.components.cg.shape == (0, 3)
    assert r.components.inertia.shape == (0, 3, 3)
    assert same_bits(r.inertia_cg, np.zeros((3, 3)))


def test_results_are_read_only_and_apart_from_the_components(examples):
    reading = rigidsum.read(examples / "aircraft.inp")
    r = rigidsum.compute(reading)
    before = r.cg.copy()
    with pytest.raises(ValueError, match="read-only"):
        r.cg[0] = 0
    with pytest.raises(ValueError, match="read-only"):
        r.components.weight[0] = 0
    reading.components[2].rho = 1000.0
    assert same_bits(r.cg, before) and r.cg is r.cg


def test_compute_releases_the_gil(examples):
    parts = rigidsum.read(examples / "aircraft.inp").components * 20000
    released, r = runs_without_the_gil(lambda: rigidsum.compute(parts))
    assert released
    assert len(r.components) == len(parts)


def test_threads_compute_at_once_with_the_same_bits(tmp_path):
    structures = [components_from_text(random_structure(seed, 500)) for seed in (21, 22, 23, 24)]
    alone = [rigidsum.compute(s) for s in structures]
    together = [None] * len(structures)

    def work(k):
        together[k] = rigidsum.compute(structures[k])

    threads = [threading.Thread(target=work, args=(k,)) for k in range(len(structures))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for a, b in zip(alone, together):
        assert_same_results(a, b)
