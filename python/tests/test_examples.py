"""The two examples run, and their numbers are the module's: every point of
the CG travel and every variant of the sweep is computed again here, one
structure at a time, and must agree to the bit."""

import csv
import struct
import subprocess
import sys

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
    out = run_example(examples, "sweep.py", "--output", tmp_path / "sweep.npz", "--workers", 2, cwd=tmp_path)
    assert out.startswith("10000 variants of aircraft.inp (100 x 100 positions of Baggage)")
    check_sweep(examples, tmp_path / "sweep.npz", 10000)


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
