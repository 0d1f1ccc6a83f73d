#!/usr/bin/python3
"""A million components from arrays: the time of Components.from_arrays()
and of compute() on the table, a component, beside the C++ Compute of the
same components, and beside today's route of a list of Component objects.

    PYTHONPATH=<build>/python python3 python/bench/arrays_bench.py \
        --cxx <build>/python/rigidsum_python_bench_cxx

The structure is the test suite's generator's 1,000 components (no degenerate
ones) with the codes of no shape left out, about 870 of the 13 shapes,
placed again and again up to 1,000,000. Build the
C++ side with `cmake --build <build> --target rigidsum_python_bench_cxx`.
The target: from_arrays and compute together at most 30 ns a component
above the C++ computation.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

import numpy as np

import rigidsum

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
from structures import random_structure  # noqa: E402

COUNT = 1_000_000
TARGET_NS = 30.0


def best_of(call, rounds=5):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--cxx", type=pathlib.Path, help="the rigidsum_python_bench_cxx program")
    args = p.parse_args()

    # A real structure: the generator's codes of no shape left out.
    lines = random_structure(7, 1000, degenerate=False).splitlines()
    records = [lines[k:k + 3] for k in range(0, len(lines), 3)]
    text = "".join("\n".join(r) + "\n" for r in records if 1 <= int(r[1].split()[0]) <= 13)
    base = rigidsum.Components(rigidsum.parse(text))
    copies = -(-COUNT // len(base))
    arrays = {k: (np.tile(v, (copies,) + (1,) * (v.ndim - 1))[:COUNT] if k != "names" else (v * copies)[:COUNT])
              for k, v in base.to_arrays().items()}
    n = len(arrays["code"])
    no_names = {k: v for k, v in arrays.items() if k != "names"}

    build = best_of(lambda: rigidsum.Components.from_arrays(**no_names))
    table = rigidsum.Components.from_arrays(**no_names)
    compute = best_of(lambda: rigidsum.compute(table))
    both = best_of(lambda: rigidsum.compute(rigidsum.Components.from_arrays(**no_names)))
    named = best_of(lambda: rigidsum.Components.from_arrays(**arrays), rounds=3)
    start = time.perf_counter()
    objects = table.to_list()
    listing = time.perf_counter() - start
    from_list = best_of(lambda: rigidsum.compute(objects), rounds=3)
    per = 1e9 / n
    print(f"{n} components")
    print(f"  Components.from_arrays (no names)     {build * per:8.1f} ns a component")
    print(f"  Components.from_arrays (with names)   {named * per:8.1f} ns a component")
    print(f"  compute(table)                        {compute * per:8.1f} ns a component")
    print(f"  from_arrays, then compute             {both * per:8.1f} ns a component")
    print(f"  {n} Component objects (to_list)   {listing * per:8.1f} ns a component")
    print(f"  compute(list of Component)            {from_list * per:8.1f} ns a component")
    if args.cxx:
        with tempfile.NamedTemporaryFile("w", suffix=".inp") as f:
            f.write(text)
            f.flush()
            out = subprocess.run([str(args.cxx), f.name, str(COUNT)], capture_output=True, text=True,
                                 check=True).stdout.strip()
        print("  " + out)
        cxx_ns = float(out.split(" ns a component")[0].split()[-1])
        print(f"  from_arrays and compute above C++: {both * per - cxx_ns:.1f} ns a component "
              f"(target at most {TARGET_NS:.0f})")


if __name__ == "__main__":
    main()
