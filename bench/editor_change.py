#!/usr/bin/env python3
"""How fast the page's editor answers a change on the largest graph it
takes: the complete graph on 60 vertices (1,770 edges; --vertices for
another size), opened from the page's address, in headless Chromium at 1366x768.

With --walked, the same graph without the edges 2-3, 4-5, ... (1,740
edges at 60 vertices): every degree but those of 0 and 1 is even, so each
change turns an Euler path into an Euler circuit or back, and the whole
walk is drawn anew. K60 itself has no walk at all.

Each change is one edge toggled by keys ("0 1" and Enter on the drawing
area), sent as real key events. Timed in the page: from the Enter key's
event until the frame that draws the editor's answer (its walk, text and
drawing) is done, and the same in frames of 60 Hz. Changes
alternate between removing and adding the edge, so the graph alternates
between 1,769 and 1,770 edges.

usage: editor_change.py BILD [--changes 21] [--vertices 60] [--walked]
"""
import argparse
import math
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "support"))
from browser import By, start_browser  # noqa: E402


def complete_address(n, walked=False):
    points = ";".join(f"{round(400 + 240 * math.cos(2 * math.pi * k / n))},"
                      f"{round(260 + 240 * math.sin(2 * math.pi * k / n))}" for k in range(n))
    edges = ",".join(f"{u}-{v}" for u in range(n) for v in range(u + 1, n)
                     if not (walked and u >= 2 and u % 2 == 0 and v == u + 1))
    return f"#knoten={points}&kanten={edges}&ende"


# Records the time of every Enter on the drawing area and of the moment the
# editor's answer to it is painted, for main() to read back. The editor
# answers from a frame's callbacks, and that frame lays the answer out and
# paints it; a callback asked for then runs in the next frame, after that.
WATCH = """
window.__zeiten = { enter: [], fertig: [], waiting: 0 };
document.addEventListener("keydown", (ev) => {
  if (ev.key === "Enter") window.__zeiten.enter.push(performance.now());
}, true);
/* The first change to the editor's result after each Enter: the new
   section, or the one there made anew in place. */
new MutationObserver(() => {
  const z = window.__zeiten;
  if (z.fertig.length + z.waiting >= z.enter.length) return;
  z.waiting += 1;
  requestAnimationFrame(() => {
    z.waiting -= 1;
    z.fertig.push(performance.now());
  });
}).observe(document.querySelector("div.editor-ergebnis"),
           { childList: true, subtree: true, characterData: true });
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bild")
    parser.add_argument("--changes", type=int, default=21)
    parser.add_argument("--vertices", type=int, default=60)
    parser.add_argument("--walked", action="store_true")
    args = parser.parse_args()
    work = pathlib.Path(tempfile.mkdtemp())
    page = work / "leer.html"
    page.write_bytes(subprocess.run([args.bild, "--leer"], check=True,
                                    capture_output=True).stdout)
    driver = start_browser(work / "profil", 1366, 768)
    try:
        driver.get(page.as_uri() + complete_address(args.vertices, args.walked))
        driver.execute_async_script(
            "const done = arguments[0];"
            "(function wait() { if (document.getElementById('eigener-graph')) done();"
            " else setTimeout(wait, 5); })();")
        driver.execute_script(WATCH)
        area = driver.find_element(By.CSS_SELECTOR, "svg.editor-flaeche")
        for k in range(args.changes):
            area.send_keys("0 1\n")
            driver.execute_async_script(
                "const want = arguments[0], done = arguments[1];"
                "(function wait() { if (window.__zeiten.fertig.length >= want) done();"
                " else setTimeout(wait, 5); })();", k + 1)
        times = driver.execute_script("return window.__zeiten")
        edges = len(driver.find_elements(By.CSS_SELECTOR, "#eigener-graph g.kante"))
    finally:
        driver.quit()
    spans = [done - enter for enter, done in zip(times["enter"], times["fertig"])]
    frames = [s / (1000 / 60) for s in spans]
    print(f"{args.vertices} vertices, {edges} edges drawn at the end; {len(spans)} changes")
    print(f"key to the new section drawn: median {statistics.median(spans):.1f} ms "
          f"({min(spans):.1f} to {max(spans):.1f}), {statistics.median(frames):.1f} frames")


if __name__ == "__main__":
    main()
