"""rigidsum: weight, centre of gravity, inertia tensors and principal axes of
a rigid structure built from simple components, computed by the rigidsum
library (the same code as the console program).

  read(path) / parse(text)    the components of an input file -> Reading
  Component(...)              one component, to build or change structures
  Components.from_arrays(...) a table of components from NumPy arrays
  compute(components)         -> Results, with NumPy arrays
  variants(components, fields, values)
                              K variants of a structure in one call
  uncertainty(components, tolerances, n)
                              Monte Carlo and linear estimates of the spread
  run(path, directory=None)   rigidsum.out and rigidsum.dbg, as the program writes them

Each warning of the console program's is issued, by the call that finds it,
as a RigidsumWarning; strict=True raises StrictError instead.

Units: lengths in inches, weights in pounds, inertias in report_slug_ft2
(the report's slug*ft^2: 4632 lb*in^2, 0.023 % less than a true one);
Results.si() gives kg, m and kg*m^2. See docs/python.md.
"""

try:
    import numpy as _numpy  # noqa: F401  (the core's arrays are NumPy's)
except ImportError as _error:
    raise ImportError(
        "rigidsum needs NumPy, which is not installed: install it with "
        "'apt-get install python3-numpy' (Debian) or 'pip install numpy'") from _error

import enum as _enum
from enum import IntFlag as _IntFlag

from ._core import (IN_TO_M, LB_TO_KG, MAX_COMPONENTS, QL_MAX_ITERATIONS, SLUG_FT2_FACTOR,
                    SLUG_FT2_TO_KG_M2, Component, ComponentResults, Components, Reading, ReadStop,
                    Results, __version__, compute, parse, read, run, shape_name)
from ._core import COMPONENT_PROBLEM_BITS as _COMPONENT_PROBLEM_BITS
from ._core import STRUCTURE_PROBLEM_BITS as _STRUCTURE_PROBLEM_BITS
from ._errors import RigidsumWarning, StrictError
from ._variants import NUMBER_FIELDS, ChangingField, Variants, variants
from ._uncertainty import QUANTITIES, Normal, Tolerance, Uncertainty, Uniform, uncertainty

from . import _tables

# Written in Python, on the compiled class (its stubs declare them).
setattr(Components, "to_dataframe", _tables.to_dataframe)
setattr(Components, "from_dataframe", staticmethod(_tables.from_dataframe))

for _cls in (Component, ComponentResults, Components, Reading, ReadStop, Results, RigidsumWarning,
             StrictError):
    _cls.__module__ = __name__


class ComponentProblem(_IntFlag):
    """The bits of ComponentResults.problems: what can be wrong with one
    component (the library's ComponentProblem); a component can have several."""

    UNKNOWN_SHAPE_CODE = _COMPONENT_PROBLEM_BITS["UNKNOWN_SHAPE_CODE"]
    DENSE_RHO_TAKEN_AS_DENSITY = _COMPONENT_PROBLEM_BITS["DENSE_RHO_TAKEN_AS_DENSITY"]
    INPUT_NOT_FINITE = _COMPONENT_PROBLEM_BITS["INPUT_NOT_FINITE"]
    TOO_LARGE = _COMPONENT_PROBLEM_BITS["TOO_LARGE"]
    COINCIDENT_POINTS = _COMPONENT_PROBLEM_BITS["COINCIDENT_POINTS"]
    THIRD_POINT_ON_AXIS = _COMPONENT_PROBLEM_BITS["THIRD_POINT_ON_AXIS"]
    NOT_FINITE = _COMPONENT_PROBLEM_BITS["NOT_FINITE"]
    NEGATIVE_RHO_TAKEN_AS_DENSITY = _COMPONENT_PROBLEM_BITS["NEGATIVE_RHO_TAKEN_AS_DENSITY"]
    NEGATIVE_DIMENSION = _COMPONENT_PROBLEM_BITS["NEGATIVE_DIMENSION"]


class RhoKind(_enum.Enum):
    """What a component's rho is where its shape takes a weight or a
    density (Component.rho_kind, the rho_kind column of Components): RULE,
    an input file's 0.4 rule (a weight above 0.4, a density otherwise);
    DENSITY or WEIGHT whatever its size, as a model file says it. Its value
    is the str the module gives ('rule', 'density', 'weight'); the module
    takes either."""

    RULE = "rule"
    DENSITY = "density"
    WEIGHT = "weight"


class StructureProblem(_IntFlag):
    """The bits of Results.problems and Variants.problems: what can be wrong
    with the structure as a whole (the library's StructureProblem)."""

    NO_COMPONENT = _STRUCTURE_PROBLEM_BITS["NO_COMPONENT"]
    WEIGHT_NOT_POSITIVE = _STRUCTURE_PROBLEM_BITS["WEIGHT_NOT_POSITIVE"]
    TOTALS_NOT_FINITE = _STRUCTURE_PROBLEM_BITS["TOTALS_NOT_FINITE"]
    NEGATIVE_MOMENT = _STRUCTURE_PROBLEM_BITS["NEGATIVE_MOMENT"]
    MOMENTS_UNBALANCED = _STRUCTURE_PROBLEM_BITS["MOMENTS_UNBALANCED"]


__all__ = [
    "IN_TO_M", "LB_TO_KG", "MAX_COMPONENTS", "NUMBER_FIELDS", "QL_MAX_ITERATIONS", "QUANTITIES", "SLUG_FT2_FACTOR",
    "SLUG_FT2_TO_KG_M2", "ChangingField", "Component", "ComponentProblem", "ComponentResults", "Components", "Normal",
    "ReadStop", "Reading", "Results", "RhoKind", "RigidsumWarning", "StrictError", "StructureProblem", "Tolerance",
    "Uncertainty", "Uniform", "Variants",
    "compute", "parse", "read", "run", "shape_name", "uncertainty", "variants",
]
