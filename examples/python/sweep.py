#!/usr/bin/python3
"""A sweep of variants of the example aircraft, on a Dask cluster or here.

The baggage (a point mass in examples/aircraft.inp) is moved over a grid of
positions on the cabin floor, 100 x 100 by default, and every variant's
weight, CG and principal moments are computed with rigidsum.variants(): the
variants are split into tasks large enough that scheduling is small beside
the work (at least 25,000 variants, about four tasks a worker), and each
task is one batch call that makes its own positions from the grid. The
structure goes to every worker once. On a LocalCluster by default, on the
scheduler at --scheduler (tcp://host:8786; its workers must be able to
import rigidsum), or with --local the same tasks one after the other in this
process. Prints the range of the CG and the extreme variants, and with
--output writes every variant's numbers to a NumPy .npz file.

    python3 examples/python/sweep.py [--grid 100x100] [--scheduler ADDRESS | --local]
        [--workers N] [--chunk N] [--output FILE.npz] [--input FILE]

Needs the rigidsum package (pip install ./python, or PYTHONPATH=<build>/python)
and, but for --local, Debian's python3-dask and python3-distributed.
"""

from __future__ import annotations

import argparse
import importlib
import os
import pathlib
import sys
import time
from typing import Any, Optional, Sequence

import numpy as np
import numpy.typing as npt

import rigidsum

HERE = pathlib.Path(__file__).resolve().parent


def distributed() -> Any:
    """dask.distributed, whose functions carry no types: taken as Any."""
    return importlib.import_module("dask.distributed")
DEFAULT_GRID = (100, 100)          # 10,000 variants
PAYLOAD = "Baggage"
X_RANGE = (130.0, 230.0)           # in: the baggage floor, forward to aft
Y_RANGE = (-20.0, 20.0)            # in: left to right
MIN_TASK = 25_000                  # variants: about 0.1 s of work beside ~2 ms of scheduling
TASKS_PER_WORKER = 4

Grid = tuple[int, int]
FloatArray = npt.NDArray[np.float64]


