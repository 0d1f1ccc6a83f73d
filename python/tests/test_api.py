"""Components, readings and the exceptions: what goes in is checked, what
the reader stops at is told, and every failure is a Python exception that
says what is wrong."""

import copy
import os
import pathlib
import pickle
import re
from fractions import Fraction

import numpy as np
import pytest

import rigidsum
from structures import random_structure

SPINNER = dict(name="Spinner", code=3, rho=0.1, a=1.0, b=1.0, c=6.0, d=0.0, e=0.04,
               p1=(0.0, 0.0, 0.0), p2=(12.0, 0.0, 0.0), p3=(0.0, 0.0, 0.0))

CLEAN = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n"


def test_component_fields_and_defaults():
    c = rigidsum.Component(**SPINNER)
    for name, value in SPINNER.items():
        assert getattr(c, name) == value
    assert isinstance(c.p1, tuple) and c.shape == "cone frustum"
    blank = rigidsum.Component()
    assert (blank.name, blank.code, blank.rho, blank.p3) == ("", 0, 0.0, (0.0, 0.0, 0.0))
    positional = rigidsum.Component(*SPINNER.values())
    assert positional == c and eval(repr(c), {"Component": rigidsum.Component}) == c
    assert rigidsum.shape_name(2) == "tube" and rigidsum.shape_name(14) == "no shape"


def test_component_takes_numbers_of_any_real_type():
    c = rigidsum.Component("N", np.int16(10), np.float32(0.25), Fraction(1, 4), True, 7,
                           p1=np.array([1.0, 2.0, 3.0]), p2=[4, 5, 6], p3=range(3))
    assert (c.code, c.rho, c.a, c.b, c.c) == (10, 0.25, 0.25, 1.0, 7.0)
    assert (c.p1, c.p2, c.p3) == ((1, 2, 3), (4, 5, 6), (0, 1, 2))
    c.rho = float("inf")          # a file's 1e999 reads as infinity
    assert c.rho == float("inf")


BAD_FIELDS = [
    ("name", 5, TypeError, "Component.name must be str or bytes, not int"),
    ("code", 10.0, TypeError, r"Component.code must be a whole number \(int\), not float"),
    ("code", "3", TypeError, "Component.code must be a whole number"),
    ("code", 2**31, ValueError, "Component.code = 2147483648 does not fit in 32 bits"),
    ("code", -2**31 - 1, ValueError, "does not fit in 32 bits"),
    ("rho", "0.1", TypeError, "Component.rho must be a real number, not str"),
    ("a", None, TypeError, "Component.a must be a real number, not NoneType"),
    ("b", 1j, TypeError, "Component.b must be a real number, not complex"),
    ("c", float("nan"), ValueError, "Component.c is NaN: not a number"),
    ("e", 10**400, ValueError, "Component.e = 1000.* does not fit in a double"),
    ("p1", (1, 2), ValueError, r"Component.p1 must hold 3 numbers \(x, y, z\), not 2"),
    ("p2", 5, TypeError, "Component.p2 must be a sequence of 3 real numbers"),
    ("p3", "abc", TypeError, "Component.p3 must be a sequence of 3 real numbers"),
    ("p3", (0, 0, "z"), TypeError, r"Component.p3\[2\] must be a real number, not str"),
    ("p1", (0, np.nan, 0), ValueError, r"Component.p1\[1\] is NaN"),
]


@pytest.mark.parametrize("field, value, error, message", BAD_FIELDS)
def test_bad_field_raises_and_changes_nothing(field, value, error, message):
    with pytest.raises(error, match=message):
        rigidsum.Component(**{field: value})
    c = rigidsum.Component(**SPINNER)
    with pytest.raises(error, match=message):
        setattr(c, field, value)
    with pytest.raises(error, match=message):
        c.replace(**{field: value})
    assert c == rigidsum.Component(**SPINNER)


def test_replace_copy_pickle_and_equality():
    c = rigidsum.Component(**SPINNER)
    d = c.replace(rho=0.2, p2=(10, 0, 0))
    assert (d.rho, d.p2, d.name) == (0.2, (10.0, 0.0, 0.0), "Spinner") and c.rho == 0.1
    with pytest.raises(TypeError, match="unknown field 'weight'"):
        c.replace(weight=3)
    for twin in (copy.copy(c), copy.deepcopy(c), pickle.loads(pickle.dumps(c))):
        assert twin == c and twin is not c
    assert c != d and c != "Spinner"
    with pytest.raises(TypeError):
        hash(c)


def test_names_keep_every_byte():
    text = b"Caf\xe9 \xff\n1 5 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
    c = rigidsum.parse(text).components[0]
    assert c.name == "Caf\udce9 \udcff"
    assert rigidsum.Component(name=b"Caf\xe9 \xff").name == c.name
    assert c.replace(name=c.name) == c
    assert pickle.loads(pickle.dumps(c)).name == c.name
    assert rigidsum.Component(name="Åland").name == "Åland"


