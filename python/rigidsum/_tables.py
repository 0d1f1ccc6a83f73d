"""Components tables as pandas DataFrames, one row a component, and back."""

from __future__ import annotations

import importlib
from typing import Any

import numpy as np

from . import _core

#: The columns of Components.to_dataframe(), in order.
DATAFRAME_COLUMNS = ("name", "code", "rho_kind", "rho", "a", "b", "c", "d", "e",
                     "p1_x", "p1_y", "p1_z", "p2_x", "p2_y", "p2_z", "p3_x", "p3_y", "p3_z", "group")
_REQUIRED = ("code", "rho") + DATAFRAME_COLUMNS[4:18]


def _pandas() -> Any:
    try:
        return importlib.import_module("pandas")
    except ImportError:
        raise ImportError("to_dataframe() needs pandas: apt-get install python3-pandas, "
                          "or pip install pandas") from None


def to_dataframe(self: _core.Components) -> Any:
    """The table as a pandas DataFrame, one row a component: name, code,
    rho_kind, rho, a to e, p1_x to p3_z, group. Needs pandas."""
    pandas = _pandas()
    a = self.to_arrays()
    columns: dict[str, Any] = {"name": a["names"], "code": a["code"], "rho_kind": a["rho_kind"], "rho": a["rho"]}
    for k, dim in enumerate("abcde"):
        columns[dim] = a["dims"][:, k]
    for point in ("p1", "p2", "p3"):
        for k, axis in enumerate("xyz"):
            columns[f"{point}_{axis}"] = a[point][:, k]
    columns["group"] = a["group"]
    return pandas.DataFrame(columns, columns=list(DATAFRAME_COLUMNS))


def from_dataframe(frame: Any) -> _core.Components:
    """The table of a DataFrame with the columns to_dataframe() writes, one
    row a component: code, rho, a to e and p1_x to p3_z are needed; name,
    rho_kind and group may be left out ('', 'rule', ''). Any other column
    raises ValueError, so that a column of another name is not lost."""
    names = [str(c) for c in frame.columns]
    unknown = [c for c in names if c not in DATAFRAME_COLUMNS]
    if unknown:
        raise ValueError(f"Components.from_dataframe(): unknown column {unknown[0]!r}: the columns are "
                         + ", ".join(DATAFRAME_COLUMNS))
    missing = [c for c in _REQUIRED if c not in names]
    if missing:
        raise ValueError(f"Components.from_dataframe(): the column {missing[0]!r} is missing")

    def column(name: str) -> Any:
        return frame[name].to_numpy()

    def points(point: str) -> Any:
        return np.column_stack([column(f"{point}_{axis}") for axis in "xyz"]).reshape(len(frame), 3)

    dims = np.column_stack([column(d) for d in "abcde"]).reshape(len(frame), 5)
    return _core.Components.from_arrays(
        column("code"), column("rho"), dims, points("p1"), points("p2"), points("p3"),
        list(frame["name"]) if "name" in names else None,
        rho_kind=list(frame["rho_kind"]) if "rho_kind" in names else "rule",
        group=list(frame["group"]) if "group" in names else "")
