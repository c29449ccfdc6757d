#!/usr/bin/env python3
"""Runs every benchmark family end to end and prints a Markdown table.

For each family: the program on the family's input (output to a file),
the same program on the all-zero matrix of the same size (its input and
output alone), and a plain linear-time Hierholzer trail over the same graph
in memory. An input whose entries are wider than the all-zero one's reads
and writes more bytes: a plain echo of the input (plain_echo) against the
plain echo of the all-zero input says how much more, and scales the
all-zero run. The floor is that scaled run plus the trail; the ratio is
the program's time over its floor. An input file of the all-zero one's
length reads and writes the same bytes, so its scale is 1 without a run.
Every family runs at a middle size and at the vertex bound. Beside the
ratios, the walk's own counts (bench/walk_work): the units of the bridge
test an edge, in (w + 1), and how the units grow from the middle size to
the vertex bound against how the edges grow (exponents of n), so that a
term growing faster than E polylog n shows before it shows in a ratio,
and the units an edge over L^2 (L = floor(log2 n) + 1), which stay level
where the work grows as E log^2 n.
Then the growth: the program against the plain reference walk on complete
graphs up to 200 vertices.

The inputs are written once into BUILD_DIR/bench-inputs (several GB at
the vertex bound) and kept for later runs.

usage: run.py BUILD_DIR [--runs 3] [--inputs DIR] [--only NAME,...] [--work]
(--work: the counts alone, no timing)
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import math

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import families  # noqa: E402


class Run:
    """Wall and processor time (user and system) in seconds of one run."""

    def __init__(self, wall, cpu):
        self.wall = wall
        self.cpu = cpu


def run_once(exe, infile, outdir):
    """The times and the peak RSS in MB of one run."""
    with open(infile, "rb") as fin, open(os.path.join(outdir, "out.txt"), "wb") as fout:
        t0 = time.perf_counter()
        p = subprocess.Popen([exe], stdin=fin, stdout=fout)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{exe} < {infile} failed: {status}")
    return Run(elapsed, usage.ru_utime + usage.ru_stime), usage.ru_maxrss / 1024


def run_pair(exe, echo, full, zero, runs, outdir):
    """The family's run, its all-zero run and, where the two inputs differ
    in length, the plain echo of each, taken in turns so that a slow spell
    of the shared machine hits all alike: the runs, the echo's scale per
    round (wall and processor time), and the family's largest peak RSS."""
    same_bytes = os.path.getsize(full) == os.path.getsize(zero)
    t_full, t_zero, scale, peaks = [], [], [], []
    for _ in range(runs):
        t, peak = run_once(exe, full, outdir)
        t_full.append(t)
        peaks.append(peak)
        t_zero.append(run_once(exe, zero, outdir)[0])
        if same_bytes:
            scale.append(Run(1.0, 1.0))
        else:
            e_full = run_once(echo, full, outdir)[0]
            e_zero = run_once(echo, zero, outdir)[0]
            scale.append(Run(e_full.wall / e_zero.wall, e_full.cpu / e_zero.cpu))
    return t_full, t_zero, scale, max(peaks)


