"""Model files through the module: read() takes a model as rigidsum does,
its components carry their rho_kind and group, they compute the example
input file's very bits, and results.groups holds each group's totals,
which survive si(), to_dict() and pickling."""

import pickle

import numpy as np
import pytest

import rigidsum


@pytest.fixture
def model(examples):
    try:
        return rigidsum.read(examples / "aircraft.toml")
    except ValueError as e:
        if "without toml++" in str(e):
            pytest.skip("needs toml++ for model files (Debian: apt-get install libtomlplusplus-dev)")
        raise


def test_a_model_computes_the_input_files_bits(model, examples):
    reading = rigidsum.read(examples / "aircraft.inp")
    assert [c.name for c in model] == [c.name for c in reading]
    assert {c.rho_kind for c in model} == {"density", "weight"}
    assert {c.rho_kind for c in reading} == {"rule"}
    by_model, by_input = rigidsum.compute(model), rigidsum.compute(reading)
    assert by_model.weight == by_input.weight
    assert np.array_equal(by_model.inertia_cg, by_input.inertia_cg)
    assert np.array_equal(by_model.components.inertia, by_input.components.inertia)
    assert by_input.groups == []


def test_groups_are_the_sums_of_their_components(model):
    r = rigidsum.compute(model)
    paths = [g["path"] for g in r.groups]
    assert paths[:6] == ["propulsion", "systems", "fuselage", "wing", "wing/left", "wing/right"]
    for g in r.groups:
        members = [c.replace(group="") for c in model if c.group == g["path"] or c.group.startswith(g["path"] + "/")]
        alone = rigidsum.compute(members)
        assert g["count"] == len(members)
        assert g["weight"] == alone.weight
        assert np.array_equal(g["cg"], alone.cg)
        assert np.array_equal(g["inertia_cg"], alone.inertia_cg)
        assert np.array_equal(g["inertia_origin"], alone.inertia_origin)
    wing = r.groups[3]
    si = r.si().groups[3]
    assert si["weight"] == wing["weight"] * 0.45359237
    assert si["cg"][0] == wing["cg"][0] * 0.0254
    back = pickle.loads(pickle.dumps(r))
    assert [g["path"] for g in back.groups] == paths
    assert np.array_equal(back.groups[4]["inertia_origin"], r.groups[4]["inertia_origin"])
    assert r.to_dict()["groups"][3]["weight"] == wing["weight"]


def test_component_fields_of_a_model(model):
    engine = model.components[2]
    assert (engine.name, engine.rho_kind, engine.group) == ("Engine", "weight", "propulsion")
    assert "rho_kind='weight', group='propulsion'" in repr(engine)
    assert pickle.loads(pickle.dumps(engine)) == engine
    assert engine != engine.replace(group="other")
    light = rigidsum.Component(name="box", code=10, rho=0.25, a=2, b=2, p2=(10, 0, 0), rho_kind="weight")
    assert rigidsum.compute([light]).weight == 0.25
    assert rigidsum.compute([light.replace(rho_kind="rule")]).weight == 0.25 * 40
    with pytest.raises(ValueError, match="rho_kind must be 'rule', 'density' or 'weight'"):
        light.rho_kind = "mass"


def test_a_model_with_a_fault_raises(tmp_path, model):
    bad = tmp_path / "bad.toml"
    bad.write_text('[[component]]\nname = "T"\nshape = "tube"\ndensity = 0.1\nouter_radus = 1\n')
    with pytest.raises(ValueError, match=r'bad\.toml, line 5, column 1: component 1 \(T\): unknown key "outer_radus"'):
        rigidsum.read(bad)
    with pytest.raises(FileNotFoundError):
        rigidsum.read(tmp_path / "missing.toml")


def test_every_fault_of_a_model_is_a_line_of_the_error(tmp_path, examples, model):
    case = examples.parent / "tests" / "model_e2e" / "009-every-fault-of-a-model"
    bad = tmp_path / "plane.toml"
    bad.write_bytes((case / "plane.toml").read_bytes())
    with pytest.raises(ValueError) as raised:
        rigidsum.read(bad)
    expected = (case / "expected" / "stderr").read_text().replace("rigidsum: plane.toml", "rigidsum: " + str(bad))
    assert ["rigidsum: " + line for line in str(raised.value).split("\n")] == expected.splitlines()
