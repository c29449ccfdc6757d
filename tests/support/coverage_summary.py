#!/usr/bin/env python3
"""One line per folder from gcovr's JSON summary: lines and branches run.

usage: coverage_summary.py SUMMARY.json FOLDER...
"""
import json
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    with open(sys.argv[1], encoding="utf-8") as f:
        files = json.load(f)["files"]
    for folder in sys.argv[2:]:
        mine = [f for f in files if f["filename"].startswith(folder + "/")]
        counts = {}
        for kind in ("line", "branch"):
            run = sum(f[kind + "_covered"] for f in mine)
            total = sum(f[kind + "_total"] for f in mine)
            share = 100.0 * run / total if total else 100.0
            counts[kind] = "%5.1f%% (%d of %d)" % (share, run, total)
        print("%-9s lines %s, branches %s"
              % (folder + ":", counts["line"], counts["branch"]))


if __name__ == "__main__":
    main()
