"""What pickles of components are rebuilt by: functions of this module,
which pickle finds by name, calling the core's."""

from __future__ import annotations

from typing import Any

from . import _core


def component_from_state(*fields: Any) -> _core.Component:
    """The Component of Component.__reduce__'s fields, every number as it was."""
    return _core._component_from_state(*fields)


def components_from_state(arrays: dict[str, Any]) -> _core.Components:
    """The Components of Components.__reduce__'s arrays, every number as it was."""
    return _core._components_from_state(arrays)
