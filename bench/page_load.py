#!/usr/bin/env python3
"""How long a page of eulerkreis-bild takes to load and show its first
stop, in headless Chromium: two builds side by side, runs alternating.

The step script shows the first stop while the page loads; what the view
does once the drawing has its size (the vertex numbers' size, the trail
list's scroll) runs in the first frame after. So the figure is when that
frame has been drawn: the end of the load event, then two animation
frames. The median of the runs, with the pages' sizes and the load
event's end alone. The graph: 60 vertices, every degree
even (random cycles), as a class would project it.

usage: page_load.py BILD_A BILD_B [--runs 5]
"""
import argparse
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "support"))
from browser import start_browser  # noqa: E402


def sixty(rng):
    n, edges = 60, set()
    for _ in range(40):
        ring = rng.sample(range(n), rng.randint(3, 8))
        for u, v in zip(ring, ring[1:] + ring[:1]):
            edges.symmetric_difference_update({(min(u, v), max(u, v))})
    return f"{n}\n" + "".join(f"{1 if (i, j) in edges else 0}\n"
                              for i in range(n) for j in range(i + 1, n)) + "n\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bild", nargs=2)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    work = pathlib.Path(tempfile.mkdtemp())
    source = work / "sechzig.txt"
    source.write_text(sixty(random.Random(60)))
    pages = []
    for k, bild in enumerate(args.bild):
        page = work / f"seite_{k}.html"
        page.write_bytes(subprocess.run([bild, str(source)], check=True,
                                        capture_output=True).stdout)
        pages.append(page)
    driver = start_browser(work / "profil", 1366, 768)
    times = [[], []]
    loads = [[], []]
    try:
        for _ in range(args.runs):
            for k, page in enumerate(pages):
                driver.get(page.as_uri())
                load, drawn = driver.execute_async_script(
                    "const done = arguments[0];"
                    "const n = performance.getEntriesByType('navigation')[0];"
                    "requestAnimationFrame(() => requestAnimationFrame((t) =>"
                    "  done([n.loadEventEnd - n.startTime, t - n.startTime])));")
                loads[k].append(load)
                times[k].append(drawn)
    finally:
        driver.quit()
    for k, page in enumerate(pages):
        print(f"{args.bild[k]}: {page.stat().st_size} bytes, first stop drawn after "
              f"{statistics.median(times[k]):.1f} ms (median of {args.runs}; "
              f"{min(times[k]):.1f} to {max(times[k]):.1f}); load event's end "
              f"{statistics.median(loads[k]):.1f} ms")
    print(f"ratio B/A: {statistics.median(times[1]) / statistics.median(times[0]):.2f}")


if __name__ == "__main__":
    main()
