"""The examples run, and their numbers are the module's: every point of
the CG travel and every variant of the sweep is computed again here, one
structure at a time, and must agree to the bit; the sweep on a real Dask
scheduler and two workers, each a process of its own, gives the local
results bit for bit; the uncertainty example draws its picture."""

import csv
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import time

import numpy as np
import pytest

import rigidsum
from structures import same_bits


def run_example(examples, name, *args, cwd):
    done = subprocess.run([sys.executable, str(examples / "python" / name), *map(str, args)],
                          cwd=cwd, capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    return done.stdout


def png_size(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def test_cg_travel(examples, tmp_path):
    pytest.importorskip("matplotlib", reason="cg_travel.py plots with Matplotlib: needs python3-matplotlib")
    out = run_example(examples, "cg_travel.py", "--output", tmp_path / "cg.png", "--csv", tmp_path / "cg.csv",
                      cwd=tmp_path)
    assert "wrote" in out and "as loaded" in out and "pilot alone" in out
    # The shipped envelope: the pilot alone with the tanks nearly empty falls forward of it.
    assert "3 of 26 points outside the CG envelope (envelope.csv)" in out
    assert [line.split()[2] for line in out.splitlines() if line.endswith("OUTSIDE")] == ["30.0", "20.0", "10.0"]
    plain = run_example(examples, "cg_travel.py", "--no-envelope", "--output", tmp_path / "plain.png", cwd=tmp_path)
    assert "envelope" not in plain and "inside" not in plain
    width, height = png_size(tmp_path / "cg.png")
    assert width >= 600 and height >= 400

    with open(tmp_path / "cg.csv", newline="") as f:
        rows = list(csv.DictReader(f))
    assert len(rows) == 2 * 13
    full = rigidsum.read(examples / "aircraft.inp").components
    pilot_alone = [c for c in full if c.name not in ("Front passenger", "Rear passengers", "Baggage")]
    for row in rows:
        parts = full if row["loading"] == "as loaded" else pilot_alone
        tank = float(row["tank_lb"])
        r = rigidsum.compute([c.replace(rho=tank) if "fuel tank" in c.name else c for c in parts])
        assert same_bits([float(row["weight_lb"]), float(row["cg_x_in"]), float(row["cg_z_in"])],
                         [r.weight, r.cg[0], r.cg[2]]), row
    first = rigidsum.compute(full)
    assert float(rows[0]["tank_lb"]) == 130.0 and same_bits(float(rows[0]["cg_x_in"]), first.cg[0])
    # Both tanks burn 120 lb each, and the CG moves forward.
    assert float(rows[0]["weight_lb"]) - float(rows[12]["weight_lb"]) == pytest.approx(240)
    assert float(rows[12]["cg_x_in"]) < float(rows[0]["cg_x_in"])


def needs_dask():
    pytest.importorskip("dask", reason="sweep.py runs on Dask: needs python3-dask")
    pytest.importorskip("distributed", reason="sweep.py runs on a Dask cluster: needs python3-distributed")


def test_envelope_corners_and_the_edges_of_the_polygon(examples):
    sys.path.insert(0, str(examples / "python"))
    try:
        import cg_travel
    finally:
        sys.path.pop(0)
    corners = cg_travel.read_envelope(examples / "python" / "envelope.csv")
    assert corners[0] == (106.5, 1150.0) and len(corners) == 5
    square = [(0.0, 0.0), (0.0, 1.0), (1.0, 1.0), (1.0, 0.0)]
    cases = [((0.5, 0.5), True), ((0.0, 0.5), True), ((1.0, 1.0), True), ((1.5, 0.5), False), ((0.5, -0.1), False)]
    for (x, w), expected in cases:
        assert cg_travel.inside(square, x, w) == expected, (x, w)


def check_sweep(examples, path, count):
    with np.load(path) as f:                 # each access of f[...] reads the file again
        data = {name: f[name] for name in f.files}
    positions = data["positions"]
    assert positions.shape == (count, 3) and len(np.unique(positions[:, :2], axis=0)) == count
    parts = rigidsum.read(examples / "aircraft.inp").components
    index = [c.name for c in parts].index("Baggage")
    for k, position in enumerate(positions):
        moved = list(parts)
        moved[index] = parts[index].replace(p1=tuple(position))
        r = rigidsum.compute(moved)
        assert same_bits(data["weight"][k], r.weight), k
        assert same_bits(data["cg"][k], r.cg), k
        assert same_bits(data["principal_moments"][k], r.principal_moments), k


def test_sweep_of_ten_thousand_variants_on_a_local_cluster(examples, tmp_path):
    needs_dask()
    out = run_example(examples, "sweep.py", "--output", tmp_path / "sweep.npz", "--workers", 2, "--chunk", 2500,
                      cwd=tmp_path)
    assert out.startswith("10000 variants of aircraft.inp (100 x 100 positions of Baggage)")
    check_sweep(examples, tmp_path / "sweep.npz", 10000)
    run_example(examples, "sweep.py", "--local", "--output", tmp_path / "local.npz", cwd=tmp_path)
    assert same_npz(tmp_path / "sweep.npz", tmp_path / "local.npz")


def same_npz(a, b):
    with np.load(a) as x, np.load(b) as y:
        return sorted(x.files) == sorted(y.files) and all(
            x[n].dtype == y[n].dtype and x[n].tobytes() == y[n].tobytes() for n in x.files)


def test_sweep_on_a_given_scheduler(examples, tmp_path):
    needs_dask()
    from dask.distributed import LocalCluster

    # Workers in this process, where rigidsum is importable; the example
    # connects to the scheduler as a client would to a cluster elsewhere.
    with LocalCluster(n_workers=1, threads_per_worker=1, processes=False, protocol="tcp",
                      dashboard_address=None) as cluster:
        out = run_example(examples, "sweep.py", "--scheduler", cluster.scheduler_address, "--grid", "7x3",
                          "--chunk", 4, "--output", tmp_path / "sweep.npz", cwd=tmp_path)
    assert out.startswith("21 variants of aircraft.inp (7 x 3 positions")
    check_sweep(examples, tmp_path / "sweep.npz", 21)


def test_sweep_on_a_real_scheduler_and_two_workers(examples, tmp_path):
    """Debian's dask-scheduler and two dask-worker processes on 127.0.0.1,
    each bounded in time and stopped at the end; the sweep connects to the
    scheduler's address and gets the local results bit for bit."""
    needs_dask()
    scheduler, worker = shutil.which("dask-scheduler"), shutil.which("dask-worker")
    if not scheduler or not worker:
        pytest.skip("needs dask-scheduler and dask-worker (Debian: python3-distributed)")
    package = pathlib.Path(rigidsum.__file__).parent.parent
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(package), os.environ.get("PYTHONPATH", "")]))
    info = tmp_path / "scheduler.json"
    logs, processes = [], []

    def start(*command):
        log = open(tmp_path / f"process-{len(processes)}.log", "w")
        logs.append(log)
        processes.append(subprocess.Popen([*command], stdout=log, stderr=subprocess.STDOUT, env=env, cwd=tmp_path))

    try:
        start(scheduler, "--host", "127.0.0.1", "--port", "0", "--no-dashboard", "--scheduler-file", str(info))
        deadline = time.monotonic() + 60
        while not (info.exists() and info.stat().st_size > 0):
            assert time.monotonic() < deadline and processes[0].poll() is None, "the scheduler did not start"
            time.sleep(0.1)
        time.sleep(0.2)
        address = json.loads(info.read_text())["address"]
        assert address.startswith("tcp://127.0.0.1:")
        for k in range(2):
            start(worker, address, "--nthreads", "1", "--no-dashboard", "--host", "127.0.0.1",
                  "--local-directory", str(tmp_path / f"worker-{k}"), "--death-timeout", "60")
        from dask.distributed import Client
        with Client(address, timeout=60) as client:
            client.wait_for_workers(2, timeout=60)
            assert len(client.scheduler_info()["workers"]) == 2
        out = run_example(examples, "sweep.py", "--scheduler", address, "--grid", "60x50", "--chunk", 500,
                          "--output", tmp_path / "cluster.npz", cwd=tmp_path)
        assert out.startswith("3000 variants of aircraft.inp (60 x 50 positions")
    finally:
        for p in reversed(processes):
            p.terminate()
        for p in reversed(processes):
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        for log in logs:
            log.close()
    run_example(examples, "sweep.py", "--local", "--grid", "60x50", "--output", tmp_path / "local.npz", cwd=tmp_path)
    assert same_npz(tmp_path / "cluster.npz", tmp_path / "local.npz")
    check_sweep(examples, tmp_path / "cluster.npz", 3000)


def test_uncertainty_draws_its_picture(examples, tmp_path):
    pytest.importorskip("matplotlib", reason="uncertainty.py plots with Matplotlib: needs python3-matplotlib")
    out = run_example(examples, "uncertainty.py", "--samples", 3000, "--output", tmp_path / "u.png", cwd=tmp_path)
    assert out.startswith("3000 samples of aircraft.inp, 8 tolerances") and "wrote" in out
    lines = {line.split()[0]: line.split() for line in out.splitlines()[2:9]}
    assert set(lines) == set(rigidsum.QUANTITIES)
    nominal = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    assert float(lines["weight"][1]) == pytest.approx(nominal.weight, rel=1e-5)
    width, height = png_size(tmp_path / "u.png")
    assert width >= 1000 and height >= 400
