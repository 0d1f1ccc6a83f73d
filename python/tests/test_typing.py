"""The package's types and signatures: its stubs agree with the compiled
core (mypy.stubtest), mypy --strict accepts the examples, inspect.signature
gives every public function and method its parameters, and importing
without NumPy fails at once saying what to install."""

import inspect
import os
import pathlib
import subprocess
import sys

import pytest

import rigidsum


def mypy_env():
    package = pathlib.Path(rigidsum.__file__).parent.parent
    return dict(os.environ, MYPYPATH=str(package), PYTHONPATH=str(package))


def needs_mypy():
    pytest.importorskip("mypy", reason="the type checks need mypy (Debian: mypy)")


def test_stubtest_finds_the_stubs_and_the_core_agree(tmp_path):
    needs_mypy()
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "rigidsum"], cwd=tmp_path, env=mypy_env(),
                          capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr


def test_mypy_strict_accepts_the_examples(source_dir, tmp_path):
    needs_mypy()
    examples = sorted((source_dir / "examples" / "python").glob("*.py"))
    assert len(examples) >= 3
    done = subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(source_dir / "python" / "mypy.ini"),
                           "--strict", "--no-incremental", "--cache-dir", str(tmp_path / "cache"), *map(str, examples)],
                          cwd=tmp_path, env=mypy_env(), capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr


def public_callables():
    for name in rigidsum.__all__:
        item = getattr(rigidsum, name)
        if inspect.isclass(item):
            if issubclass(item, int):       # the IntFlag enums
                continue
            yield name, item
            for attribute, member in vars(item).items():
                if callable(member) and not attribute.startswith("_") or attribute in ("__init__", "__eq__"):
                    yield f"{name}.{attribute}", getattr(item, attribute)
        elif callable(item) and not hasattr(item, "__origin__"):
            yield name, item


def test_every_public_function_and_method_has_a_signature():
    seen = dict(public_callables())
    for name in ("compute", "read", "parse", "run", "variants", "uncertainty", "Component", "Component.replace",
                 "Components.from_arrays", "Components.to_arrays", "Results.si", "ComponentResults.to_dataframe"):
        assert name in seen, name
    for name, item in seen.items():
        inspect.signature(item)            # raises ValueError when there is none
    assert str(inspect.signature(rigidsum.compute)) == "(components, *, ql_iteration_limit=30, strict=False)"
    assert list(inspect.signature(rigidsum.Component).parameters)[:3] == ["name", "code", "rho"]
    assert str(inspect.signature(rigidsum.Components.from_arrays)) == (
        "(code, rho, dims, p1, p2, p3, names=None, *, rho_kind='rule', group='')")
    assert str(inspect.signature(rigidsum.Component("x").replace)) == "(**fields)"


def test_importing_without_numpy_says_what_to_install():
    # None in sys.modules makes "import numpy" fail as if it were not installed.
    done = subprocess.run([sys.executable, "-c", "import sys; sys.modules['numpy'] = None; import rigidsum"],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 1
    last = done.stderr.strip().splitlines()[-1]
    assert last.startswith("ImportError: rigidsum needs NumPy") and "python3-numpy" in last and "pip install numpy" in last


def docs_block(source_dir, heading):
    """The first python block after `heading` in docs/python.md."""
    text = (source_dir / "docs" / "python.md").read_text()
    after = text[text.index(heading):]
    start = after.index("```python\n") + len("```python\n")
    return after[start:after.index("```", start)]


# The structure the docs' examples compute, as a typed program makes it.
DOCS_PREAMBLE = """import rigidsum

table = rigidsum.Components(rigidsum.read("examples/aircraft.inp"))
"""


@pytest.mark.parametrize("heading", ["## Uncertainty from tolerances", "## Many variants in one call"])
def test_the_docs_examples_pass_mypy_strict_and_run(source_dir, tmp_path, heading):
    block = docs_block(source_dir, heading)
    if "values)" in block:           # the variants example's values, (K, 2)
        block = "import numpy as np\nvalues = np.array([[130.0, 140.0], [65.0, 150.0]])\n" + block
    program = tmp_path / "example.py"
    program.write_text(DOCS_PREAMBLE + block)
    done = subprocess.run([sys.executable, str(program)], cwd=source_dir, env=mypy_env(), capture_output=True,
                          text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    needs_mypy()
    done = subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(source_dir / "python" / "mypy.ini"),
                           "--strict", "--no-incremental", "--cache-dir", str(tmp_path / "cache"), str(program)],
                          cwd=tmp_path, env=mypy_env(), capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr


def test_variants_and_uncertainty_are_typed_on_their_components(tmp_path, source_dir):
    needs_mypy()
    program = tmp_path / "wrong.py"
    program.write_text("import rigidsum\nrigidsum.variants(5, [(0, 'rho')], [[1.0]])\n"
                       "rigidsum.uncertainty('plane', {(0, 'rho'): rigidsum.Normal(1.0)})\n"
                       "rigidsum.variants(rigidsum.parse(''), [(0, 'rho')], [[1.0]])\n"
                       "rigidsum.variants([rigidsum.Component()], [(0, 'rho')], [[1.0]])\n")
    done = subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(source_dir / "python" / "mypy.ini"),
                           "--strict", "--no-incremental", "--cache-dir", str(tmp_path / "cache"), str(program)],
                          cwd=tmp_path, env=mypy_env(), capture_output=True, text=True, timeout=300)
    errors = [line for line in done.stdout.splitlines() if ": error:" in line]
    assert [line.split(":")[1] for line in errors] == ["2", "3"], done.stdout
