#!/usr/bin/python3
"""The spread of the example aircraft's weight, CG and principal moments
from the tolerances of its load.

The people, the baggage and the fuel of examples/aircraft.inp are not known
exactly: each person's weight has a normal tolerance, the baggage's weight
too and its place on the floor a uniform one, and each fuel tank's weight a
normal one. rigidsum.uncertainty() draws the samples and computes them in
batch calls (here, or on the Dask cluster at --scheduler, or on a
LocalCluster with --workers), and gives the Monte Carlo statistics beside the
linear estimate from finite differences. The picture shows the CG scatter
in plan view with its 1-sigma and 2-sigma ellipses (solid: Monte Carlo;
dashed: linear) and a histogram of the weight with the normal of the linear
estimate.

    python3 examples/python/uncertainty.py [--samples N] [--seed S] [--output PNG]
        [--scheduler ADDRESS | --workers N] [--input FILE]

Needs the rigidsum package (pip install ./python, or PYTHONPATH=<build>/python),
Debian's python3-matplotlib and, for a cluster, python3-dask and
python3-distributed.
"""

from __future__ import annotations

import argparse
import importlib
import math
import pathlib
from typing import Any, Optional, Sequence

import matplotlib

matplotlib.use("Agg")  # draws into files, no display needed
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
import numpy.typing as npt  # noqa: E402

import rigidsum  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent


def distributed() -> Any:
    """dask.distributed, whose functions carry no types: taken as Any."""
    return importlib.import_module("dask.distributed")

# (component, field): tolerance. Weights in lb (the rho of a point mass or a
# box above 0.4 is its weight), positions in in.
TOLERANCES: dict[rigidsum.ChangingField, rigidsum.Tolerance] = {
    ("Pilot", "rho"): rigidsum.Normal(15.0),
    ("Front passenger", "rho"): rigidsum.Normal(15.0),
    ("Rear passengers", "rho"): rigidsum.Normal(25.0),
    ("Baggage", "rho"): rigidsum.Normal(10.0),
    ("Baggage", "p1.x"): rigidsum.Uniform(12.0),
    ("Baggage", "p1.y"): rigidsum.Uniform(8.0),
    ("Left fuel tank", "rho"): rigidsum.Normal(6.0),
    ("Right fuel tank", "rho"): rigidsum.Normal(6.0),
}


def ellipse(center: npt.NDArray[np.float64], cov: npt.NDArray[np.float64],
            k: float) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]:
    """The points of the k-sigma ellipse of a 2-D normal of this covariance."""
    values, vectors = np.linalg.eigh(cov)
    t = np.linspace(0.0, 2.0 * math.pi, 200)
    circle = np.vstack([np.cos(t), np.sin(t)]) * k * np.sqrt(np.maximum(values, 0.0))[:, None]
    points = vectors @ circle
    return center[0] + points[0], center[1] + points[1]


def plot(u: rigidsum.Uncertainty, output: pathlib.Path) -> None:
    fig, (scatter, hist) = plt.subplots(1, 2, figsize=(11, 4.8), dpi=110,
                                        gridspec_kw={"width_ratios": [1.25, 1]})
    cg = u.samples.cg
    scatter.plot(cg[:, 0], cg[:, 1], ".", markersize=1.5, alpha=0.35, color="tab:blue", label="samples")
    xy = [1, 2]                             # cg_x, cg_y among the quantities
    mc_cov = u.covariance[np.ix_(xy, xy)]
    lin_cov = u.linear_covariance[np.ix_(xy, xy)]
    for k, colour in ((1.0, "tab:red"), (2.0, "tab:orange")):
        scatter.plot(*ellipse(u.mean[xy], mc_cov, k), color=colour, linewidth=1.6, label=f"{k:g} sigma")
        scatter.plot(*ellipse(u.nominal[xy], lin_cov, k), color=colour, linewidth=1.0, linestyle="--")
    scatter.plot(*u.nominal[xy], "k+", markersize=10, label="nominal")
    scatter.set_xlabel("CG x, in aft of the datum")
    scatter.set_ylabel("CG y, in (right positive)")
    scatter.set_title(f"CG scatter of {u.n} samples (dashed: linear estimate)")
    scatter.grid(True, alpha=0.4)
    scatter.legend(loc="best", fontsize=8, markerscale=4)

    weight = u.samples.weight
    hist.hist(weight, bins=60, density=True, color="tab:blue", alpha=0.6, label="samples")
    w = np.linspace(weight.min(), weight.max(), 200)
    s = u.linear_std[0]
    hist.plot(w, np.exp(-0.5 * ((w - u.nominal[0]) / s) ** 2) / (s * math.sqrt(2 * math.pi)), color="tab:red",
              label=f"linear: {u.nominal[0]:.1f} +- {s:.1f} lb")
    hist.set_xlabel("weight, lb")
    hist.set_ylabel("density")
    hist.set_title(f"weight: mean {u.mean[0]:.1f} lb, std {u.std[0]:.1f} lb")
    hist.grid(True, alpha=0.4)
    hist.legend(loc="best", fontsize=8)
    fig.tight_layout()
    fig.savefig(output)
    plt.close(fig)


def main(argv: Optional[Sequence[str]] = None) -> None:
    p = argparse.ArgumentParser(description=(__doc__ or "").splitlines()[0])
    p.add_argument("--samples", type=int, default=20000, help="Monte Carlo samples (default: 20,000)")
    p.add_argument("--seed", type=int, default=2024, help="the random seed (default: 2024)")
    p.add_argument("--output", type=pathlib.Path, default=pathlib.Path("uncertainty.png"),
                   help="the PNG (default: uncertainty.png)")
    where = p.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="address of a running Dask scheduler")
    where.add_argument("--workers", type=int, help="a Dask LocalCluster of this many workers")
    p.add_argument("--input", type=pathlib.Path, default=HERE.parent / "aircraft.inp",
                   help="input file (default: examples/aircraft.inp)")
    args = p.parse_args(argv)

    table = rigidsum.Components(rigidsum.read(args.input))
    cluster: Optional[Any] = None
    client: Optional[Any] = None
    if args.scheduler or args.workers:
        if args.workers:
            cluster = distributed().LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=None)
        client = distributed().Client(args.scheduler or cluster)
    try:
        u = rigidsum.uncertainty(table, TOLERANCES, args.samples, seed=args.seed, client=client)
    finally:
        if client is not None:
            client.close()
        if cluster is not None:
            cluster.close()

    print(f"{u.n} samples of {args.input.name}, {len(TOLERANCES)} tolerances ({u.samples.units})")
    print(u.summary())
    k = [1, 3]
    print(f"correlation of CG x and CG z: {u.correlation[k[0], k[1]]:+.3f} (linear {u.linear_correlation[k[0], k[1]]:+.3f})")
    plot(u, args.output)
    print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