# Each text stops the reading: (text, reason, line, item, text of the item,
# values, needed, past column 80, blank tail, components kept).
STOPS = [
    (CLEAN + "A\n1 abc 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n", "not_a_number", 5, 2, "abc", 0, 7, False, False, 1),
    (CLEAN + "A\n1 5,,0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n", "not_a_number", 5, 3, "", 0, 7, False, False, 1),
    ("A\n10.0 25 8 7 0 0 0\n0 0 0 0 0 0 0 0 0\n", "code_not_whole", 2, 1, "10.0", 0, 7, False, False, 0),
    ("A\n1 5 0 0 0\n0 0 0 0 0 0 0 0 0\n", "too_few_values", 2, 0, "", 5, 7, False, False, 0),
    ("A\n1 5 0 0 0 0" + " " * 70 + "7\n0 0 0 0 0 0 0 0 0\n", "too_few_values", 2, 0, "", 6, 7, True, False, 0),
    (CLEAN + "B\n1 5 0 0 0 0 0\n", "ends_in_component", 6, 0, "", 0, 0, False, False, 1),
    (CLEAN + "\n  \n", "too_few_values", 5, 0, "", 0, 7, False, True, 1),
]


@pytest.mark.parametrize("text, reason, line, item, item_text, values, needed, past_80, blank, kept", STOPS)
def test_reading_says_where_and_why_it_stopped(text, reason, line, item, item_text, values, needed,
                                               past_80, blank, kept):
    r = rigidsum.parse(text)
    s = r.stop
    assert (s.reason, s.line, s.past_column_80, s.blank_tail) == (reason, line, past_80, blank)
    if reason in ("not_a_number", "code_not_whole"):
        assert (s.item, s.text) == (item, item_text)
    if reason == "too_few_values":
        assert (s.values, s.needed) == (values, needed)
    assert r.count == len(r.components) == len(r) == kept
    assert f"line {line}" in str(s) and str(s) == s.message
    # The console's warning, unless only blanks follow; and, when nothing was
    # read, the one that says so.
    stops = [] if blank else [w for w in r.warnings if w.startswith(f"<text>, line {line}: ")]
    assert len(stops) == (0 if blank else 1) and all("reading stopped there" in w for w in stops)
    assert r.warnings == stops + (["<text>: no complete component"] if kept == 0 else [])


def test_a_stop_at_bytes_that_are_not_utf8_reads_escaped(tmp_path):
    # Regression: str(), repr() and .message raised UnicodeDecodeError.
    (tmp_path / "binary.inp").write_bytes(b"name\n\xff\x00 1 2 3 4 5 6\n")
    for r in (rigidsum.parse(b"name\n\xff\x00 1 2 3 4 5 6\n"), rigidsum.read(tmp_path / "binary.inp")):
        assert str(r.stop) == r.stop.message == ('line 2: item 1, "\\xFF\\x00", is not a number '
                                                 "(a line missing, or one too many, above it?)")
        assert "\\xFF" in repr(r.stop) and "\\xFF" in repr(r)
        assert any('"\\xFF\\x00"' in w for w in r.warnings)


def test_reading_warns_of_values_to_spare(tmp_path):
    text = "A\n1 5 0 0 0 0 0 9\n0 0 0 0 0 0 0 0 0\n"
    assert rigidsum.parse(text).warnings == [
        '<text>, line 2: item 8, "9", is more than the 7 values the code line needs and is ignored '
        "(a decimal comma reads as two values)"]
    path = tmp_path / "spare.inp"
    path.write_text(text + "B\n1 5 0 0 0 0 0 remark\n0 0 0 0 0 0 0 0 0\n")
    assert [w.split(":")[0] for w in rigidsum.read(str(path)).warnings] == [f"{path}, line 2"]


def test_a_clean_reading(tmp_path):
    path = tmp_path / "clean.inp"
    path.write_text(CLEAN * 3)
    for name in (str(path), bytes(path), path):
        r = rigidsum.read(name)
        assert r.stop is None and (r.count, r.lines) == (3, 9)
        assert list(r) == r.components and all(c.shape == "tube" for c in r)
    assert rigidsum.parse(bytearray(CLEAN.encode())).components == rigidsum.parse(CLEAN).components
    assert rigidsum.parse(memoryview(CLEAN.encode())).count == 1
    empty = rigidsum.parse("")
    assert empty.stop is None and empty.count == 0


def test_the_reading_is_the_callers_to_change():
    r = rigidsum.parse(CLEAN * 2)
    r.components[1].rho = 0.2
    r.components.append(r.components[0].replace(p1=(0, 0, 10), p2=(20, 0, 10)))
    res = rigidsum.compute(r)
    assert len(res.components) == 3 and res.components.weight[1] == 2 * res.components.weight[0]


