"""Every call that lets go of the GIL, made from eight threads at once beside
a thread that runs Python only: each call takes the GIL back before it
makes a Python object, issues a warning or raises, so that none crashes,
none raises pybind11's errors and each gives the results it gives alone.
The loops are bounded in time and count. Two Dask worker processes of four
threads each map compute() on tables the same way."""

import threading
import time
import warnings

import numpy as np
import pytest

import rigidsum
from structures import assert_same_results, components_from_text, random_structure, same_bits

THREADS = 8
SECONDS = 1.5
MOST_CALLS = 400  # each thread's, within SECONDS


def beside_python(call, check):
    """call() from THREADS threads (thread k passes k), each until SECONDS
    have passed or MOST_CALLS calls are made, while another thread builds
    and drops Python objects; check() tests each result. Returns the number
    of calls made; re-raises the first failure of a thread."""
    end = time.monotonic() + SECONDS
    failures, counts = [], [0] * THREADS
    start = threading.Barrier(THREADS + 1)

    def work(k):
        start.wait()
        try:
            while counts[k] < MOST_CALLS and time.monotonic() < end:
                check(call(k))
                counts[k] += 1
        except BaseException as e:  # noqa: B036: handed to the test's thread
            failures.append(e)

    def python_only():
        start.wait()
        while time.monotonic() < end:
            d = {str(i): [i] * 3 for i in range(200)}
            del d

    threads = [threading.Thread(target=work, args=(k,)) for k in range(THREADS)]
    threads.append(threading.Thread(target=python_only))
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if failures:
        raise failures[0]
    assert all(counts), counts
    return sum(counts)


@pytest.fixture(scope="module")
def text():
    """An input file's text of every code, some components degenerate: each
    call warns (the warnings go to pytest's record, from every thread)."""
    return random_structure(11, 150)


def calls(text, tmp_path, examples):
    """Each call that computes or reads with the GIL released, by name: a
    function of the thread's number."""
    warned = components_from_text(text)
    table = rigidsum.Components(warned)
    reading = rigidsum.parse(text)
    path = tmp_path / "structure.inp"
    path.write_text(text)
    field = next((k, "p1.x") for k, c in enumerate(warned) if np.isfinite(c.p1[0]))
    values = np.linspace(-10.0, 10.0, 24).reshape(24, 1)
    directories = []
    for k in range(THREADS):
        directories.append(tmp_path / f"run-{k}")
        directories[-1].mkdir()
    return {
        "compute(table)": lambda k: rigidsum.compute(table),
        "compute(list)": lambda k: rigidsum.compute(warned),
        "compute(reading)": lambda k: rigidsum.compute(reading),
        "parse": lambda k: rigidsum.parse(text),
        "read": lambda k: rigidsum.read(path),
        "read(model)": lambda k: rigidsum.read(examples / "aircraft.toml"),
        "run": lambda k: rigidsum.run(path, directories[k]),
        "variants": lambda k: rigidsum.variants(table, [field], values, axes=True),
    }


NAMES = ["compute(table)", "compute(list)", "compute(reading)", "parse", "read", "read(model)", "run", "variants"]


def same(a, b):
    if isinstance(a, rigidsum.Results):
        assert_same_results(a, b)
        assert a.warnings == b.warnings
    elif isinstance(a, rigidsum.Reading):
        assert a.components == b.components and a.warnings == b.warnings
    else:
        for name in ("weight", "cg", "inertia_cg", "principal_moments", "principal_axes", "ierr"):
            assert same_bits(getattr(a, name), getattr(b, name)), name


@pytest.mark.parametrize("name", NAMES)
def test_each_call_from_threads_beside_python(name, text, tmp_path, examples):
    call = calls(text, tmp_path, examples)[name]
    expected = call(0)
    assert beside_python(call, lambda r: same(r, expected)) >= THREADS


@pytest.mark.parametrize("name", ["compute(table)", "compute(list)", "run"])
def test_strict_calls_raise_from_threads(name, text, tmp_path):
    """strict=True raises StrictError, made with the GIL held, in each thread."""
    warned = components_from_text(text)
    table = rigidsum.Components(warned)
    path = tmp_path / "structure.inp"
    path.write_text(text)
    strict_calls = {
        "compute(table)": lambda k: rigidsum.compute(table, strict=True),
        "compute(list)": lambda k: rigidsum.compute(warned, strict=True),
        "run": lambda k: rigidsum.run(path, tmp_path / f"run-{k}", strict=True),
    }
    for k in range(THREADS):
        (tmp_path / f"run-{k}").mkdir()

    def strict(k):
        with pytest.raises(rigidsum.StrictError) as error:
            strict_calls[name](k)
        return error.value

    beside_python(strict, lambda e: isinstance(e.results, rigidsum.Results) or pytest.fail("no results"))


def test_a_warning_made_an_error_raises_from_threads(text):
    table = rigidsum.Components(components_from_text(text))
    with warnings.catch_warnings():
        warnings.simplefilter("error", rigidsum.RigidsumWarning)

        def raising(k):
            with pytest.raises(rigidsum.RigidsumWarning) as error:
                rigidsum.compute(table)
            return error.value

        beside_python(raising, lambda e: str(e) or pytest.fail("no text"))


def test_a_dask_cluster_of_threads_maps_compute_on_tables(text):
    """Two worker processes of four threads each, compute() mapped on
    tables (which go to them as pickles): every result the same as computed
    here, no worker lost."""
    distributed = pytest.importorskip("distributed", reason="the Dask cluster needs python3-distributed")
    table = rigidsum.Components(components_from_text(text))
    expected = rigidsum.compute(table)
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=4, processes=True,
                                       dashboard_address=None, host="127.0.0.1")
    try:
        with distributed.Client(cluster, timeout=60) as client:
            tables = [rigidsum.Components(components_from_text(text)) for _ in range(8)]
            client.wait_for_workers(2, timeout=60)
            workers = set(client.scheduler_info()["workers"])
            # A lambda goes by value: the workers need no test module to run it.
            futures = client.map(lambda t, k: rigidsum.compute(t), tables * 8, range(64), pure=False)
            for results in client.gather(futures):
                same(results, expected)
            assert set(client.scheduler_info()["workers"]) == workers
    finally:
        cluster.close()
