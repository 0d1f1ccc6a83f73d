"""The module speaks up: every warning the console program writes is issued
as a rigidsum.RigidsumWarning, once, by the call that finds it; a filter
makes it an exception; strict=True raises StrictError where --strict exits
with status 1; the results' repr counts their warnings."""

import warnings

import pytest

import rigidsum

# A point line with a value to spare, a tube whose points coincide, a code
# that is no shape, and a tube of rho 0.35 taken as a dense density.
TEXT = """Ballast
1 10.0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 7
Pipe
2 0.1 1.0 0.1 0 0 0
5 0 0 5 0 0 0 0 0
Nothing
14 1.0 0 0 0 0 0
0 0 0 1 0 0 0 0 0
Rod
2 0.35 1.0 0.1 0 0 0
0 0 0 10 0 0 0 0 0
"""


def issued(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        value = call()
    for w in caught:
        assert w.category is rigidsum.RigidsumWarning and w.filename == __file__
    return value, [str(w.message) for w in caught]


def test_the_warnings_are_the_console_s_in_its_order(tmp_path, console):
    path = tmp_path / "plane.inp"
    path.write_text(TEXT)
    done = console(path, tmp_path)
    prefix = "rigidsum: warning: "
    written = [line[len(prefix):] for line in done.stderr.decode().splitlines() if line.startswith(prefix)]
    assert len(written) == 4
    # run() says what the console program says, in its order.
    results, said = issued(lambda: rigidsum.run(path, tmp_path))
    assert said == written
    # read() says the reading's; compute() the components' and the structure's.
    reading, read_said = issued(lambda: rigidsum.read(path))
    assert read_said == reading.warnings == written[:1]
    for components in (reading, rigidsum.Components(reading), list(reading.components)):
        r, computed = issued(lambda: rigidsum.compute(components))
        assert computed == written[1:]
        assert [f"component {k} ({reading.components[k - 1].name}): {cause}" for k, cause in r.warnings] == computed
        assert repr(r).endswith(", 3 warnings>")
    _, parsed = issued(lambda: rigidsum.parse(TEXT))
    assert parsed == [w.replace(str(path), "<text>") for w in written[:1]]


def test_the_structure_s_warnings_and_none():
    r, said = issued(lambda: rigidsum.compute([]))
    assert said == r.system_warnings == ["the structure has no component"] and repr(r).endswith(", 1 warning>")
    good = [rigidsum.Component("P", 1, 10.0, p1=(1, 2, 3))]
    r, said = issued(lambda: rigidsum.compute(good, strict=True))
    assert said == [] and repr(r).endswith(", 0 warnings>")
    # A variant sweep reports its problems as bits, not as warnings.
    _, said = issued(lambda: rigidsum.variants([rigidsum.Component("X", 14)], [(0, "rho")], [[1.0], [2.0]]))
    assert said == []


def test_a_filter_makes_them_errors():
    with warnings.catch_warnings():
        warnings.simplefilter("error", rigidsum.RigidsumWarning)
        with pytest.raises(rigidsum.RigidsumWarning, match="item 10, \"7\", is more than the 9 values"):
            rigidsum.parse(TEXT)
        with pytest.raises(rigidsum.RigidsumWarning, match=r"component 1 \(X\): shape code 14"):
            rigidsum.compute([rigidsum.Component("X", 14)])


def test_strict_raises_where_the_console_exits_with_1():
    assert issubclass(rigidsum.StrictError, ValueError)
    with pytest.raises(rigidsum.StrictError) as error:
        rigidsum.parse(TEXT, strict=True)
    assert error.value.warnings == [str(error.value)] and error.value.reading.count == 4
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", rigidsum.RigidsumWarning)
        parts = rigidsum.parse(TEXT).components
    with pytest.raises(rigidsum.StrictError) as error:
        rigidsum.compute(parts, strict=True)
    assert len(error.value.warnings) == 3 and str(error.value) == "\n".join(error.value.warnings)
    assert error.value.results.warnings and error.value.reading is None
    # The solver failing is no warning of its own, but --strict counts it.
    box = [rigidsum.Component("Box", 10, 0.1, 3, 4, 5, p1=(0, 0, 0), p2=(1, 1, 0), p3=(0, 1, 1))]
    assert rigidsum.compute(box, ql_iteration_limit=0).ierr != 0
    with pytest.raises(rigidsum.StrictError, match="the eigen solver stopped at ierr="):
        rigidsum.compute(box, ql_iteration_limit=0, strict=True)
    rigidsum.compute(box, strict=True)


def test_past_a_hundred_the_rest_are_counted():
    parts = [rigidsum.Component(f"X{k}", 14, 1.0, p1=(k, 0, 0), p2=(k + 1, 0, 0)) for k in range(130)]
    parts.append(rigidsum.Component("Mass", 1, 10.0))
    r, said = issued(lambda: rigidsum.compute(parts))
    assert len(r.warnings) == 130 and len(said) == 101
    assert said[99] == "component 100 (X99): shape code 14 is not one of 1 to 13, so it adds nothing to the totals"
    assert said[100] == "... and 30 more warnings, kept with the others in Results.warnings"
    # The structure's come after the count.
    parts.append(rigidsum.Component("Hole", 1, -1000.0))
    _, said = issued(lambda: rigidsum.compute(parts))
    assert said[100].startswith("... and 30 more") and len(said) > 101
