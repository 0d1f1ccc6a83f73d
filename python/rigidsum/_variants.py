"""Many variants of one structure in one call: variants()."""

from __future__ import annotations

import importlib
import collections.abc as cabc
from typing import Any, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _core

#: The number fields a variant can change: rho, a to e, and the coordinates
#: of the three points.
NUMBER_FIELDS: Tuple[str, ...] = tuple(_core.NUMBER_FIELDS)

#: A changing field: (component, field name), the component by its number
#: from 0 or by its name.
ChangingField = Tuple[Union[int, str], str]

FloatArray = npt.NDArray[np.float64]

#: What variants() and uncertainty() take as the structure, as compute()
#: takes it: a Components table, a Reading, or Component objects.
AnyComponents = Union[_core.Components, _core.Reading, cabc.Iterable[_core.Component]]

_ARRAYS = ("weight", "cg", "inertia_cg", "principal_moments", "principal_axes", "ierr", "problems",
           "component_problems")


class Variants:
    """The results of K variants of a structure, one row each, as variants()
    returns them (the arrays are new ones, yours to change):

    weight (K,), cg (K, 3), inertia_cg (K, 3, 3) the inertia tensor about
    the CG (None when not asked for), principal_moments (K, 3) ascending (NaN where ierr is not 0),
    principal_axes (K, 3, 3) when asked for (else None), ierr (K,) int32,
    problems (K,) uint32 of StructureProblem bits, component_problems (K,)
    uint32, the union of every component's ComponentProblem bits. Units as
    Results: lb, in and report_slug_ft2, or kg, m and kg*m^2 after si().

    fields and values are the inputs swept: the m fields as variants() was
    given them (component by number or name, field name) and the (K, m)
    values they took, in the units of the components' fields (in, lb,
    lb/in^3), which si() leaves as they are; None for Variants made from
    arrays alone.
    """

    weight: FloatArray
    cg: FloatArray
    inertia_cg: Optional[FloatArray]
    principal_moments: FloatArray
    principal_axes: Optional[FloatArray]
    ierr: npt.NDArray[np.int32]
    problems: npt.NDArray[np.uint32]
    component_problems: npt.NDArray[np.uint32]
    units: str
    fields: Optional[list[ChangingField]]
    values: Optional[FloatArray]

    def __init__(self, arrays: dict[str, Any], units: str = _core._units(False), *,
                 fields: Optional[cabc.Sequence[ChangingField]] = None, values: Optional[npt.ArrayLike] = None) -> None:
        self.weight = arrays["weight"]
        self.cg = arrays["cg"]
        self.inertia_cg = arrays.get("inertia_cg")
        self.principal_moments = arrays["principal_moments"]
        self.principal_axes = arrays.get("principal_axes")
        self.ierr = arrays["ierr"]
        self.problems = arrays["problems"]
        self.component_problems = arrays["component_problems"]
        self.units = units
        self.fields = list(fields) if fields is not None else None
        self.values = None
        if values is not None:
            swept: FloatArray = np.array(values, dtype=np.float64, copy=True)
            self.values = swept.reshape(len(self.weight), len(self.fields or ()))

    def __len__(self) -> int:
        return len(self.weight)

    def __repr__(self) -> str:
        return f"<rigidsum.Variants: {len(self)} variants ({self.units})>"

    def arrays(self) -> dict[str, Any]:
        """The arrays by name (principal_axes only when there)."""
        return {name: getattr(self, name) for name in _ARRAYS if getattr(self, name) is not None}

    def si(self) -> Variants:
        """The same in kg, m and kg*m^2, each value through the library's
        conversions, as Results.si() (principal axes and flags unchanged)."""
        si_units = _core._units(True)
        if self.units == si_units:
            return self
        a = self.arrays()
        a.update(_core._variants_si(a))
        return Variants(a, si_units, fields=self.fields, values=self.values)

    @staticmethod
    def concatenate(parts: cabc.Sequence[Variants]) -> Variants:
        """The variants of each part, one after the other (as tasks of a
        sweep return them)."""
        if not parts:
            raise ValueError("Variants.concatenate() needs at least one part")
        units = {p.units for p in parts}
        if len(units) != 1:
            raise ValueError("Variants.concatenate(): the parts are in different units")
        names = [n for n in _ARRAYS if all(getattr(p, n) is not None for p in parts)]
        arrays = {n: np.concatenate([getattr(p, n) for p in parts]) for n in names}
        # The inputs go along where every part swept the same fields.
        fields = parts[0].fields
        if fields is None or any(p.fields != fields or p.values is None for p in parts):
            return Variants(arrays, units.pop())
        values = np.concatenate([p.values for p in parts if p.values is not None])
        return Variants(arrays, units.pop(), fields=fields, values=values)

    def to_dataframe(self) -> Any:
        """A pandas DataFrame, one row a variant: first the values of the
        fields swept, one column a field named "component.field" as
        variants() was given it ("Baggage.p1.x", "3.rho"), then weight,
        cg_x to cg_z, Ixx, Iyy, Izz, Ixy, Ixz, Iyz (about the CG),
        moment_1 to moment_3, ierr, problems, component_problems (the
        inertias when kept). Needs pandas."""
        try:
            pandas = importlib.import_module("pandas")
        except ImportError:
            raise ImportError("to_dataframe() needs pandas: apt-get install python3-pandas, "
                              "or pip install pandas") from None
        columns: dict[str, Any] = {}
        if self.fields is not None and self.values is not None:
            for j, (which, field) in enumerate(self.fields):
                columns[f"{which}.{field}"] = self.values[:, j]
        columns["weight"] = self.weight
        for k, axis in enumerate("xyz"):
            columns[f"cg_{axis}"] = self.cg[:, k]
        if self.inertia_cg is not None:
            for i, j in ((0, 0), (1, 1), (2, 2), (0, 1), (0, 2), (1, 2)):
                columns["I" + "xyz"[i] + "xyz"[j]] = self.inertia_cg[:, i, j]
        for k in range(3):
            columns[f"moment_{k + 1}"] = self.principal_moments[:, k]
        for name in ("ierr", "problems", "component_problems"):
            columns[name] = getattr(self, name)
        return pandas.DataFrame(columns)


