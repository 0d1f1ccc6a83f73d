#!/usr/bin/python3
"""The time of one rigidsum.compute() of the example aircraft (22
components) from Python, beside the C++ Compute call on the same components.

    PYTHONPATH=<build>/python python3 python/bench/compute_bench.py \
        [--cxx <build>/python/rigidsum_python_bench_cxx] [--input FILE]

Build the C++ side with `cmake --build <build> --target rigidsum_python_bench_cxx`.
Each figure is the median over 21 rounds of a timed batch (timeit), in
microseconds a call. The target is 30 us for compute() of the aircraft.
"""

import argparse
import pathlib
import subprocess
import timeit

import rigidsum

HERE = pathlib.Path(__file__).resolve().parent
TARGET_US = 30.0


def median_us(statement, number, rounds=21):
    times = sorted(timeit.repeat(statement, number=number, repeat=rounds))
    return times[rounds // 2] / number * 1e6


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--input", type=pathlib.Path, default=HERE.parents[1] / "examples" / "aircraft.inp")
    p.add_argument("--cxx", type=pathlib.Path, help="the rigidsum_python_bench_cxx program")
    args = p.parse_args()

    reading = rigidsum.read(args.input)
    parts = reading.components
    text = args.input.read_bytes()
    cases = [
        ("compute(list of components)", lambda: rigidsum.compute(parts)),
        ("compute(reading)", lambda: rigidsum.compute(reading)),
        ("compute(...).cg", lambda: rigidsum.compute(parts).cg),
        ("compute(...) and every array", lambda: every_array(rigidsum.compute(parts))),
        ("parse(text) then compute", lambda: rigidsum.compute(rigidsum.parse(text))),
    ]
    print(f"{len(parts)} components of {args.input.name}")
    for label, call in cases:
        figure = median_us(call, number=5000)
        mark = f"  (target {TARGET_US:.0f} us)" if label.startswith("compute(list") else ""
        print(f"  Python {label:<30} {figure:8.2f} us{mark}")
    if args.cxx:
        print("  " + subprocess.run([str(args.cxx), str(args.input)], capture_output=True, text=True,
                                    check=True).stdout.strip())


def every_array(r):
    c = r.components
    return (r.cg, r.inertia_origin, r.inertia_cg, r.principal_moments, r.principal_axes,
            c.weight, c.cg, c.inertia)


if __name__ == "__main__":
    main()
