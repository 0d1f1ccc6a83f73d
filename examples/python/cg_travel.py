#!/usr/bin/python3
"""CG travel of the example aircraft as its fuel burns.

Reads examples/aircraft.inp, burns both wing tanks down together in equal
steps from their weight in the file to an empty weight, for two loadings
(as the file has it, and the pilot alone), computes every step with
rigidsum, prints the table and plots the weight against the CG position
(a CG travel diagram) into a PNG with Matplotlib.

    python3 examples/python/cg_travel.py [--input FILE] [--output PNG]
        [--steps N] [--empty LB] [--csv FILE]

Needs the rigidsum module on the path (PYTHONPATH=<build>/python) and
Debian's python3-matplotlib.
"""

import argparse
import csv
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")  # draws into files, no display needed
import matplotlib.pyplot as plt  # noqa: E402

import rigidsum  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
TANKS = ("Left fuel tank", "Right fuel tank")
# The pilot-alone loading leaves these out.
PASSENGERS = ("Front passenger", "Rear passengers", "Baggage")


def fuel_steps(full, empty, steps):
    """Tank weights from full to empty in `steps` equal steps (steps + 1 values)."""
    return [full - (full - empty) * k / steps for k in range(steps + 1)]


def with_tanks_at(components, tank_weight):
    """The structure with each tank's weight (rho, lb: a tank is a box whose
    rho above 0.4 is its weight) set to tank_weight."""
    return [c.replace(rho=tank_weight) if c.name in TANKS else c for c in components]


def travel(components, weights):
    """(tank weight, structure weight lb, CG x in, CG z in) at each tank weight."""
    rows = []
    for w in weights:
        r = rigidsum.compute(with_tanks_at(components, w))
        rows.append((w, r.weight, r.cg[0], r.cg[2]))
    return rows


def plot(loadings, output):
    fig, ax = plt.subplots(figsize=(7, 5), dpi=110)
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


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--input", default=HERE.parent / "aircraft.inp", type=pathlib.Path,
                   help="input file (default: examples/aircraft.inp)")
    p.add_argument("--output", default="cg-travel.png", type=pathlib.Path, help="the PNG (default: cg-travel.png)")
    p.add_argument("--steps", default=12, type=int, help="fuel steps from full to empty (default: 12)")
    p.add_argument("--empty", default=10.0, type=float,
                   help="each tank's weight when empty, lb (default: 10; above 0.4, or it reads as a density)")
    p.add_argument("--csv", type=pathlib.Path, help="also write the points to this CSV file, every digit kept")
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
    weights = fuel_steps(tanks[0].rho, args.empty, args.steps)
    loadings = {
        "as loaded": travel(full, weights),
        "pilot alone": travel([c for c in full if c.name not in PASSENGERS], weights),
    }

    print(f"{'loading':<12} {'tank lb':>8} {'weight lb':>10} {'CG x in':>9} {'CG z in':>8}")
    for label, rows in loadings.items():
        for w, total, x, z in rows:
            print(f"{label:<12} {w:8.1f} {total:10.2f} {x:9.3f} {z:8.3f}")
    plot(loadings, args.output)
    print(f"wrote {args.output}")
    if args.csv:
        with open(args.csv, "w", newline="") as f:
            out = csv.writer(f)
            out.writerow(["loading", "tank_lb", "weight_lb", "cg_x_in", "cg_z_in"])
            for label, rows in loadings.items():
                out.writerows([label] + [repr(float(v)) for v in row] for row in rows)


if __name__ == "__main__":
    main()
