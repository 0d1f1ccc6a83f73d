"""Units that tell the truth: the inertias' label names the unit the numbers
are in (the report's slug*ft^2, 4632 lb*in^2), which pint converts to SI
within 2 ulp of si() once the docs' definition is loaded; quantities given
to Components.from_arrays are converted as a model file's values are, and
a unit no model file has is refused naming the array."""

import numpy as np
import pytest

import rigidsum

pint = pytest.importorskip("pint", reason="the unit tests need pint (Debian: python3-pint)")

# The docs' definition of the report's unit.
DEFINITION = "report_slug_ft2 = 4632 * lb * inch ** 2"


@pytest.fixture(scope="module")
def ureg():
    registry = pint.UnitRegistry()
    registry.define(DEFINITION)
    return registry


def ulps(a, b):
    a, b = np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64)
    scale = np.spacing(np.maximum(np.abs(a), np.abs(b)))
    return np.where(a == b, 0.0, np.abs(a - b) / scale)


def test_the_labels_name_the_units_the_numbers_are_in(ureg, examples):
    r = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    weight, length, inertia = r.units.split(", ")
    assert (weight, length, inertia) == ("lb", "in", "report_slug_ft2") and r.si().units == "kg, m, kg*m^2"
    si = r.si()
    for values, unit, exact, name in ((r.inertia_cg, inertia, si.inertia_cg, "inertia_cg"),
                                      (r.inertia_origin, inertia, si.inertia_origin, "inertia_origin"),
                                      (r.principal_moments, inertia, si.principal_moments, "principal_moments"),
                                      (r.components.inertia, inertia, si.components.inertia, "components"),
                                      (r.cg, length, si.cg, "cg"), (r.weight, weight, si.weight, "weight")):
        target = {"report_slug_ft2": "kg * m ** 2", "in": "m", "lb": "kg"}[unit]
        converted = ureg.Quantity(values, unit).to(target).magnitude
        assert ulps(converted, exact).max() <= 2, name
    # The report's unit is 0.023 % less than a true slug*ft^2.
    assert ureg.Quantity(1.0, "slug * ft ** 2").to("report_slug_ft2").magnitude == pytest.approx(1.000229, abs=1e-6)
    assert rigidsum.variants(rigidsum.read(examples / "aircraft.inp"), [(0, "rho")], [[0.1]]).units == r.units


def test_quantities_are_converted_as_a_model_s_values(ureg, source_dir):
    model = rigidsum.read(source_dir / "tests" / "model_e2e" / "001-model-in-metric-units" / "plane.toml")
    spar, battery = model.components[0], model.components[1]
    assert (spar.rho_kind, battery.rho_kind) == ("density", "weight")

    # The model's own numbers, as it writes them (mm, kg, kg/m3).
    spar_table = rigidsum.Components.from_arrays(
        [2], ureg.Quantity([2700.0], "kg/m**3"), [[spar.a, spar.b, spar.c, spar.d, spar.e]],
        ureg.Quantity([[0.0, -2000.0, 0.0]], "mm"), ureg.Quantity([[0.0, 2000.0, 0.0]], "mm"),
        np.zeros((1, 3)), ["Spar tube"], group="wing/spar")
    assert spar_table[0] == spar
    battery_table = rigidsum.Components.from_arrays(
        [10], ureg.Quantity([0.15], "kg"), [[battery.a, battery.b, battery.c, battery.d, battery.e]],
        ureg.Quantity([[300.0, 0.0, -50.0]], "mm"), ureg.Quantity([[400.0, 0.0, -50.0]], "mm"),
        np.zeros((1, 3)), ["Battery"], group="systems")
    # A mass is a weight, whatever the 0.4 rule would make of 0.33 lb.
    assert battery_table[0] == battery and battery_table[0].rho_kind == "weight"
    # Every unit of a model file, each by the library's conversion.
    for unit, inches in (("in", 3.0), ("ft", 3.0 * 12), ("mm", 3.0 / 25.4), ("cm", 3.0 / 2.54), ("m", 3.0 / 0.0254)):
        t = rigidsum.Components.from_arrays([1], [1.0], np.zeros((1, 5)), ureg.Quantity([[3.0, 0, 0]], unit),
                                            np.zeros((1, 3)), np.zeros((1, 3)))
        assert t[0].p1[0] == inches, unit
    for unit, pounds in (("lb", 3.0), ("kg", 3.0 / 0.45359237), ("g", 3.0 / 453.59237)):
        t = rigidsum.Components.from_arrays([1], ureg.Quantity([3.0], unit), np.zeros((1, 5)), np.zeros((1, 3)),
                                            np.zeros((1, 3)), np.zeros((1, 3)))
        assert t[0].rho == pounds and t[0].rho_kind == "weight", unit


BAD = [
    (dict(p1="furlong"), "p1 is in furlong, which is not a length unit of a model file: in, ft, mm, cm or m"),
    (dict(rho="second"), "rho is in second, which is neither a mass unit of a model file"),
    (dict(rho="kg/m**2"), "rho is in kilogram / meter \\*\\* 2, which is neither"),
    (dict(dims="inch"), "dims is a quantity \\(in inch\\): its values' units are the shape code's"),
    (dict(code="dimensionless"), "code is a quantity"),
]


@pytest.mark.parametrize("units, message", BAD)
def test_a_unit_no_model_has_is_refused_naming_the_array(ureg, units, message):
    plain = dict(code=[1], rho=[1.0], dims=np.zeros((1, 5)), p1=np.zeros((1, 3)), p2=np.zeros((1, 3)),
                 p3=np.zeros((1, 3)))
    given = {k: ureg.Quantity(np.asarray(plain[k]), u) for k, u in units.items()}
    with pytest.raises(ValueError, match="Components.from_arrays\\(\\): " + message):
        rigidsum.Components.from_arrays(**{**plain, **given})


def test_a_unit_that_contradicts_rho_kind_is_refused(ureg):
    z = np.zeros((2, 3))
    with pytest.raises(ValueError, match=r"rho is in kilogram, a weight, but rho_kind\[1\] is 'density'"):
        rigidsum.Components.from_arrays([1, 10], ureg.Quantity([1.0, 2.0], "kg"), np.zeros((2, 5)), z, z, z,
                                        rho_kind=["weight", "density"])
    t = rigidsum.Components.from_arrays([10, 10], ureg.Quantity([1.0, 2.0], "g/cm**3"), np.zeros((2, 5)), z, z, z)
    assert [c.rho_kind for c in t] == ["density", "density"]


def test_the_docs_pint_examples_run(source_dir, examples):
    text = (source_dir / "docs" / "python.md").read_text()
    blocks = [b.split("```", 1)[0] for b in text.split("```python\n")[1:] if "import pint" in b.split("```", 1)[0]]
    assert len(blocks) == 2
    r = rigidsum.compute(rigidsum.read(examples / "aircraft.inp"))
    for block in blocks:
        exec(compile(block, "docs/python.md", "exec"), {"rigidsum": rigidsum, "r": r})
