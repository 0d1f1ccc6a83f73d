"""cmake --install puts the package into the prefix's site-packages, and the
installed package, found through PYTHONPATH alone, prints the report's CG."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

from structures import read_report, report_number

ONE_LINER = "import rigidsum; print(rigidsum.compute(rigidsum.read('examples/aircraft.inp')).cg)"


def test_installed_module_prints_the_reports_cg(source_dir, tmp_path):
    build = os.environ.get("RIGIDSUM_BUILD_DIR")
    if not build:
        pytest.skip("RIGIDSUM_BUILD_DIR does not name the build tree (CTest sets it)")
    prefix = tmp_path / "prefix"
    # A module on a shared librigidsum needs the library installed beside it.
    only_python = [] if os.environ.get("RIGIDSUM_LIBRARY_TYPE") == "SHARED_LIBRARY" else ["--component", "python"]
    done = subprocess.run(["cmake", "--install", build, "--prefix", str(prefix), *only_python],
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stdout + done.stderr
    modules = list(prefix.glob("lib/python3*/*-packages/rigidsum/_core*.so"))
    assert len(modules) == 1, list(prefix.rglob("*"))
    package = modules[0].parent
    for name in ("__init__.py", "py.typed", "_core.pyi", "_variants.py", "_uncertainty.py"):
        assert (package / name).is_file(), name

    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["PYTHONPATH"] = str(package.parent)
    done = subprocess.run([sys.executable, "-c", f"{ONE_LINER}; print(rigidsum.__file__)"], cwd=source_dir,
                          env=env, capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    printed, where = done.stdout.splitlines()
    assert pathlib.Path(where) == package / "__init__.py"
    cg = [float(v) for v in re.findall(r"[-+.\deE]+", printed)]
    _, system = read_report((source_dir / "examples" / "aircraft.out").read_bytes().decode())
    assert [report_number(v) for v in cg] == system["cg"]