def test_files_that_cannot_be_read(tmp_path):
    missing = tmp_path / "missing.inp"
    with pytest.raises(FileNotFoundError) as e:
        rigidsum.read(missing)
    assert e.value.filename == missing and e.value.strerror == f"cannot open {missing}: No such file or directory"
    with pytest.raises(IsADirectoryError):
        rigidsum.read(tmp_path)
    with pytest.raises(OSError, match="^cannot open /dev/null: not a regular file$"):
        rigidsum.read("/dev/null")
    with pytest.raises(OSError) as e:                 # a read that fails after the open
        rigidsum.read("/proc/self/mem")
    assert e.value.errno == 5 and e.value.filename == "/proc/self/mem"
    with pytest.raises(ValueError, match="embedded null byte"):
        rigidsum.read("a\0b")
    with pytest.raises(TypeError, match="expected str, bytes or os.PathLike"):
        rigidsum.read(5)
    with pytest.raises(TypeError, match="parse\\(\\): text must be str or bytes, not int"):
        rigidsum.parse(5)


def test_compute_takes_only_components():
    c = rigidsum.Component(**SPINNER)
    for bad, message in ((5, "not int"), (None, "not NoneType"), (c, "not rigidsum.Component"),
                         ([c, 1.5], "item 1 is float, not rigidsum.Component"),
                         ((x for x in [c, "c"]), "item 1 is str"), ("ab", "item 0 is str")):
        with pytest.raises(TypeError, match=message):
            rigidsum.compute(bad)
    with pytest.raises(TypeError):
        rigidsum.compute([c], ql_iteration_limit=1.5)


def test_run_failures(examples, tmp_path, console):
    with pytest.raises(FileNotFoundError) as e:
        rigidsum.run(tmp_path / "missing.inp", tmp_path)
    assert e.value.filename == tmp_path / "missing.inp"
    with pytest.raises(FileNotFoundError) as e:
        rigidsum.run(examples / "aircraft.inp", tmp_path / "no" / "such")
    out = str(tmp_path / "no" / "such" / "rigidsum.out")
    assert e.value.filename == out and e.value.strerror == f"cannot create {out}: No such file or directory"
    with pytest.raises(OSError, match="not a regular file"):
        rigidsum.run("/dev/null", tmp_path)
    # An input that is one of the outputs would be emptied before it is read.
    taken = tmp_path / "rigidsum.out"
    taken.write_bytes((examples / "aircraft.inp").read_bytes())
    with pytest.raises(OSError, match=re.escape(f"{taken} is the report {taken}, which the run would empty")):
        rigidsum.run(taken, tmp_path)
    assert taken.read_bytes() == (examples / "aircraft.inp").read_bytes()

    # One component past the console program's limit: nothing is computed,
    # and, as after the console program, the earlier files are left as they
    # were, with no temporary beside them.
    big = tmp_path / "big.inp"
    big.write_text(random_structure(5, rigidsum.MAX_COMPONENTS + 1))
    ours, theirs = tmp_path / "ours", tmp_path / "theirs"
    ours.mkdir()
    theirs.mkdir()
    (ours / "rigidsum.out").write_bytes(b"earlier report")
    with pytest.raises(ValueError, match=re.escape(f"{big}: 201 complete components, more than the limit of 200")):
        rigidsum.run(big, ours)
    assert console(big, theirs).returncode == 2
    assert [p.name for p in ours.iterdir()] == ["rigidsum.out"] and list(theirs.iterdir()) == []
    assert (ours / "rigidsum.out").read_bytes() == b"earlier report"
    assert len(rigidsum.compute(rigidsum.read(big)).components) == 201


def test_run_writes_into_the_working_directory_by_default(examples, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    rigidsum.run(os.fspath(examples / "aircraft.inp"))
    assert pathlib.Path("rigidsum.out").read_bytes() == (examples / "aircraft.out").read_bytes()


def test_objects_the_module_did_not_make():
    # __new__ makes a whole component, so that none is ever without its value.
    assert rigidsum.Component.__new__(rigidsum.Component) == rigidsum.Component()
    made = rigidsum.Component.__new__(rigidsum.Component, "Spinner", 3, p2=(12, 0, 0))
    assert made == rigidsum.Component("Spinner", 3, p2=(12, 0, 0)) and made.name == "Spinner"
    with pytest.raises(TypeError, match="Component.code must be a whole number"):
        rigidsum.Component.__new__(rigidsum.Component, "x", 1.5)
    for cls in (rigidsum.Results, rigidsum.Reading, rigidsum.ReadStop, rigidsum.ComponentResults):
        with pytest.raises(TypeError, match="cannot create"):
            cls()
        with pytest.raises(TypeError, match="cannot create"):
            cls.__new__(cls)
    with pytest.raises(TypeError, match="cannot create"):
        rigidsum.Results(5)
    with pytest.raises(TypeError, match="expected rigidsum.Component, not int"):
        rigidsum.Component.name.fget(5)
    for cls in (rigidsum.Component, rigidsum.Components, rigidsum.Results):
        with pytest.raises(TypeError):
            type("Derived", (cls,), {})


def test_module_attributes():
    assert rigidsum.__version__ == "2.0.0"
    assert rigidsum.MAX_COMPONENTS == 200 and rigidsum.SLUG_FT2_FACTOR == 4632
    for item in (rigidsum.read, rigidsum.parse, rigidsum.compute, rigidsum.run, rigidsum.Component,
                 rigidsum.Results, rigidsum.Results.si, rigidsum.Component.rho, rigidsum.Results.cg):
        assert item.__doc__ and len(item.__doc__) > 40, item
