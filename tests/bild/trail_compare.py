#!/usr/bin/env python3
"""The page's trail lines against the dialogue's, on the same input.

Usage: trail_compare.py DIALOGUE BILD PAGE_TEXTS CASES_DIR [--random N]

For every end-to-end case (CASES_DIR/*.in) whose dialogue output holds a
trail, runs both programs on the same file and compares, graph by graph,
the dialogue's lines after "Eulerkreis:" or "Eulerweg:" with the lines the
page lists. Where the dialogue fails before a graph is complete, the picture
program must refuse the input too (status 1, one line); where the dialogue
fails only at the closing question, the page must still hold every graph.
With --random, also N random graphs of up to 12 vertices with entries
other than 0 and 1 here and there.
"""
import html.parser
import pathlib
import random
import re
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from texts import Texts  # noqa: E402

TEXTS = None  # the programs' texts, from the page_texts tool


def dialogue_trails(stdout):
    """Per graph: its trail lines, or None where no trail is written."""
    lines = stdout.split("\n")
    trail_line = re.compile(r"\d+" + re.escape(TEXTS["TrailArrow"]) + r"\d+")
    headings = (TEXTS.line("CircuitHeading"), TEXTS.line("PathHeading"))
    graphs = []
    for k, line in enumerate(lines):
        # The prompts before it carry no line break of their own.
        if line.endswith(TEXTS.line("MatrixHeading")):
            graphs.append(None)
        elif line in headings and graphs:
            trail = []
            for follow in lines[k + 2:]:
                if not trail_line.fullmatch(follow):
                    break
                trail.append(follow)
            graphs[-1] = trail
    return graphs


class PageTrails(html.parser.HTMLParser):
    """Per section.graph: the texts of its li.zeile, or None without a list."""

    def __init__(self):
        super().__init__()
        self.graphs = []
        self.in_line = False

    def handle_starttag(self, tag, attrs):
        classes = (dict(attrs).get("class") or "").split()
        if tag == "section" and "graph" in classes:
            self.graphs.append(None)
        elif tag == "ol" and "zeilen" in classes:
            self.graphs[-1] = []
        elif tag == "li" and "zeile" in classes:
            self.in_line = True
            self.graphs[-1].append("")

    def handle_endtag(self, tag):
        if tag == "li":
            self.in_line = False

    def handle_data(self, data):
        if self.in_line:
            self.graphs[-1][-1] += data


def run(program, path):
    with open(path, "rb") as stdin:
        return subprocess.run([program], stdin=stdin, capture_output=True,
                              timeout=60)


def compare(dialogue, bild, path):
    """Returns a list of complaints; empty when the two agree."""
    said = run(dialogue, path)
    drawn = subprocess.run([bild, str(path)], capture_output=True, timeout=60)
    out = said.stdout.decode("ascii")
    trails = dialogue_trails(out)
    err = drawn.stderr.decode("utf-8", "replace")
    if said.returncode != 0 and not out.endswith(TEXTS["ClosingQuestion"]):
        # The dialogue failed within a graph: the input is refused.
        if drawn.returncode != 1 or not re.fullmatch(
                r"eulerkreis-bild: [ -~]*\n", err) or drawn.stdout:
            return [f"dialogue failed ({said.returncode}), picture program: "
                    f"status {drawn.returncode}, stderr {err!r}"]
        return []
    if drawn.returncode == 1 and re.search(TEXTS.pattern("TooManyVertices"), err):
        return []
    if drawn.returncode != 0 or err:
        return [f"picture program: status {drawn.returncode}, stderr {err!r}"]
    parser = PageTrails()
    parser.feed(drawn.stdout.decode("utf-8"))
    if parser.graphs != trails:
        return [f"trails differ:\n  dialogue: {trails}\n  page:     "
                f"{parser.graphs}"]
    return []


def random_input(rng):
    text = []
    graphs = rng.randint(1, 3)
    for g in range(graphs):
        n = rng.randint(0, 12)
        text.append(str(n))
        density = rng.random()
        for i in range(n):
            for j in range(i + 1, n):
                value = 1 if rng.random() < density else 0
                if rng.random() < 0.04:
                    value = rng.choice([2, 3, -1])
                text.append(str(value))
        text.append("y" if g + 1 < graphs else "n")
    return "\n".join(text) + "\n"


def main():
    global TEXTS
    dialogue, bild = sys.argv[1], sys.argv[2]
    TEXTS = Texts(sys.argv[3])
    cases = pathlib.Path(sys.argv[4])
    count = int(sys.argv[6]) if len(sys.argv) > 6 and sys.argv[5] == "--random" else 0
    failures = []
    compared = 0
    for path in sorted(cases.glob("*.in")):
        said = run(dialogue, path)
        if not any(t is not None for t in dialogue_trails(said.stdout.decode("ascii"))):
            continue
        compared += 1
        failures += [f"{path.name}: {c}" for c in compare(dialogue, bild, path)]
    work = pathlib.Path("bild_trail_compare_work")
    work.mkdir(exist_ok=True)
    rng = random.Random(20261215)
    for k in range(count):
        path = work / f"random_{k}.in"
        path.write_text(random_input(rng))
        failures += [f"{path}: {c}" for c in compare(dialogue, bild, path)]
    print(f"{compared} end-to-end cases with a trail, {count} random inputs")
    # The cases must not silently vanish: the suite has about twenty.
    if compared < 15:
        failures.append(f"only {compared} end-to-end cases with a trail found in {cases}")
    for f in failures[:20]:
        print(f)
    if len(failures) > 20:
        print(f"... and {len(failures) - 20} more")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
