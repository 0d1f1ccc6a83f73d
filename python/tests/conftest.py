"""Shared fixtures of the Python tests.

CTest runs each test file with PYTHONPATH at the built module and the
environment variables RIGIDSUM_SOURCE_DIR (the source tree), RIGIDSUM_BINARY
(the console program), RIGIDSUM_VIEW_BINARY (rigidsum-view) and
RIGIDSUM_BUILD_DIR (the build tree). A file in
which a test was skipped and none failed exits with 77, which CTest reports
as skipped; with RIGIDSUM_PYTHON_REQUIRED=1 (a build configured with
RIGIDSUM_REQUIRE_PYTHON, as CI's) a skipped test fails the file instead.
"""

import os
import pathlib
import subprocess

import pytest

pytest.importorskip("numpy", reason="the module's results are NumPy arrays: needs python3-numpy")

SKIP_EXIT_CODE = 77


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if exitstatus != 0 or reporter is None or not reporter.stats.get("skipped"):
        return
    if os.environ.get("RIGIDSUM_PYTHON_REQUIRED") == "1":
        reporter.write_line("a test was skipped, and RIGIDSUM_REQUIRE_PYTHON asks for every one to run")
        session.exitstatus = 1
    else:
        session.exitstatus = SKIP_EXIT_CODE


@pytest.fixture(scope="session")
def source_dir():
    return pathlib.Path(os.environ.get("RIGIDSUM_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))


@pytest.fixture(scope="session")
def examples(source_dir):
    return source_dir / "examples"


@pytest.fixture(scope="session")
def console():
    """Runs the console program in a directory on an input file; returns the
    completed process (its files are left in the directory)."""
    binary = os.environ.get("RIGIDSUM_BINARY")
    if not binary or not os.path.exists(binary):
        pytest.skip("RIGIDSUM_BINARY does not name the console program (CTest sets it)")

    def run(input_path, directory):
        # On the command line, which writes the files and standard error of
        # a name typed at the prompt, where a name is cut at 80 characters
        # (a source tree in a long path).
        return subprocess.run([binary, os.path.abspath(input_path)], stdin=subprocess.DEVNULL, cwd=directory,
                              capture_output=True, timeout=60)

    return run
