#!/usr/bin/python3
"""A sweep of 10,000 variants of the example aircraft on a Dask cluster.

The baggage (a point mass in examples/aircraft.inp) is moved over a grid of
positions on the cabin floor, 100 x 100 by default, and every variant is
computed with rigidsum on the workers of a Dask cluster: a LocalCluster on
this machine by default, or the scheduler at --scheduler (tcp://host:8786),
whose workers must be able to import rigidsum (PYTHONPATH at the module on
each). The grid is cut into chunks, one task a chunk; the structure goes to
every worker once. Prints the range of the CG and the extreme variants, and
with --output writes every variant's numbers to a NumPy .npz file.

    python3 examples/python/sweep.py [--grid 100x100] [--scheduler ADDRESS]
        [--workers N] [--chunk N] [--output FILE.npz] [--input FILE]

Needs the rigidsum module on the path (PYTHONPATH=<build>/python) and
Debian's python3-dask and python3-distributed.
"""

import argparse
import pathlib
import sys
import time

import numpy as np

import rigidsum

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_GRID = (100, 100)          # 10,000 variants
PAYLOAD = "Baggage"
X_RANGE = (130.0, 230.0)           # in: the baggage floor, forward to aft
Y_RANGE = (-20.0, 20.0)            # in: left to right


def grid_positions(nx, ny, z):
    """Every (x, y, z) of the grid, x varying slowest: an (nx * ny, 3) array."""
    x, y = np.linspace(*X_RANGE, nx), np.linspace(*Y_RANGE, ny)
    gx, gy = np.meshgrid(x, y, indexing="ij")
    return np.column_stack([gx.ravel(), gy.ravel(), np.full(gx.size, z)])


def variant(components, index, position):
    """The structure with the payload (component `index`) moved to position."""
    parts = list(components)
    parts[index] = parts[index].replace(p1=tuple(position))
    return parts


def compute_chunk(components, index, positions):
    """A task: the weight, CG and principal moments of each variant of a chunk."""
    n = len(positions)
    weight, cg, moments = np.empty(n), np.empty((n, 3)), np.empty((n, 3))
    for k, position in enumerate(positions):
        r = rigidsum.compute(variant(components, index, position))
        weight[k], cg[k], moments[k] = r.weight, r.cg, r.principal_moments
    return weight, cg, moments


def sweep(client, components, index, positions, chunk):
    """Runs the chunks on the cluster; returns the three arrays in grid order."""
    shared = client.scatter(components, broadcast=True)
    starts = range(0, len(positions), chunk)
    futures = [client.submit(compute_chunk, shared, index, positions[s:s + chunk], pure=False) for s in starts]
    parts = client.gather(futures)
    return tuple(np.concatenate([p[i] for p in parts]) for i in range(3))


def parse_grid(text):
    try:
        nx, ny = (int(v) for v in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"a grid is NXxNY, e.g. 100x100, not {text!r}")
    if nx < 1 or ny < 1:
        raise argparse.ArgumentTypeError("a grid needs at least one point each way")
    return nx, ny


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--grid", type=parse_grid, default=DEFAULT_GRID,
                   help="payload positions, NXxNY (default: 100x100, 10,000 variants)")
    p.add_argument("--scheduler", help="address of a running Dask scheduler (default: a LocalCluster)")
    p.add_argument("--workers", type=int, help="LocalCluster workers (default: Dask's choice)")
    p.add_argument("--chunk", type=int, default=250, help="variants a task (default: 250)")
    p.add_argument("--output", type=pathlib.Path, help="write positions, weight, cg, principal_moments (.npz)")
    p.add_argument("--input", type=pathlib.Path, default=HERE.parent / "aircraft.inp",
                   help="input file (default: examples/aircraft.inp)")
    args = p.parse_args(argv)

    from dask.distributed import Client, LocalCluster

    components = rigidsum.read(args.input).components
    names = [c.name for c in components]
    if PAYLOAD not in names:
        sys.exit(f"{args.input}: no component named {PAYLOAD}")
    index = names.index(PAYLOAD)
    positions = grid_positions(*args.grid, components[index].p1[2])

    start = time.perf_counter()
    if args.scheduler:
        cluster, client = None, Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=None)
        client = Client(cluster)
    try:
        weight, cg, moments = sweep(client, components, index, positions, max(1, args.chunk))
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    took = time.perf_counter() - start

    print(f"{len(positions)} variants of {args.input.name} ({args.grid[0]} x {args.grid[1]} positions of "
          f"{PAYLOAD}), {len(components)} components each, in {took:.1f} s")
    for axis, name in enumerate("xyz"):
        print(f"  CG {name}: {cg[:, axis].min():.4f} to {cg[:, axis].max():.4f} in")
    fwd, aft = int(np.argmin(cg[:, 0])), int(np.argmax(cg[:, 0]))
    for label, k in (("forward-most", fwd), ("aft-most", aft)):
        print(f"  {label} CG {cg[k, 0]:.4f} in with {PAYLOAD} at x={positions[k, 0]:.1f}, y={positions[k, 1]:.1f}")
    print(f"  weight {weight[0]:.2f} lb throughout; largest principal moment "
          f"{moments[:, 2].min():.1f} to {moments[:, 2].max():.1f} slug*ft^2")
    if args.output:
        np.savez(args.output, positions=positions, weight=weight, cg=cg, principal_moments=moments)
        print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
