"""Uncertainty from tolerances: uncertainty() draws samples of the chosen
fields, computes them through variants() (here or on a Dask cluster), and
sets the Monte Carlo statistics beside the linear estimate from finite
differences."""

from __future__ import annotations

import importlib
import math
from dataclasses import dataclass
import collections.abc as cabc
from typing import Any, Optional, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

from . import _core
from ._variants import AnyComponents, ChangingField, Variants, component_names, resolve_fields, table_of

FloatArray = npt.NDArray[np.float64]

#: The quantities of the statistics, in their order: the weight, the CG and
#: the principal moments (ascending).
QUANTITIES: Tuple[str, ...] = ("weight", "cg_x", "cg_y", "cg_z", "moment_1", "moment_2", "moment_3")


@dataclass(frozen=True)
class Normal:
    """A normal tolerance: the field is its value plus N(0, sigma^2)."""

    sigma: float

    @property
    def std(self) -> float:
        return float(self.sigma)


@dataclass(frozen=True)
class Uniform:
    """A uniform tolerance: the field is its value plus U(-half_width, +half_width)."""

    half_width: float

    @property
    def std(self) -> float:
        return float(self.half_width) / math.sqrt(3.0)


Tolerance = Union[Normal, Uniform]

#: The tolerances uncertainty() takes: a mapping from each field to its
#: tolerance, or a list of (field, tolerance) pairs.
Tolerances = Union[cabc.Mapping[ChangingField, Tolerance], cabc.Iterable[Tuple[ChangingField, Tolerance]]]


def _outputs(v: Variants) -> FloatArray:
    """(K, 7): weight, CG, principal moments of each variant."""
    return np.column_stack([v.weight, v.cg, v.principal_moments])


def _draw(nominal: FloatArray, normal: npt.NDArray[np.bool_], scale: FloatArray, seed: int, chunk: int,
          size: int) -> FloatArray:
    """The inputs of chunk number `chunk` (its own stream of the seed, so
    that a chunk draws the same values wherever it is computed)."""
    rng = np.random.default_rng(np.random.SeedSequence(seed, spawn_key=(chunk,)))
    z = rng.standard_normal((size, len(nominal)))
    u = rng.uniform(-1.0, 1.0, (size, len(nominal)))
    values: FloatArray = nominal + np.where(normal, z, u) * scale
    return values


def _chunk_task(table: _core.Components, targets: list[tuple[int, str]], nominal: FloatArray,
                normal: npt.NDArray[np.bool_], scale: FloatArray, seed: int, chunk: int, size: int,
                ql_iteration_limit: int) -> tuple[FloatArray, Variants]:
    """One task: a chunk's draws and their variants, one batch call."""
    values = _draw(nominal, normal, scale, seed, chunk, size)
    arrays = _core._variants(table, targets, values, ql_iteration_limit, False, False)
    fields: list[ChangingField] = list(targets)
    return values, Variants(arrays, fields=fields, values=values)


def _correlation(cov: FloatArray) -> FloatArray:
    """Correlations from a covariance; NaN where a quantity does not vary."""
    std = np.sqrt(np.diag(cov))
    with np.errstate(invalid="ignore", divide="ignore"):
        corr: FloatArray = cov / np.outer(std, std)
    corr[np.outer(std, std) == 0] = np.nan
    return corr


