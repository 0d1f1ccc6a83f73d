#!/usr/bin/env python3
"""Runs two commands and compares their standard output byte for byte:

    compare_output.py COMMAND1 ... -- COMMAND2 ...

Each must end with status 0 within five minutes. On a difference, prints the
first lines that differ and exits 1; prints '1 passed, 0 failed' otherwise.
"""
import subprocess
import sys
import tempfile


def output_of(command):
    # Into a file, not a pipe: node may end before a pipe has taken all it
    # wrote (seen with a loaded machine: the output cut short, status 0).
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(command, stdout=out, stderr=subprocess.PIPE, timeout=300)
        if done.returncode != 0:
            sys.stderr.write(done.stderr.decode(errors="replace"))
            raise SystemExit("%s ended with status %d" % (command[0], done.returncode))
        out.seek(0)
        return out.read()


def main(argv):
    if "--" not in argv:
        print(__doc__)
        return 2
    cut = argv.index("--")
    first, second = output_of(argv[1:cut]), output_of(argv[cut + 1:])
    if first == second:
        print("%d lines the same" % first.count(b"\n"))
        print("1 passed, 0 failed")
        return 0
    a, b = first.splitlines(), second.splitlines()
    shown = 0
    for n, (x, y) in enumerate(zip(a, b)):
        if x != y:
            print("line %d:\n  %s\n  %s" % (n + 1, x.decode(errors="replace"), y.decode(errors="replace")))
            shown += 1
            if shown == 10:
                break
    if len(a) != len(b):
        print("%d lines against %d" % (len(a), len(b)))
    print("0 passed, 1 failed")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
