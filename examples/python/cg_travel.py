#!/usr/bin/python3
"""CG travel of the example aircraft as its fuel burns, against its CG envelope.

Reads examples/aircraft.inp, burns both wing tanks down together in equal
steps from their weight in the file to an empty weight, for two loadings
(as the file has it, and the pilot alone), computes every step in one
rigidsum.variants() call a loading, prints the table, and plots the weight
against the CG position (a CG travel diagram) into a PNG with Matplotlib.
The CG envelope (a polygon of CG position and weight, read from a CSV file
with the columns cg_x_in and weight_lb; examples/python/envelope.csv by
default) is drawn beside it, and each point is said to be inside it or not,
as a weight-and-balance engineer judges the CG travel.

    python3 examples/python/cg_travel.py [--input FILE] [--output PNG]
        [--steps N] [--empty LB] [--csv FILE] [--envelope CSV | --no-envelope]

Needs the rigidsum package (pip install ./python, or PYTHONPATH=<build>/python)
and Debian's python3-matplotlib.
"""

from __future__ import annotations

import argparse
import csv
import pathlib
import sys
from typing import Optional, Sequence

import matplotlib

matplotlib.use("Agg")  # draws into files, no display needed
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import rigidsum  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
TANKS = ("Left fuel tank", "Right fuel tank")
# The pilot-alone loading leaves these out.
PASSENGERS = ("Front passenger", "Rear passengers", "Baggage")

# (tank weight lb, structure weight lb, CG x in, CG z in)
Row = tuple[float, float, float, float]
Polygon = list[tuple[float, float]]


def fuel_steps(full: float, empty: float, steps: int) -> list[float]:
    """Tank weights from full to empty in `steps` equal steps (steps + 1 values)."""
    return [full - (full - empty) * k / steps for k in range(steps + 1)]


def travel(components: Sequence[rigidsum.Component], weights: Sequence[float]) -> list[Row]:
    """(tank weight, structure weight, CG x, CG z) at each tank weight: each
    tank's rho (lb: a tank is a box whose rho above 0.4 is its weight) set
    to it, every step in one batch call."""
    fields = [(name, "rho") for name in TANKS]
    v = rigidsum.variants(components, fields, np.column_stack([weights, weights]))
    return [(w, float(v.weight[k]), float(v.cg[k, 0]), float(v.cg[k, 2])) for k, w in enumerate(weights)]


def read_envelope(path: pathlib.Path) -> Polygon:
    """The envelope's corners, (CG x in, weight lb), from a CSV file with the
    columns cg_x_in and weight_lb (lines starting with # are remarks)."""
    with open(path, newline="") as f:
        rows = list(csv.DictReader(line for line in f if not line.startswith("#")))
    corners = [(float(row["cg_x_in"]), float(row["weight_lb"])) for row in rows]
    if len(corners) < 3:
        raise ValueError(f"{path}: an envelope needs at least 3 corners, not {len(corners)}")
    return corners


def inside(polygon: Polygon, x: float, w: float) -> bool:
    """Whether (x, w) lies inside the polygon or on its edge (crossings of a ray)."""
    crossings = False
    for (x1, w1), (x2, w2) in zip(polygon, polygon[1:] + polygon[:1]):
        # On the edge: collinear with it, within its bounds.
        if (min(x1, x2) <= x <= max(x1, x2) and min(w1, w2) <= w <= max(w1, w2)
                and abs((x2 - x1) * (w - w1) - (x - x1) * (w2 - w1)) <= 1e-9 * (abs(x2 - x1) + abs(w2 - w1))):
            return True
        if (w1 > w) != (w2 > w) and x < x1 + (w - w1) * (x2 - x1) / (w2 - w1):
            crossings = not crossings
    return crossings


