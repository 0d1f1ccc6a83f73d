"""The warning that the module's calls issue, and the error of strict=True."""

from __future__ import annotations

from typing import Any, Optional


class RigidsumWarning(UserWarning):
    """A warning of the console program's, issued by the call that finds it:
    read() and parse() on the reading, compute() and run() on the components
    and the structure (run() also on the reading). A call issues its first
    100 one by one, then one that counts the rest, then the structure's;
    Reading.warnings, Results.warnings and Results.system_warnings keep them
    all. warnings.simplefilter("error", rigidsum.RigidsumWarning) makes them
    exceptions."""

    def __init__(self, message: str) -> None:
        super().__init__(message)


class StrictError(ValueError):
    """Raised by read(), parse(), compute() and run() with strict=True where
    the console program's --strict exits with status 1: the call found a
    warning, or the eigen solver failed. str() gives the warnings, one a
    line; warnings is their list; results (compute(), run()) or reading
    (read(), parse()) is what the call made."""

    warnings: list[str]
    results: Optional[Any]
    reading: Optional[Any]

    def __init__(self, message: str, warnings: list[str], results: Optional[Any] = None,
                 reading: Optional[Any] = None) -> None:
        super().__init__(message)
        self.warnings = warnings
        self.results = results
        self.reading = reading