def run_yardstick(bench, infile, reference=False):
    args = [bench, "--input=" + infile, "--benchmark_format=json",
            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"]
    if reference:
        args.append("--reference")
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
            return Run(b["real_time"] * scale, b["cpu_time"] * scale)
    raise SystemExit("no median in benchmark output")


def walk_work(tool, infile):
    """The counts walk_work prints for one input, as a dict."""
    out = subprocess.run([tool, infile], check=True, capture_output=True,
                         text=True).stdout
    return {k: float(v) for k, v in (f.split("=") for f in out.split())}


def exponent(a, b, key):
    """How b[key] grows against a[key] as a power of the vertex count."""
    if a is None or a[key] <= 0 or b[key] <= 0 or a["n"] == b["n"]:
        return ""
    return f"{math.log(b[key] / a[key]) / math.log(b['n'] / a['n']):.2f}"


SLOT_COST = 16  # Bridges::kSlotCost


def work_columns(work, before):
    """Units an edge in (w + 1), way-round searches and their units each,
    the forest's questions and its steps (splays and rotations) an edge,
    the looks inside cores and the cores given up,
    the growth exponents of all the units (a forest step counted as a
    slot, a jump in memory) and of the edges, and the units an edge over
    L^2 (L = floor(log2 n) + 1) with its exponent: near 0 or below where
    the work grows as E log^2 n or slower."""
    forest = SLOT_COST * (work["forest_splays"] + work["forest_rotations"])
    units = (work["bridge_units"] + work["cycle_units"] + work["short_words"]
             + work["core_units"] + forest)
    work["units"] = units
    levels = int(work["n"]).bit_length()
    work["over_bound"] = units / max(1.0, work["edges"]) / levels ** 2
    per_edge = units / max(1.0, work["edges"]) / (work["words"] + 1)
    cycles = work["searches"] - work["bridges"]
    each = work["cycle_units"] / cycles if cycles else 0.0
    steps = (work["forest_splays"] + work["forest_rotations"]) / max(1.0, work["edges"])
    return (f"{per_edge:.1f} | {cycles:.0f} | {each:.3g} | "
            f"{work['forest_answers']:.0f} | {steps:.1f} | "
            f"{work['core_looks']:.0f} | {work['cores_dissolved']:.0f} | "
            f"{exponent(before, work, 'units')} | "
            f"{exponent(before, work, 'edges')} | "
            f"{work['over_bound']:.2f} | {exponent(before, work, 'over_bound')}")


WORK_HEADER = ("units an edge (w+1) | way-round searches | units each | "
               "forest answers | forest steps an edge | core looks | "
               "cores given up | units exp | edges exp | "
               "units an edge / L^2 | its exp")


def cases():
    """(name, label, make, size) of every family to time."""
    for name, (make, size) in families.FAMILIES.items():
        yield name, name, make, size
        yield f"{name}-5000", name, make, families.AT_BOUND[name]
    for name, make in families.HARD.items():
        for size in families.HARD_SIZES:
            yield f"{name}-{size}", name, make, size


def write_inputs(outdir, only):
    """Writes every input file. Runs in a child process, so that this one
    stays small: a child forked from it starts with its memory, and that
    would show in the measured peak RSS."""
    def write(path, n, entries):
        if not os.path.exists(path):
            with open(path + ".part", "wb") as f:
                f.write(families.dialogue_input(n, entries))
            os.replace(path + ".part", path)
    for key, _, make, size in cases():
        if only and key not in only:
            continue
        meta = os.path.join(outdir, f"{key}.meta")
        if os.path.exists(meta):
            with open(meta) as f:
                n = int(f.read().split()[0])
            write(os.path.join(outdir, f"zeros-{n}.in"), n, {})
            continue
        n, entries = make(size)
        write(os.path.join(outdir, f"{key}.in"), n, entries)
        write(os.path.join(outdir, f"zeros-{n}.in"), n, {})
        with open(meta, "w") as f:
            f.write(f"{n} {sum(1 for v in entries.values() if v == 1)}\n")
    for n in GROWTH:
        write(os.path.join(outdir, f"complete-{n}.in"), *families.complete(n))


GROWTH = (50, 100, 150, 200)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--inputs", help="where the inputs go (BUILD_DIR/bench-inputs)")
    ap.add_argument("--only", default="", help="comma-separated family names")
    ap.add_argument("--work", action="store_true", help="the counts alone")
    ap.add_argument("--write-inputs", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.inputs is None:
        args.inputs = os.path.join(args.build, "bench-inputs")
    only = {x for x in args.only.split(",") if x}
    if args.write_inputs:
        write_inputs(args.inputs, only)
        return
    exe = os.path.join(args.build, "dialogue", "eulerkreis")
    bench = os.path.join(args.build, "bench", "yardstick_bench")
    os.makedirs(args.inputs, exist_ok=True)
    subprocess.run([sys.executable, __file__, args.build, "--inputs", args.inputs,
                    "--only", args.only, "--write-inputs"], check=True)

    tool = os.path.join(args.build, "bench", "walk_work")
    last = {}  # the counts at the family's size before

    def counts(key, name):
        work = walk_work(tool, os.path.join(args.inputs, f"{key}.in"))
        row = work_columns(work, last.get(name))
        last[name] = work
        return row

    if args.work:
        print(f"| family | n | edges | {WORK_HEADER} |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for key, name, _, _ in cases():
            if only and key not in only:
                continue
            with open(os.path.join(args.inputs, f"{key}.meta")) as f:
                n, edges = map(int, f.read().split())
            print(f"| {name} | {n} | {edges} | {counts(key, name)} |", flush=True)
        return

    echo = os.path.join(args.build, "bench", "plain_echo")
    print("| family | n | edges | program s | I/O alone s | I/O scale | "
          f"Hierholzer s | ratio | CPU ratio | peak MB | {WORK_HEADER} |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
          "---:|---:|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory(dir=args.build) as outdir:
        for key, name, _, _ in cases():
            if only and key not in only:
                continue
            with open(os.path.join(args.inputs, f"{key}.meta")) as f:
                n, edges = map(int, f.read().split())
            full = os.path.join(args.inputs, f"{key}.in")
            zero = os.path.join(args.inputs, f"zeros-{n}.in")
            runs_full, runs_zero, scales, peak = run_pair(
                exe, echo, full, zero, args.runs, outdir)
            hier = run_yardstick(bench, full)
            # The median of the ratios of the runs of one round, by wall
            # time and by processor time (which other work on the machine
            # disturbs less).
            ratio = statistics.median(
                f.wall / (z.wall * c.wall + hier.wall)
                for f, z, c in zip(runs_full, runs_zero, scales))
            cpu_ratio = statistics.median(
                f.cpu / (z.cpu * c.cpu + hier.cpu)
                for f, z, c in zip(runs_full, runs_zero, scales))
            t_full = statistics.median(r.wall for r in runs_full)
            t_zero = statistics.median(r.wall for r in runs_zero)
            scale = statistics.median(c.wall for c in scales)
            print(f"| {name} | {n} | {edges} | {t_full:.3f} | {t_zero:.3f} | "
                  f"{scale:.2f} | {hier.wall:.3f} | {ratio:.2f} | {cpu_ratio:.2f} | "
                  f"{peak:.0f} | {counts(key, name)} |", flush=True)

        if only:
            return
        print()
        print("| complete graph | edges | program s (whole run) | plain reference walk s |")
        print("|---|---:|---:|---:|")
        for n in GROWTH:
            path = os.path.join(args.inputs, f"complete-{n}.in")
            t_prog = statistics.median(
                run_once(exe, path, outdir)[0].wall for _ in range(args.runs))
            t_ref = run_yardstick(bench, path, reference=True).wall
            print(f"| {n} | {n * (n - 1) // 2} | {t_prog:.4f} | {t_ref:.4f} |", flush=True)


if __name__ == "__main__":
    main()