def grid_values(grid: Grid, start: int, stop: int) -> FloatArray:
    """(x, y) of the grid's positions start to stop - 1, x varying slowest."""
    x, y = np.linspace(*X_RANGE, grid[0]), np.linspace(*Y_RANGE, grid[1])
    k = np.arange(start, stop)
    values: FloatArray = np.column_stack([x[k // grid[1]], y[k % grid[1]]])
    return values


def grid_positions(grid: Grid, z: float) -> FloatArray:
    """Every (x, y, z) of the grid: a (nx * ny, 3) array."""
    xy = grid_values(grid, 0, grid[0] * grid[1])
    positions: FloatArray = np.column_stack([xy, np.full(len(xy), z)])
    return positions


def sweep_task(table: rigidsum.Components, index: int, grid: Grid, start: int, stop: int) -> rigidsum.Variants:
    """A task: the variants start to stop - 1, in one batch call."""
    return rigidsum.variants(table, [(index, "p1.x"), (index, "p1.y")], grid_values(grid, start, stop),
                             inertia=False)


def task_size(count: int, workers: int) -> int:
    """Variants a task: about TASKS_PER_WORKER tasks a worker, none under MIN_TASK."""
    return max(MIN_TASK, -(-count // (TASKS_PER_WORKER * max(1, workers))))


def sweep(client: Optional[Any], table: rigidsum.Components, index: int, grid: Grid,
          chunk: int) -> rigidsum.Variants:
    """Every variant of the grid, in grid order: the tasks on the cluster of
    `client`, or one after the other here when it is None."""
    count = grid[0] * grid[1]
    starts = range(0, count, chunk)
    if client is None:
        parts = [sweep_task(table, index, grid, s, min(s + chunk, count)) for s in starts]
    else:
        as_completed = distributed().as_completed
        shared = client.scatter(table, broadcast=True)
        futures = [client.submit(sweep_task, shared, index, grid, s, min(s + chunk, count), pure=False)
                   for s in starts]
        where = {future.key: s for future, s in zip(futures, starts)}
        # Each task's results are fetched from its worker as it completes and
        # copied into place while the others still compute.
        arrays: dict[str, Any] = {}
        for future in as_completed(futures):
            part = client.gather(future, direct=True).arrays()
            start = where[future.key]
            for name, values in part.items():
                if name not in arrays:
                    arrays[name] = np.empty((count,) + values.shape[1:], values.dtype)
                arrays[name][start:start + len(values)] = values
            future.release()
        return rigidsum.Variants(arrays)
    return rigidsum.Variants.concatenate(parts)


def parse_grid(text: str) -> Grid:
    try:
        nx, ny = (int(v) for v in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"a grid is NXxNY, e.g. 100x100, not {text!r}")
    if nx < 1 or ny < 1:
        raise argparse.ArgumentTypeError("a grid needs at least one point each way")
    return nx, ny


def main(argv: Optional[Sequence[str]] = None) -> None:
    p = argparse.ArgumentParser(description=(__doc__ or "").splitlines()[0])
    p.add_argument("--grid", type=parse_grid, default=DEFAULT_GRID,
                   help="payload positions, NXxNY (default: 100x100, 10,000 variants)")
    where = p.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="address of a running Dask scheduler (default: a LocalCluster)")
    where.add_argument("--local", action="store_true", help="no Dask: the same tasks in this process")
    p.add_argument("--workers", type=int, help="LocalCluster workers (default: the machine's cores)")
    p.add_argument("--chunk", type=int, help=f"variants a task (default: about {TASKS_PER_WORKER} tasks a "
                                             f"worker, at least {MIN_TASK})")
    p.add_argument("--output", type=pathlib.Path,
                   help="write positions, weight, cg, principal_moments, problems (.npz)")
    p.add_argument("--input", type=pathlib.Path, default=HERE.parent / "aircraft.inp",
                   help="input file (default: examples/aircraft.inp)")
    args = p.parse_args(argv)

    table = rigidsum.Components(rigidsum.read(args.input))
    names = table.to_arrays()["names"]
    if PAYLOAD not in names:
        sys.exit(f"{args.input}: no component named {PAYLOAD}")
    index = names.index(PAYLOAD)
    count = args.grid[0] * args.grid[1]

    start = time.perf_counter()
    cluster: Optional[Any] = None
    client: Optional[Any] = None
    if args.scheduler:
        client = distributed().Client(args.scheduler)
        workers = len(client.scheduler_info()["workers"])
    elif not args.local:
        workers = args.workers or os.cpu_count() or 1
        cluster = distributed().LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=None)
        client = distributed().Client(cluster)
    else:
        workers = 1
    try:
        results = sweep(client, table, index, args.grid, max(1, args.chunk or task_size(count, workers)))
    finally:
        if client is not None:
            client.close()
        if cluster is not None:
            cluster.close()
    took = time.perf_counter() - start

    cg = results.cg
    positions = grid_positions(args.grid, table[index].p1[2])
    print(f"{count} variants of {args.input.name} ({args.grid[0]} x {args.grid[1]} positions of "
          f"{PAYLOAD}), {len(table)} components each, in {took:.1f} s")
    for axis, name in enumerate("xyz"):
        print(f"  CG {name}: {cg[:, axis].min():.4f} to {cg[:, axis].max():.4f} in")
    fwd, aft = int(np.argmin(cg[:, 0])), int(np.argmax(cg[:, 0]))
    for label, k in (("forward-most", fwd), ("aft-most", aft)):
        print(f"  {label} CG {cg[k, 0]:.4f} in with {PAYLOAD} at x={positions[k, 0]:.1f}, y={positions[k, 1]:.1f}")
    moments = results.principal_moments
    print(f"  weight {results.weight[0]:.2f} lb throughout; largest principal moment "
          f"{moments[:, 2].min():.1f} to {moments[:, 2].max():.1f} report_slug_ft2 (4632 lb*in^2)")
    if args.output:
        np.savez(args.output, positions=positions, weight=results.weight, cg=cg, principal_moments=moments,
                 problems=results.problems)
        print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