class Uncertainty:
    """What uncertainty() found, for the quantities QUANTITIES (weight, CG x,
    y, z, principal moments 1 to 3; lb, in, report_slug_ft2), each an array over
    them:

    nominal      the results with every field at its value
    mean, std    the Monte Carlo mean and standard deviation (n - 1)
    percentiles  {p: values} for each percentile p asked for
    correlation  (7, 7) the Monte Carlo correlations (NaN for a quantity
                 that does not vary)
    linear_std, linear_correlation
                 the linear estimate: sensitivity @ diag(input_std^2) @
                 sensitivity.T, from central finite differences
    sensitivity  (7, m) d quantity / d field at the nominal values
    fields       the m fields, (component number from 0, field name)
    input_std    (m,) each field's standard deviation (sigma, or
                 half_width / sqrt(3))
    inputs       (n, m) the values drawn; samples the Variants of them
    """

    quantities: Tuple[str, ...] = QUANTITIES

    def __init__(self, *, fields: list[tuple[int, str]], input_std: FloatArray, inputs: FloatArray,
                 samples: Variants, nominal: FloatArray, sensitivity: FloatArray,
                 percentile_levels: cabc.Sequence[float]) -> None:
        self.fields = fields
        self.input_std = input_std
        self.inputs = inputs
        self.samples = samples
        self.n = len(samples)
        self.nominal = nominal
        self.sensitivity = sensitivity
        y = _outputs(samples)
        self.mean: FloatArray = y.mean(axis=0)
        self.std: FloatArray = y.std(axis=0, ddof=1)
        self.percentiles: dict[float, FloatArray] = {
            float(p): np.percentile(y, p, axis=0) for p in percentile_levels}
        self.covariance: FloatArray = np.cov(y, rowvar=False)
        self.correlation = _correlation(self.covariance)
        self.linear_covariance: FloatArray = (sensitivity * input_std ** 2) @ sensitivity.T
        self.linear_std: FloatArray = np.sqrt(np.diag(self.linear_covariance))
        self.linear_correlation = _correlation(self.linear_covariance)

    def __repr__(self) -> str:
        return f"<rigidsum.Uncertainty: {self.n} samples of {len(self.fields)} fields>"

    def summary(self) -> str:
        """A table of the quantities: nominal, mean, std, linear std, percentiles."""
        levels = sorted(self.percentiles)
        head = f"{'':10} {'nominal':>12} {'mean':>12} {'std':>11} {'linear std':>11}" + "".join(
            f" {f'p{p:g}':>12}" for p in levels)
        rows = [head]
        for k, name in enumerate(QUANTITIES):
            rows.append(f"{name:10} {self.nominal[k]:12.6g} {self.mean[k]:12.6g} {self.std[k]:11.4g} "
                        f"{self.linear_std[k]:11.4g}" + "".join(f" {self.percentiles[p][k]:12.6g}" for p in levels))
        return "\n".join(rows)

    def to_dataframe(self) -> Any:
        """The statistics as a pandas DataFrame, one row a quantity. Needs pandas."""
        try:
            pandas = importlib.import_module("pandas")
        except ImportError:
            raise ImportError("to_dataframe() needs pandas: apt-get install python3-pandas, "
                              "or pip install pandas") from None
        columns: dict[str, Any] = {"nominal": self.nominal, "mean": self.mean, "std": self.std,
                                   "linear_std": self.linear_std}
        for p in sorted(self.percentiles):
            columns[f"p{p:g}"] = self.percentiles[p]
        return pandas.DataFrame(columns, index=pandas.Index(QUANTITIES, name="quantity"))


def _tolerance_items(tolerances: Tolerances) -> list[Tuple[ChangingField, Tolerance]]:
    items = list(tolerances.items()) if isinstance(tolerances, cabc.Mapping) else list(tolerances)
    if not items:
        raise ValueError("uncertainty() needs at least one tolerance")
    for changing, tolerance in items:
        if not isinstance(tolerance, (Normal, Uniform)):
            raise TypeError(f"the tolerance of {changing!r} is {tolerance!r}: give rigidsum.Normal(sigma) "
                            "or rigidsum.Uniform(half_width)")
        if not (tolerance.std > 0 and math.isfinite(tolerance.std)):
            raise ValueError(f"the tolerance of {changing!r} must be positive and finite, not {tolerance!r}")
    return items


# One overload for each form of the tolerances, so that a type checker
# reads a dict or list written in the call as that form (a union gives it
# no one type to read the literal's keys and values as).
@overload
def uncertainty(components: AnyComponents, tolerances: cabc.Mapping[ChangingField, Tolerance], n: int = 10000, *,
                seed: int = 0, percentiles: cabc.Sequence[float] = (2.5, 50.0, 97.5), client: Optional[Any] = None,
                chunk: int = 50000, step: float = 1e-3, ql_iteration_limit: int = 30) -> Uncertainty: ...