def plot(loadings: dict[str, list[Row]], envelope: Optional[Polygon], output: pathlib.Path) -> None:
    fig, ax = plt.subplots(figsize=(7, 5), dpi=110)
    if envelope is not None:
        xs = [x for x, _ in envelope] + [envelope[0][0]]
        ws = [w for _, w in envelope] + [envelope[0][1]]
        ax.fill(xs, ws, color="tab:green", alpha=0.12, label="CG envelope")
        ax.plot(xs, ws, color="tab:green", linewidth=1.2)
    for (label, rows), style in zip(loadings.items(), ("o-", "s--")):
        x = [row[2] for row in rows]
        w = [row[1] for row in rows]
        ax.plot(x, w, style, label=label, markersize=4)
        ax.annotate("full", (x[0], w[0]), textcoords="offset points", xytext=(6, 4), fontsize=8)
        ax.annotate("tanks empty", (x[-1], w[-1]), textcoords="offset points", xytext=(6, -10), fontsize=8)
    ax.set_xlabel("CG position x, in aft of the datum")
    ax.set_ylabel("weight, lb")
    ax.set_title("CG travel as the fuel burns (examples/aircraft.inp)")
    ax.grid(True, alpha=0.4)
    ax.margins(x=0.08, y=0.08)
    ax.legend(loc="best")
    fig.tight_layout()
    fig.savefig(output)
    plt.close(fig)


def main(argv: Optional[Sequence[str]] = None) -> None:
    p = argparse.ArgumentParser(description=(__doc__ or "").splitlines()[0])
    p.add_argument("--input", default=HERE.parent / "aircraft.inp", type=pathlib.Path,
                   help="input file (default: examples/aircraft.inp)")
    p.add_argument("--output", default="cg-travel.png", type=pathlib.Path, help="the PNG (default: cg-travel.png)")
    p.add_argument("--steps", default=12, type=int, help="fuel steps from full to empty (default: 12)")
    p.add_argument("--empty", default=10.0, type=float,
                   help="each tank's weight when empty, lb (default: 10; above 0.4, or it reads as a density)")
    p.add_argument("--csv", type=pathlib.Path, help="also write the points to this CSV file, every digit kept")
    shown = p.add_mutually_exclusive_group()
    shown.add_argument("--envelope", type=pathlib.Path, default=HERE / "envelope.csv",
                       help="the CG envelope, a CSV file of cg_x_in,weight_lb corners "
                            "(default: examples/python/envelope.csv)")
    shown.add_argument("--no-envelope", action="store_true", help="draw no envelope")
    args = p.parse_args(argv)
    if args.empty <= 0.4 or args.steps < 1:
        p.error("--empty must be above 0.4 lb and --steps at least 1")

    reading = rigidsum.read(args.input)
    if reading.stop is not None:
        print(f"warning: {args.input}: reading stopped early: {reading.stop}", file=sys.stderr)
    full = reading.components
    tanks = [c for c in full if c.name in TANKS]
    if len(tanks) != len(TANKS):
        sys.exit(f"{args.input}: no components named {' and '.join(TANKS)}")
    envelope = None if args.no_envelope else read_envelope(args.envelope)
    weights = fuel_steps(tanks[0].rho, args.empty, args.steps)
    loadings = {
        "as loaded": travel(full, weights),
        "pilot alone": travel([c for c in full if c.name not in PASSENGERS], weights),
    }

    print(f"{'loading':<12} {'tank lb':>8} {'weight lb':>10} {'CG x in':>9} {'CG z in':>8}"
          + ("  envelope" if envelope else ""))
    outside = 0
    for label, rows in loadings.items():
        for w, total, x, z in rows:
            verdict = ""
            if envelope is not None:
                ok = inside(envelope, x, total)
                outside += not ok
                verdict = "  inside" if ok else "  OUTSIDE"
            print(f"{label:<12} {w:8.1f} {total:10.2f} {x:9.3f} {z:8.3f}{verdict}")
    if envelope is not None:
        print(f"{outside} of {sum(len(r) for r in loadings.values())} points outside the CG envelope "
              f"({args.envelope.name})")
    plot(loadings, envelope, args.output)
    print(f"wrote {args.output}")
    if args.csv:
        with open(args.csv, "w", newline="") as f:
            out = csv.writer(f)
            out.writerow(["loading", "tank_lb", "weight_lb", "cg_x_in", "cg_z_in"])
            for label, rows in loadings.items():
                out.writerows([label] + [repr(float(v)) for v in row] for row in rows)


if __name__ == "__main__":
    main()
