#!/usr/bin/env python3
"""Reads a rigidsum-view export with Python's own parsers (json, csv) and
prints each value as one line "path<TAB>value": floats as repr() gives
them (the shortest text that reads back as the same double), null as
"null", strings as JSON. CSV values are printed as their raw field text
under "csv.<row>.<column name>". Exits 1 with a message on anything that a
strict reader refuses: NaN or Infinity tokens, duplicate keys, rows of the
wrong length.

    flatten_export.py FILE.json|FILE.csv
"""
import csv
import json
import sys


def refuse_constant(name):
    raise ValueError("not JSON: " + name)


def unique_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("duplicate key in " + repr(keys))
    return dict(pairs)


def walk(prefix, value, out):
    if isinstance(value, dict):
        for key, item in value.items():
            walk(prefix + "." + key if prefix else key, item, out)
    elif isinstance(value, list):
        for index, item in enumerate(value):
            walk(prefix + "." + str(index), item, out)
    elif value is None:
        out.append((prefix, "null"))
    elif isinstance(value, bool):
        out.append((prefix, "true" if value else "false"))
    elif isinstance(value, (int, float)):
        out.append((prefix, repr(value)))
    else:
        out.append((prefix, json.dumps(value, ensure_ascii=False)))


def main():
    path = sys.argv[1]
    out = []
    with open(path, encoding="utf-8", newline="") as f:
        if path.endswith(".json"):
            data = json.load(f, parse_constant=refuse_constant, object_pairs_hook=unique_keys)
            walk("", data, out)
        else:
            rows = list(csv.reader(f, strict=True))
            header = rows[0]
            for number, row in enumerate(rows[1:], start=1):
                if len(row) != len(header):
                    raise ValueError("row %d has %d fields, the header %d" % (number, len(row), len(header)))
                for name, field in zip(header, row):
                    out.append(("csv.%d.%s" % (number, name), field))
    for path, value in out:
        print(path + "\t" + value)


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # any refusal is the test's failure
        print("flatten_export.py: " + str(error), file=sys.stderr)
        sys.exit(1)
