#!/usr/bin/env python3
"""Writes the dialogue input of each benchmark family into a folder.

usage: generate.py OUTDIR [--scale small]
The families that go after the worst case are written at each of their
sizes, NAME-SIZE.in. With --scale small every family is cut to about 150
vertices (the sizes at which the plain reference walk still finishes).
"""
import argparse
import os

import families


def small_size(name, size):
    return {"torus": 12, "two-cliques": 75}.get(name, 150)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("--scale", choices=["full", "small"], default="full")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for name, (make, size) in families.FAMILIES.items():
        if args.scale == "small":
            size = small_size(name, size)
        n, entries = make(size)
        with open(os.path.join(args.outdir, name + ".in"), "wb") as f:
            f.write(families.dialogue_input(n, entries))
        with open(os.path.join(args.outdir, name + ".zeros.in"), "wb") as f:
            f.write(families.dialogue_input(n, {}))
    if args.scale == "full":
        for name, (make, _) in families.FAMILIES.items():
            n, entries = make(families.AT_BOUND[name])
            with open(os.path.join(args.outdir, name + "-5000.in"), "wb") as f:
                f.write(families.dialogue_input(n, entries))
            with open(os.path.join(args.outdir, name + "-5000.zeros.in"), "wb") as f:
                f.write(families.dialogue_input(n, {}))
    for name, make in families.HARD.items():
        sizes = (150,) if args.scale == "small" else families.HARD_SIZES
        for size in sizes:
            n, entries = make(size)
            key = f"{name}-{size}"
            with open(os.path.join(args.outdir, key + ".in"), "wb") as f:
                f.write(families.dialogue_input(n, entries))
            with open(os.path.join(args.outdir, key + ".zeros.in"), "wb") as f:
                f.write(families.dialogue_input(n, {}))


if __name__ == "__main__":
    main()
