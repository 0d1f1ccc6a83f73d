"""The package as Python users install it, without network: pip install .
of the repository into a venv made with --system-site-packages (the build through
CMake, pip's --no-build-isolation, as a Debian user would), and a wheel made
by python3 -m build that pip installs with --no-index into a fresh venv.
Both build from a copy of the repository, so that nothing is written into
it; the installed package imports with no PYTHONPATH, its stubs come with
it, and an example runs in the venv."""

import os
import shutil
import subprocess
import sys
import zipfile

import pytest

from structures import read_report, report_number

IGNORED = shutil.ignore_patterns("build", "build-*", ".git", "__pycache__", "*.egg-info", "dist")
# Stripped of what points the children at the build tree or preloads a sanitizer.
CLEAN_ENV = {k: v for k, v in os.environ.items()
             if k not in ("PYTHONPATH", "LD_PRELOAD", "ASAN_OPTIONS", "PYTHONHOME") and not k.startswith("RIGIDSUM_")}

ONE_LINER = ("import rigidsum, sys; r = rigidsum.compute(rigidsum.read(sys.argv[1])); "
             "print(rigidsum.__file__); print(*r.cg)")


def run(command, cwd, timeout=900):
    done = subprocess.run([str(c) for c in command], cwd=cwd, env=CLEAN_ENV, capture_output=True, text=True,
                          timeout=timeout)
    assert done.returncode == 0, f"{command}\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}"
    return done.stdout


def venv(path):
    run([sys.executable, "-m", "venv", "--system-site-packages", path], cwd=path.parent)
    return path / "bin" / "python"


def check_installed(python, venv_dir, source, work):
    """The package imports from the venv with no PYTHONPATH and prints the report's CG."""
    out = run([python, "-c", ONE_LINER, source / "examples" / "aircraft.inp"], cwd=work).splitlines()
    assert out[0].startswith(str(venv_dir)) and out[0].endswith(os.path.join("rigidsum", "__init__.py")), out
    _, system = read_report((source / "examples" / "aircraft.out").read_bytes().decode())
    assert [report_number(float(v)) for v in out[1].split()] == system["cg"]
    package = os.path.dirname(out[0])
    for name in ("py.typed", "_core.pyi"):
        assert os.path.isfile(os.path.join(package, name)), name


def test_pip_install_and_a_wheel_in_fresh_venvs(source_dir, tmp_path):
    source = tmp_path / "repository"
    shutil.copytree(source_dir, source, ignore=IGNORED)
    work = tmp_path / "work"
    work.mkdir()

    # pip install . of the repository.
    first = tmp_path / "venv-pip"
    python = venv(first)
    run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "."], cwd=source)
    check_installed(python, first, source, work)

    # A wheel, which declares its NumPy dependency, into a fresh venv.
    dist = tmp_path / "dist"
    run([sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", dist, "."], cwd=source)
    wheels = list(dist.glob("rigidsum-*.whl"))
    assert len(wheels) == 1, list(dist.iterdir())
    with zipfile.ZipFile(wheels[0]) as wheel:
        names = wheel.namelist()
        metadata = wheel.read(next(n for n in names if n.endswith(".dist-info/METADATA"))).decode()
    assert "Requires-Dist: numpy" in metadata.splitlines()
    assert {"rigidsum/__init__.py", "rigidsum/py.typed", "rigidsum/_core.pyi"} <= set(names)
    second = tmp_path / "venv-wheel"
    python = venv(second)
    run([python, "-m", "pip", "install", "--no-index", wheels[0]], cwd=work)
    check_installed(python, second, source, work)

    # An example runs there, and mypy finds the package's types through the venv.
    png = work / "cg.png"
    out = run([python, source / "examples" / "python" / "cg_travel.py", "--output", png], cwd=work)
    assert "wrote" in out and png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    if shutil.which("mypy") or importable("mypy"):
        (work / "typed.py").write_text(
            "import rigidsum\n\nr: rigidsum.Results = rigidsum.compute([rigidsum.Component('x', 1, 2.0)])\n"
            "w: float = r.weight\n")
        run([sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--python-executable", python,
             "typed.py"], cwd=work)
        (work / "wrong.py").write_text("import rigidsum\n\nw: str = rigidsum.compute([]).weight\n")
        wrong = subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--python-executable",
                                str(python), "wrong.py"], cwd=work, env=CLEAN_ENV, capture_output=True, text=True)
        assert wrong.returncode == 1 and "Incompatible types in assignment" in wrong.stdout, wrong.stdout


def importable(name):
    return subprocess.run([sys.executable, "-c", f"import {name}"], capture_output=True).returncode == 0
