"""Builds the compiled core rigidsum._core with CMake from this repository
(its CMakeLists.txt, the library's sources under include/ and src/), for
the interpreter that runs the build, and puts it into the package
(python/rigidsum/) beside its Python files and stubs. Nothing is written
outside setuptools' own build directory (build-python/, setup.cfg's, or the
one it is given): CMake configures and builds in build-python/temp.*/cmake.

The build needs, in the interpreter that runs it, NumPy and wheel, and
pybind11's CMake package: Debian's /usr/bin/python3 with python3-numpy,
python3-wheel, pybind11-dev and python3-dev has them; an interpreter earlier
on PATH (pyenv, a venv without system packages) may not, and the build
stops saying so.

Environment: CMAKE (the cmake program, default cmake), CMAKE_BUILD_PARALLEL_LEVEL
(jobs, default the machine's cores), RIGIDSUM_CMAKE_ARGS (more -D options).
"""

import os
import pathlib
import re
import shlex
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

REPOSITORY = pathlib.Path(__file__).resolve().parent
# setup.cfg's build and egg-info directory, which setuptools needs to exist.
(REPOSITORY / "build-python").mkdir(exist_ok=True)

ADVICE = ("build with Debian's /usr/bin/python3 (apt-get install python3-numpy python3-wheel pybind11-dev "
          "python3-dev), or install what is missing into this interpreter")


def missing_modules(names):
    """The modules of `names` that this interpreter cannot import."""
    import importlib.util
    return [name for name in names if importlib.util.find_spec(name) is None]


def version():
    """The library's version, from include/rigidsum/config.h."""
    text = (REPOSITORY / "include" / "rigidsum" / "config.h").read_text()
    return re.search(r'#define RIGIDSUM_VERSION "([^"]+)"', text).group(1)


class CMakeBuild(build_ext):
    """build_ext that configures the repository with CMake and builds only
    the module's target."""

    def build_extension(self, ext):
        missing = missing_modules(["numpy", "wheel"])
        if missing:
            sys.exit(f"rigidsum: {sys.executable} has no {' and no '.join(missing)}: {ADVICE}")
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        cmake = os.environ.get("CMAKE", "cmake")
        configure = [
            cmake, "-S", str(REPOSITORY), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DRIGIDSUM_BUILD_PYTHON=ON", "-DRIGIDSUM_REQUIRE_PYTHON=ON",
            "-DRIGIDSUM_BUILD_TESTS=OFF", "-DRIGIDSUM_BUILD_PROGRAMS=OFF", "-DRIGIDSUM_INSTALL=OFF",
            "-DRIGIDSUM_BUILD_SHARED=OFF",
            *shlex.split(os.environ.get("RIGIDSUM_CMAKE_ARGS", "")),
        ]
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        for command in (configure, [cmake, "--build", str(build), "--target", "rigidsum_python", "--parallel", jobs]):
            print(" ".join(command), flush=True)
            if subprocess.run(command).returncode != 0:
                sys.exit(f"rigidsum: {' '.join(command[:2])} failed (see above; pybind11's CMake package "
                         f"comes with pybind11-dev): {ADVICE}")
        built = sorted((build / "python" / "rigidsum").glob("_core*" + os.path.splitext(target.name)[1]))
        if len(built) != 1:
            raise RuntimeError(f"the CMake build made {len(built)} compiled cores in {build}/python/rigidsum")
        target.parent.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built[0]), str(target))


setup(
    version=version(),
    ext_modules=[Extension("rigidsum._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
