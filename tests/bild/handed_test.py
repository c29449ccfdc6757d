#!/usr/bin/env python3
"""A graph handed to the page by a script call, in headless Chromium.

Usage: handed_test.py BILD CASES_DIR WORK_DIR

For every end-to-end case the picture program draws and a few random
graphs of up to 60 vertices, for every graph of it, hands the case's input to the page's engine (eulerkreisSeite.zeige)
and steps through the section it shows, stop by stop, with the section's
own buttons: every stop must show what the program's own section of that
graph shows (the line above, the explanation, the current trail line, the
walked, refused and current edges and vertices, the two parts). Bad input
must come back as the line the program reports.
"""
import pathlib
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from browser import check, check_quiet, report, start_browser  # noqa: E402

# Every stop of a section, stepped with its own buttons from the first.
STOPS = """
const sec = arguments[0];
const state = () => ({
  stand: (sec.querySelector("p.stand") || {}).textContent || "",
  explained: (sec.querySelector(".erklaerung") || {}).textContent || "",
  line: Array.from(sec.querySelectorAll("li.zeile.aktuell"), (li) => li.textContent),
  walked: Array.from(sec.querySelectorAll("g.kante.gegangen"),
                     (e) => e.dataset.nr + ":" + e.dataset.u + "-" + e.dataset.v).sort(),
  refused: Array.from(sec.querySelectorAll("g.kante.abgelehnt"),
                      (e) => e.dataset.u + "-" + e.dataset.v),
  current: Array.from(sec.querySelectorAll("g.knoten.aktuell"), (v) => v.dataset.knoten),
  a: Array.from(sec.querySelectorAll("g.knoten.teil-a"), (v) => v.dataset.knoten),
  b: Array.from(sec.querySelectorAll("g.knoten.teil-b"), (v) => v.dataset.knoten),
  dialogue: (sec.querySelector("pre.dialog") || {}).textContent || "",
  notes: (sec.querySelector(".hinweise") || {}).textContent || "",
});
const first = sec.querySelector("button[data-gehe='anfang']");
if (first && !first.disabled) first.click();
const next = sec.querySelector("button[data-gehe='weiter']");
const seen = [state()];
while (next && !next.disabled && seen.length < 10000) {
  next.click();
  seen.push(state());
}
return seen;
"""

HAND = """
const done = arguments[arguments.length - 1];
eulerkreisSeite.zeige(arguments[0], { graph: arguments[1] }).then(
  (a) => done({ id: a.section ? a.section.id : null, fehler: a.fehler, graphs: a.graphs }),
  (e) => done({ id: null, fehler: "exception: " + e, graphs: -1 }));
"""


def even_graph(rng, n, cycles, path):
    """The dialogue's input for a graph whose edges are the sum (mod 2) of
    random cycles, so every degree is even, and with `path` a random path
    added: bridges and refusals on the way."""
    edges = set()

    def toggle(walk):
        for u, v in zip(walk, walk[1:]):
            edges.symmetric_difference_update({(min(u, v), max(u, v))})

    for _ in range(cycles):
        ring = rng.sample(range(n), rng.randint(3, min(n, 8)))
        toggle(ring + ring[:1])
    if path:
        toggle(rng.sample(range(n), rng.randint(2, min(n, 6))))
    return f"{n}\n" + "".join(f"{1 if (i, j) in edges else 0}\n"
                                for i in range(n) for j in range(i + 1, n)) + "n\n"


def handed(driver, text, graph):
    return driver.execute_async_script(HAND, text, graph)


def main():
    bild, cases, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    work.mkdir(parents=True, exist_ok=True)
    driver = start_browser(pathlib.Path(tempfile.mkdtemp(dir=work)), 1366, 768)
    driver.set_script_timeout(60)
    pages = graphs = stops = 0
    try:
        rng = random.Random(23)
        for k, (n, cycles) in enumerate([(8, 3), (12, 4), (20, 6), (20, 10), (40, 12), (60, 30)]):
            (work / f"random_{k}.in").write_text(even_graph(rng, n, cycles, k % 2 == 1))
        for case in sorted(cases.glob("*.in")) + sorted(work.glob("random_*.in")):
            run = subprocess.run([bild, str(case)], capture_output=True, timeout=60)
            if run.returncode != 0:
                continue
            page = work / (case.stem + ".html")
            page.write_bytes(run.stdout)
            driver.get(page.as_uri())
            pages += 1
            text = case.read_bytes().decode("utf-8", "replace")
            own = driver.find_elements("css selector", "section.graph")
            for k, sec in enumerate(own, start=1):
                want = driver.execute_script(STOPS, sec)
                answer = handed(driver, text, k)
                where = f"{case.name}, graph {k}"
                check(answer["fehler"] == "" and answer["id"], f"{where}: {answer}")
                if not answer["id"]:
                    continue
                check(answer["graphs"] == len(own), f"{where}: {answer['graphs']} graphs")
                got = driver.execute_script(
                    STOPS, driver.find_element("id", answer["id"]))
                check(len(got) == len(want), f"{where}: {len(got)} stops, not {len(want)}")
                for i, (g, w) in enumerate(zip(got, want)):
                    for key in w:
                        check(g[key] == w[key], f"{where}, stop {i}, {key}: {g[key]!r} != {w[key]!r}")
                graphs += 1
                stops += len(want)
            check_quiet(driver, case.name)
        # Bad input: the words the program reports, and no section.
        for bad in ["x\n", "3\n1\n", "61\n"]:
            source = work / "bad.txt"
            source.write_text(bad)
            run = subprocess.run([bild, str(source)], capture_output=True, timeout=60)
            answer = handed(driver, bad, 1)
            check(answer["id"] is None and answer["fehler"]
                  and answer["fehler"] in run.stderr.decode(),
                  f"bad input {bad!r}: {answer} against {run.stderr!r}")
    finally:
        driver.quit()
    check(pages > 40 and graphs > 50 and stops > 300, f"only {pages} pages, {graphs} graphs, {stops} stops")
    return report(f" ({pages} pages, {graphs} graphs, {stops} stops)")


if __name__ == "__main__":
    sys.exit(main())
