#!/usr/bin/env python3
"""Runs every benchmark family end to end and prints a Markdown table.

For each family: the program on the family's input (output to a file),
the same program on the all-zero matrix of the same size (its input and
output alone), and a plain linear-time Hierholzer trail over the same graph
in memory; the ratio is the first over the sum of the other two. Then the
growth: the program against the plain reference walk on complete graphs up
to 200 vertices.

usage: run.py BUILD_DIR [--runs 5] [--inputs DIR]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import families  # noqa: E402


def run_program(exe, infile, runs, outdir):
    """Median wall time in seconds and the largest peak RSS in MB."""
    times, peaks = [], []
    outpath = os.path.join(outdir, "out.txt")
    for _ in range(runs):
        with open(infile, "rb") as fin, open(outpath, "wb") as fout:
            t0 = time.perf_counter()
            p = subprocess.Popen([exe], stdin=fin, stdout=fout)
            _, status, usage = os.wait4(p.pid, 0)
            times.append(time.perf_counter() - t0)
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit(f"{exe} < {infile} failed: {status}")
        peaks.append(usage.ru_maxrss / 1024)
    return statistics.median(times), max(peaks)


def run_yardstick(bench, infile, reference=False):
    args = [bench, "--input=" + infile, "--benchmark_format=json",
            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"]
    if reference:
        args.append("--reference")
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            return b["real_time"] * scale
    raise SystemExit("no median in benchmark output")


def write_input(path, n, entries):
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(families.dialogue_input(n, entries))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--inputs", default=os.path.join(tempfile.gettempdir(), "eulerkreis-bench"))
    args = ap.parse_args()
    exe = os.path.join(args.build, "dialogue", "eulerkreis")
    bench = os.path.join(args.build, "bench", "yardstick_bench")
    os.makedirs(args.inputs, exist_ok=True)

    print("| family | n | edges | program s | I/O alone s | Hierholzer s | ratio | peak MB |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as outdir:
        for name, (make, size) in families.FAMILIES.items():
            n, entries = make(size)
            full = os.path.join(args.inputs, f"{name}.in")
            zero = os.path.join(args.inputs, f"zeros-{n}.in")
            write_input(full, n, entries)
            write_input(zero, n, {})
            t_full, peak = run_program(exe, full, args.runs, outdir)
            t_zero, _ = run_program(exe, zero, args.runs, outdir)
            t_hier = run_yardstick(bench, full)
            edges = sum(1 for v in entries.values() if v == 1)
            ratio = t_full / (t_zero + t_hier)
            print(f"| {name} | {n} | {edges} | {t_full:.3f} | {t_zero:.3f} | "
                  f"{t_hier:.3f} | {ratio:.2f} | {peak:.0f} |", flush=True)

        print()
        print("| complete graph | edges | program s (whole run) | plain reference walk s |")
        print("|---|---:|---:|---:|")
        for n in (50, 100, 150, 200):
            _, entries = families.complete(n)
            path = os.path.join(args.inputs, f"complete-{n}.in")
            write_input(path, n, entries)
            t_prog, _ = run_program(exe, path, args.runs, outdir)
            t_ref = run_yardstick(bench, path, reference=True)
            print(f"| {n} | {n * (n - 1) // 2} | {t_prog:.4f} | {t_ref:.4f} |", flush=True)


if __name__ == "__main__":
    main()
