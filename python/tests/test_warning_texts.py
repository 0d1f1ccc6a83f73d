"""The warnings of a rho below -0.4 taken as a density, of a negative size,
of a value cut at column 80 and of a group whose totals are not physically
possible reach Python with the console program's very texts."""

import pickle

import pytest

import rigidsum

POINTS = "0 0 0 20 0 0 0 0 0\n"


def test_a_negative_rho_and_a_negative_size_are_component_warnings():
    r = rigidsum.compute(rigidsum.parse(
        "Hole\n2 -2 3 2 0 0 0\n" + POINTS + "Small\n2 -0.3 3 2 0 0 0\n" + POINTS +
        "Box\n10 0.1 -2 3 1 1 -1\n" + POINTS))
    assert r.warnings == [
        (1, "rho -2 is taken as a density (lb/in^3), which makes the weight -628.305 lb; "
            "a negative weight is given in a model file (weight = -2)"),
        (3, "the outer side along z' a = -2 and the cavity side along y' e = -1 are negative, "
            "which they cannot be (they are used as given)"),
    ]
    problems = r.components.problems
    assert problems[0] & rigidsum.ComponentProblem.NEGATIVE_RHO_TAKEN_AS_DENSITY
    assert problems[1] == 0
    assert problems[2] & rigidsum.ComponentProblem.NEGATIVE_DIMENSION


def test_a_value_cut_at_column_80_is_a_reading_warning():
    line = "0 0 0 20 0 0 0 0".ljust(78) + "36.25\n"
    reading = rigidsum.parse("Cut\n2 0.1 3 2 0 0 0\n" + line)
    assert reading.warnings == ['<text>, line 3: item 9, "36.25", is read as "36": it crosses column 80']
    assert reading.components[0].p3[2] == 36.0


MODEL = """
[units]
length = "in"
mass = "lb"
inertia = "slug*ft^2"

[[component]]
name = "Body"
group = "body"
code = 1
weight = 100
a = 100
b = 100
c = 100
p1 = [0, 0, 0]
p2 = [1, 0, 0]

[[component]]
name = "Plate"
group = "cutouts"
code = 1
weight = 10
p1 = [0, 0, 0]
p2 = [1, 0, 0]

[[component]]
name = "Hole"
group = "cutouts"
code = 1
weight = -5
p1 = [10, 0, 0]
p2 = [11, 0, 0]

[[component]]
name = "Lightening hole"
group = "holes"
code = 1
weight = -0.5
p1 = [5, 0, 0]
p2 = [6, 0, 0]
"""


def test_a_group_whose_totals_are_not_possible_is_a_system_warning(tmp_path):
    path = tmp_path / "frame.toml"
    path.write_text(MODEL)
    try:
        model = rigidsum.read(path)
    except ValueError as e:
        if "without toml++" in str(e):
            pytest.skip("needs toml++ for model files (Debian: apt-get install libtomlplusplus-dev)")
        raise
    r = rigidsum.compute(model)
    assert r.system_warnings == [
        "group cutouts: the totals are not physically possible: a principal moment is negative; the two "
        "smaller principal moments add up to less than the largest (a hole, or a part of negative weight, "
        "larger than what it is cut from?)"]
    assert pickle.loads(pickle.dumps(r)).system_warnings == r.system_warnings
