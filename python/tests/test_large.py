"""A structure of a million components, computed within bounded memory.

The structure is 1,000 generated components of every code, each placed 1,000
times: a list of 1,000,000 entries, which the computation copies into the
library's table one by one. The child process measures its peak resident
memory (ru_maxrss: the C++ side and Python's together) before and after
compute() and the three per-component arrays. The bound asserted is 544
bytes a component beyond the components: the library's table copy
(sizeof(Component), 192 bytes with its group path, freed on return) beside
its results (sizeof(ComponentResult), 248 bytes), and the warnings of the
unknown shape codes, come to about 500; the arrays (104 bytes) come after the
copy is freed."""

import json
import os
import subprocess
import sys

import pytest

BOUND_BYTES_PER_COMPONENT = 544

CHILD = r"""
import json, resource, sys
import numpy as np
import rigidsum
from structures import components_from_text, random_structure, same_bits

base = components_from_text(random_structure(7, 1000, degenerate=False))
parts = base * 1000

def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024

alone = rigidsum.compute(base)
before = peak()
r = rigidsum.compute(parts)
weight, cg, inertia = r.components.weight, r.components.cg, r.components.inertia
after = peak()

tiled = lambda a: np.tile(a, (1000,) + (1,) * (a.ndim - 1))
close = lambda a, b: bool(np.allclose(a, b, rtol=1e-9, atol=0))
print(json.dumps({
    "count": len(r.components),
    "growth": after - before,
    "same_component_bits": same_bits(weight, tiled(alone.components.weight))
        and same_bits(cg, tiled(alone.components.cg)) and same_bits(inertia, tiled(alone.components.inertia)),
    "totals": close(r.weight, 1000 * alone.weight) and close(r.cg, alone.cg)
        and close(r.inertia_cg, 1000 * alone.inertia_cg)
        and close(r.principal_moments, 1000 * alone.principal_moments),
    "clean": r.ierr == 0 and bool(np.isfinite(r.inertia_cg).all())
        and all(cause.startswith(("shape code", "rho ")) for _, cause in r.warnings),
}))
"""


def test_a_million_components_in_bounded_memory():
    here = os.path.dirname(os.path.abspath(__file__))
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([here, os.environ.get("PYTHONPATH", "")]))
    done = subprocess.run([sys.executable, "-c", CHILD], env=env, capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    out = json.loads(done.stdout)
    print(f"peak growth {out['growth'] / out['count']:.0f} bytes a component")
    assert out["count"] == 1_000_000
    if os.environ.get("RIGIDSUM_SANITIZED") != "1":      # the sanitizers' shadow memory is no measure
        assert out["growth"] < BOUND_BYTES_PER_COMPONENT * out["count"]
    assert out["same_component_bits"] and out["totals"] and out["clean"]
