"""The package's recipes of docs/python.md as written, each alone in a fresh
copy of the repository: the wheel with no pip install before it (setup.cfg's
build directory does not exist yet), and the source distribution, from which
alone, unpacked in a fresh directory, a wheel builds whose installed package
passes the Python tests."""

import os
import shutil
import subprocess
import sys
import tarfile

from test_pip import CLEAN_ENV, IGNORED, check_installed, run, venv


def fresh_copy(source_dir, tmp_path):
    source = tmp_path / "repository"
    shutil.copytree(source_dir, source, ignore=IGNORED)
    assert not (source / "build-python").exists()
    return source


def only_wheel(dist):
    wheels = list(dist.glob("rigidsum-*.whl"))
    assert len(wheels) == 1, list(dist.iterdir())
    return wheels[0]


def test_the_wheel_recipe_alone(source_dir, tmp_path):
    source = fresh_copy(source_dir, tmp_path)
    run([sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", "dist", "."], cwd=source)
    fresh = source / "fresh"
    python = venv(fresh)
    run([fresh / "bin" / "pip", "install", "--no-index", only_wheel(source / "dist")], cwd=source)
    work = tmp_path / "work"
    work.mkdir()
    check_installed(python, fresh, source, work)


# The tests of the installed package: those that check the build tree's
# files (the stubs against the core built there) or build and install the
# package themselves are left out.
NOT_RUN = ("test_pip.py", "test_wheel.py", "test_install.py", "test_typing.py")


def test_a_wheel_from_the_sdist_alone_passes_the_python_tests(source_dir, tmp_path):
    source = fresh_copy(source_dir, tmp_path)
    run([sys.executable, "-m", "build", "--sdist", "--no-isolation", "--outdir", tmp_path / "sdist", "."],
        cwd=source)
    sdists = list((tmp_path / "sdist").glob("rigidsum-*.tar.gz"))
    assert len(sdists) == 1, sdists
    unpacked = tmp_path / "unpacked"
    with tarfile.open(sdists[0]) as archive:
        archive.extractall(unpacked)
    (tree,) = unpacked.iterdir()
    for needed in ("CMakeLists.txt", "cmake", "include", "src", "python/src", "python/rigidsum", "examples"):
        assert (tree / needed).exists(), f"the source distribution has no {needed}"
    dist = tmp_path / "dist"
    run([sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", dist, "."], cwd=tree)
    fresh = tmp_path / "fresh"
    python = venv(fresh)
    run([fresh / "bin" / "pip", "install", "--no-index", only_wheel(dist)], cwd=tmp_path)

    work = tmp_path / "work"
    work.mkdir()
    tests = sorted(p for p in (tree / "python" / "tests").glob("test_*.py") if p.name not in NOT_RUN)
    env = dict(CLEAN_ENV, RIGIDSUM_SOURCE_DIR=str(tree), PYTHONDONTWRITEBYTECODE="1", MPLBACKEND="Agg")
    for program in ("RIGIDSUM_BINARY", "RIGIDSUM_VIEW_BINARY"):
        if os.environ.get(program):
            env[program] = os.environ[program]
    done = subprocess.run([python, "-m", "pytest", "-q", "-p", "no:cacheprovider", *tests], cwd=work, env=env,
                          capture_output=True, text=True, timeout=900)
    assert done.returncode == 0, done.stdout[-4000:] + done.stderr[-2000:]
    assert os.path.join("fresh", "lib") in run([python, "-c", "import rigidsum; print(rigidsum.__file__)"],
                                               cwd=work)