@overload
def uncertainty(components: AnyComponents, tolerances: cabc.Iterable[Tuple[ChangingField, Tolerance]],
                n: int = 10000, *, seed: int = 0, percentiles: cabc.Sequence[float] = (2.5, 50.0, 97.5),
                client: Optional[Any] = None, chunk: int = 50000, step: float = 1e-3,
                ql_iteration_limit: int = 30) -> Uncertainty: ...


def uncertainty(components: AnyComponents, tolerances: Tolerances, n: int = 10000, *, seed: int = 0,
                percentiles: cabc.Sequence[float] = (2.5, 50.0, 97.5), client: Optional[Any] = None,
                chunk: int = 50000, step: float = 1e-3, ql_iteration_limit: int = 30) -> Uncertainty:
    """The spread of the weight, the CG and the principal moments of the
    structure made of components (as compute() takes them) when the chosen
    fields vary within their tolerances.

    tolerances maps each field, (component, field name) as variants()
    takes it, to Normal(sigma) or Uniform(half_width), or is a list of such
    pairs; the fields vary independently. n samples are drawn in chunks of
    `chunk`, each from its own stream of `seed`, and each chunk is one
    variants() call: here, or one task a chunk on the Dask cluster of
    `client` (a distributed.Client), with the same numbers either way. The
    linear estimate takes central differences of +-step * the field's
    standard deviation.
    """
    if n < 2:
        raise ValueError("uncertainty() needs n of at least 2 samples")
    if chunk < 1 or not step > 0:
        raise ValueError("uncertainty(): chunk must be at least 1 and step positive")
    table = table_of(components)
    items = _tolerance_items(tolerances)
    targets = resolve_fields(table, [changing for changing, _ in items])
    arrays = table.to_arrays()
    nominal_row = np.array([_field_value(arrays, k, field) for k, field in targets])
    normal = np.array([isinstance(t, Normal) for _, t in items])
    scale = np.array([float(t.sigma) if isinstance(t, Normal) else float(t.half_width) for _, t in items])
    input_std = np.array([t.std for _, t in items])

    # The nominal structure and the central differences, in one call.
    m = len(targets)
    h = step * input_std
    rows = np.tile(nominal_row, (2 * m + 1, 1))
    for j in range(m):
        rows[1 + 2 * j, j] += h[j]
        rows[2 + 2 * j, j] -= h[j]
    fd = _outputs(Variants(_core._variants(table, targets, rows, ql_iteration_limit, False, False)))
    sensitivity = np.column_stack([(fd[1 + 2 * j] - fd[2 + 2 * j]) / (2 * h[j]) for j in range(m)])

    sizes = [min(chunk, n - start) for start in range(0, n, chunk)]
    if client is None:
        parts = [_chunk_task(table, targets, nominal_row, normal, scale, seed, i, size, ql_iteration_limit)
                 for i, size in enumerate(sizes)]
    else:
        shared = client.scatter(table, broadcast=True)
        futures = [client.submit(_chunk_task, shared, targets, nominal_row, normal, scale, seed, i, size,
                                 ql_iteration_limit, pure=False) for i, size in enumerate(sizes)]
        parts = client.gather(futures)
    return Uncertainty(fields=targets, input_std=input_std, inputs=np.concatenate([p[0] for p in parts]),
                       samples=Variants.concatenate([p[1] for p in parts]), nominal=fd[0],
                       sensitivity=sensitivity, percentile_levels=percentiles)


def _field_value(arrays: dict[str, Any], k: int, field: str) -> float:
    """Field `field` of component k in the arrays of Components.to_arrays()."""
    if field == "rho":
        return float(arrays["rho"][k])
    if field in ("a", "b", "c", "d", "e"):
        return float(arrays["dims"][k, "abcde".index(field)])
    point, axis = field.split(".")
    return float(arrays[point][k, "xyz".index(axis)])


__all__ = ["Normal", "QUANTITIES", "Tolerance", "Uncertainty", "Uniform", "uncertainty", "component_names"]