def component_names(components: AnyComponents) -> list[str]:
    """The names of the components, in order."""
    if isinstance(components, _core.Components):
        names: list[str] = components.to_arrays()["names"]
        return names
    return [c.name for c in components]


def resolve_fields(components: AnyComponents, fields: cabc.Iterable[ChangingField]) -> list[tuple[int, str]]:
    """The fields as (component number from 0, field name), names looked up
    (a name must be that of exactly one component)."""
    fields = list(fields)
    names: Optional[list[str]] = None
    out = []
    for pair in fields:
        if not isinstance(pair, tuple) or len(pair) != 2:
            raise TypeError(f"a changing field is a pair (component, field name), not {pair!r}")
        which, field = pair
        if field not in NUMBER_FIELDS:
            raise ValueError(f"{field!r} is not a number field: one of {', '.join(NUMBER_FIELDS)}")
        if isinstance(which, str):
            if names is None:
                names = component_names(components)
            found = [k for k, name in enumerate(names) if name == which]
            if len(found) != 1:
                raise ValueError(f"{len(found)} components are named {which!r}: give its number instead"
                                 if found else f"no component is named {which!r}")
            which = found[0]
        elif isinstance(which, bool) or not isinstance(which, (int, np.integer)):
            raise TypeError(f"a component is given by its number or its name, not {which!r}")
        target = (int(which), field)
        if target in out:
            raise ValueError(f"the field {field!r} of component {target[0]} is named twice: each field "
                             "takes one column of values")
        out.append(target)
    return out


def table_of(components: AnyComponents) -> _core.Components:
    """The components as a Components table (a table as it is)."""
    return components if isinstance(components, _core.Components) else _core.Components(components)


def variants(components: AnyComponents, fields: cabc.Sequence[ChangingField], values: npt.ArrayLike, *,
             ql_iteration_limit: int = 30, inertia: bool = True, axes: bool = False) -> Variants:
    """K variants of the structure made of components (as compute() takes
    them): in variant k the field fields[j] takes the value values[k, j].

    fields are m pairs (component, field name): the component by its number
    from 0 or its name, the field one of NUMBER_FIELDS ('rho', 'a' to 'e',
    'p1.x' to 'p3.z'); values is a (K, m) array (no NaN). Every other field
    keeps its value. The K computations run in one call with the GIL
    released, each the library's Compute with its memory reused, and every
    number is the one compute() gives for that variant, bit for bit.
    inertia=False leaves the inertia tensors out (a sweep that needs only
    the CG and the moments sends less back), axes=True keeps the principal
    axes (K, 3, 3).
    """
    table = table_of(components)
    targets = resolve_fields(table, fields)
    arrays = _core._variants(table, targets, values, ql_iteration_limit, inertia, axes)
    return Variants(arrays, fields=list(fields), values=values)
