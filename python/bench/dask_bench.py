#!/usr/bin/python3
"""The sweep of examples/python/sweep.py on Dask LocalClusters of 1 to N
worker processes (N the machine's cores), beside the same batch calls one
after the other in one process: 3,000,000 variants of the example aircraft.

    PYTHONPATH=<build>/python python3 python/bench/dask_bench.py [--variants 3000000]
        [--workers 1,2,4,...] [--repeat 2]

Each cluster is started and warmed up (the workers import rigidsum and
receive the structure) before the sweep is timed; the figure is the best of
--repeat sweeps. The target: with N workers, at least 0.8 * N times the rate
of the batch calls in one process. Prints a small table.
"""

import argparse
import os
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "examples" / "python"))
import sweep  # noqa: E402

import rigidsum  # noqa: E402


def timed(call, repeat):
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        result = call()
        best = min(best, time.perf_counter() - start)
    return best, result


def main():
    cores = os.cpu_count() or 1
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--variants", type=int, default=3_000_000)
    p.add_argument("--workers", help="comma-separated worker counts (default: 1 to the machine's cores)")
    p.add_argument("--repeat", type=int, default=2)
    args = p.parse_args()
    counts = [int(w) for w in args.workers.split(",")] if args.workers else list(range(1, cores + 1))

    from dask.distributed import Client, LocalCluster

    table = rigidsum.Components(rigidsum.read(HERE.parents[1] / "examples" / "aircraft.inp"))
    index = table.to_arrays()["names"].index(sweep.PAYLOAD)
    ny = 1500
    grid = (-(-args.variants // ny), ny)
    count = grid[0] * grid[1]

    chunk = sweep.task_size(count, cores)
    alone, reference = timed(lambda: sweep.sweep(None, table, index, grid, chunk), args.repeat)
    single = count / alone
    print(f"{count} variants of aircraft.inp, {cores} cores")
    print(f"one process, the same batch calls ({chunk} variants each): {alone:.2f} s, {single:,.0f} variants/s")
    print()
    print(f"{'workers':>7} {'tasks':>6} {'seconds':>8} {'variants/s':>12} {'speed-up':>9} {'/ workers':>9}")
    for n in counts:
        with LocalCluster(n_workers=n, threads_per_worker=1, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            chunk = sweep.task_size(count, n)
            sweep.sweep(client, table, index, (40, 50), 1000)      # warm up: imports, the structure
            took, result = timed(lambda: sweep.sweep(client, table, index, grid, chunk), args.repeat)
            assert result.cg.tobytes() == reference.cg.tobytes()
        rate = count / took
        print(f"{n:7d} {-(-count // chunk):6d} {took:8.2f} {rate:12,.0f} {rate / single:9.2f} "
              f"{rate / single / n:9.2f}")
    print()
    print("target: speed-up / workers at least 0.80")


if __name__ == "__main__":
    main()
