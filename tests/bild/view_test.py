#!/usr/bin/env python3
"""The drawing legible and on one screen, in headless Chromium.

Usage: view_test.py BILD WORK_DIR [--screenshot PNG]

On graphs of 5 to 60 vertices, sparse to complete, checks in the browser:
that no drawn edge or entry line comes within a vertex's radius of a vertex
it does not end at (paths sampled with getPointAtLength); that the boxes of
the visible labels (names, degrees, marks, step numbers, entry values) are
pairwise disjoint and inside the drawing's viewBox; that walked edges come
after unwalked ones in paint order and the current edge last, at every
step. In windows of 1366x768 and 1920x1080, and with the page itself at
those sizes (as in full screen): that the current vertex, the step buttons
and the step's sentence are inside the window with the page not scrolled,
at several steps from the start to the end of 60-vertex walks, and that the
current trail line is inside its list's box. Zoom and pan by button, key
and wheel change the viewBox as they should, and the current vertex stays
in view as the walk goes on. Saves screenshots at 1366x768 of 60-vertex
graphs mid-walk: the sparse one to WORK_DIR/bild-60-knoten.png (or PNG),
the near-complete one to WORK_DIR/fast-voll60.png.
"""
import pathlib
import random
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from browser import (By, check, check_quiet,  # noqa: E402
                     make_page, report, screenshot_option, start_browser)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402


def matrix_text(n, edges, entries=None):
    """The dialogue's input for one graph: the upper triangle row by row."""
    values = dict(entries or {})
    for u, v in edges:
        values[(min(u, v), max(u, v))] = 1
    lines = [str(n)]
    for u in range(n):
        for v in range(u + 1, n):
            lines.append(str(values.get((u, v), 0)))
    return "\n".join(lines) + "\nn\n"


def even_degrees(n, edges):
    """Pairs the vertices of odd degree and toggles the edge of each pair, so
    that the walk is a closed one through every edge."""
    edges = set((min(u, v), max(u, v)) for u, v in edges)
    degree = [0] * n
    for u, v in edges:
        degree[u] += 1
        degree[v] += 1
    odd = [u for u in range(n) if degree[u] % 2 == 1]
    for u, v in zip(odd[::2], odd[1::2]):
        edges ^= {(u, v)}
    return sorted(edges)


def random_graph(n, count, seed):
    """A cycle through every vertex in a random order plus random edges up to
    about `count`, with even degrees."""
    rng = random.Random(seed)
    order = list(range(n))
    rng.shuffle(order)
    edges = {(min(a, b), max(a, b)) for a, b in zip(order, order[1:] + order[:1])}
    pairs = [(u, v) for u in range(n) for v in range(u + 1, n) if (u, v) not in edges]
    rng.shuffle(pairs)
    edges |= set(pairs[:max(0, count - len(edges))])
    return even_degrees(n, edges)


def complete(n):
    return [(u, v) for u in range(n) for v in range(u + 1, n)]


def near_complete(n):
    """The complete graph without a perfect matching: every degree n - 2."""
    return [(u, v) for u, v in complete(n) if not (u % 2 == 0 and v == u + 1)]


def windmill(triangles):
    """Triangles sharing vertex 0: a vertex of high degree, all degrees even."""
    edges = []
    for t in range(triangles):
        a, b = 2 * t + 1, 2 * t + 2
        edges += [(0, a), (0, b), (a, b)]
    return 2 * triangles + 1, edges


CYCLE_ENTRIES = {(0, 2): 3, (1, 3): 2}
WINDMILL_N, WINDMILL_EDGES = windmill(29)
BIG = 9223372036854775807
GRAPHS = {
    "kreis5": matrix_text(5, [(0, 1), (1, 2), (2, 3), (3, 4), (0, 4)]),
    "viereck-eintraege": matrix_text(4, [(0, 1), (1, 2), (2, 3), (0, 3)], CYCLE_ENTRIES),
    "grosse-grade": matrix_text(4, [(0, 1), (1, 2), (2, 3), (0, 3)],
                                {(0, 2): BIG, (1, 3): -BIG}),
    "windmuehle": matrix_text(WINDMILL_N, WINDMILL_EDGES),
    "mittel20": matrix_text(20, random_graph(20, 70, 20)),
    "duenn60": matrix_text(60, random_graph(60, 120, 60)),
    "dicht60": matrix_text(60, random_graph(60, 860, 61)),
    "fast-voll60": matrix_text(60, near_complete(60)),
    "voll60": matrix_text(60, complete(60)),
}

# In the browser: what the checks measure on the drawing of a section.
MEASURE = r"""
const sec = arguments[0];
const svg = sec.querySelector("svg.zeichnung");
const out = {through: [], overlaps: [], outside: [], labels: 0};
const vertices = [...svg.querySelectorAll("g.knoten")].map(g => {
  const c = g.querySelector("circle.rand");
  return {n: Number(g.dataset.knoten), x: Number(c.getAttribute("cx")),
          y: Number(c.getAttribute("cy")), r: Number(c.getAttribute("r"))};
});
if (arguments[1]) {
  for (const g of svg.querySelectorAll("g.kante, g.eintrag")) {
    const u = Number(g.dataset.u), v = Number(g.dataset.v);
    const line = g.querySelector("line, path");
    const length = line.getTotalLength();
    const pieces = Math.max(16, Math.ceil(length / 2));
    const points = [];
    for (let k = 0; k <= pieces; k++) points.push(line.getPointAtLength(length * k / pieces));
    for (const w of vertices) {
      if (w.n === u || w.n === v) continue;
      let best = Infinity;
      for (const p of points) best = Math.min(best, Math.hypot(p.x - w.x, p.y - w.y));
      if (best < w.r) out.through.push(`${u}-${v} at ${best.toFixed(1)} from ${w.n}`);
    }
  }
}
const vb = svg.viewBox.baseVal;
const labels = [...svg.querySelectorAll("text.name, text.grad, text.marke, text.wert, g.nr")]
  .filter(e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden")
  .map(e => {
    const b = e.getBBox();
    const g = e.closest("g.kante, g.knoten, g.eintrag");
    const what = `${e.getAttribute("class")} ${g.dataset.knoten ?? g.dataset.u + "-" + g.dataset.v}`;
    return {what, x0: b.x, y0: b.y, x1: b.x + b.width, y1: b.y + b.height};
  });
out.labels = labels.length;
for (const b of labels)
  if (b.x0 < vb.x || b.y0 < vb.y || b.x1 > vb.x + vb.width || b.y1 > vb.y + vb.height)
    out.outside.push(b.what);
labels.sort((a, b) => a.x0 - b.x0);
for (let i = 0; i < labels.length; i++)
  for (let j = i + 1; j < labels.length && labels[j].x0 < labels[i].x1; j++) {
    const a = labels[i], b = labels[j];
    if (a.y0 < b.y1 && b.y0 < a.y1) out.overlaps.push(`${a.what} / ${b.what}`);
  }
return out;
"""

# In the browser: steps through the whole walk with the Weiter button and
# checks the paint order of the edges at every step.
PAINT_ORDER = r"""
const sec = arguments[0];
const total = Number(sec.dataset.schritte);
const next = sec.querySelector("button[data-gehe='weiter']");
sec.querySelector("button[data-gehe='anfang']").click();
const wrong = [];
// Every stop: each step, and each refusal between two steps.
for (let stop = 0; stop === 0 || !next.disabled; stop++) {
  if (stop > 0) next.click();
  const k = Number(sec.dataset.schritt);
  const edges = [...sec.querySelectorAll("g.kante")].map(e => Number(e.dataset.nr));
  let lastOpen = -1, firstWalked = edges.length, lastNr = 0, ordered = true;
  edges.forEach((nr, i) => {
    if (nr > 0 && nr <= k) {
      firstWalked = Math.min(firstWalked, i);
      if (nr < lastNr) ordered = false;
      lastNr = nr;
    } else lastOpen = i;
  });
  const current = k === 0 || edges[edges.length - 1] === k;
  if (lastOpen > firstWalked || !ordered || !current)
    wrong.push(k);
  if (next.disabled && k !== total) wrong.push(`ends at ${k}`);
}
return {steps: total, wrong: wrong.slice(0, 10)};
"""

# In the browser: whether the step's essentials are inside the window, once
# the page has drawn the step (the trail list follows in the next frame).
ON_SCREEN = r"""
const sec = arguments[0];
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => requestAnimationFrame(() => done(onScreen())));
function onScreen() {
const inside = (e) => {
  if (!e) return false;
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.left >= 0 && r.top >= 0 &&
    r.right <= window.innerWidth && r.bottom <= window.innerHeight;
};
const out = [];
const ring = sec.querySelector("g.knoten.aktuell circle.rand");
if (!inside(ring)) out.push("current vertex");
if (!inside(sec.querySelector("p.stand"))) out.push("p.stand");
if (!inside(sec.querySelector(".erklaerung"))) out.push(".erklaerung");
sec.querySelectorAll(".steuerung button, .ansicht button").forEach(b => {
  if (!inside(b)) out.push("button " + (b.dataset.gehe || b.dataset.ansicht));
});
const li = sec.querySelector("li.zeile.aktuell");
if (li) {
  const r = li.getBoundingClientRect(), box = li.parentElement.getBoundingClientRect();
  if (r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5 || !inside(li))
    out.push("current trail line");
}
const doc = document.scrollingElement;
if (doc.scrollTop !== 0 || doc.scrollLeft !== 0) out.push(`page scrolled ${doc.scrollLeft},${doc.scrollTop}`);
if (doc.scrollHeight > window.innerHeight + 1)
  out.push(`page ${doc.scrollHeight} px high in ${window.innerHeight}`);
return out;
}
"""


def section(driver):
    return driver.find_element(By.CSS_SELECTOR, "section.graph")


def go_to(driver, sec, k):
    """Steps to step k with the buttons: forward from where the page is, or
    from the start."""
    driver.execute_script(
        "const sec = arguments[0], k = arguments[1];"
        "if (Number(sec.dataset.schritt) > k)"
        "  sec.querySelector(\"button[data-gehe='anfang']\").click();"
        "const next = sec.querySelector(\"button[data-gehe='weiter']\");"
        "while (Number(sec.dataset.schritt) < k) next.click();", sec, k)


def view_box(driver, sec):
    return driver.execute_script(
        "const b = arguments[0].querySelector('svg.zeichnung').viewBox.baseVal;"
        "return [b.x, b.y, b.width, b.height];", sec)


def steps_of(sec):
    return int(sec.get_attribute("data-schritte"))


def geometry(driver, name, url):
    """Edges clear of vertices; labels apart and inside; paint order."""
    driver.get(url)
    sec = section(driver)
    total = steps_of(sec) if sec.get_attribute("data-laeuft") == "1" else 0
    chosen = sorted({0, 1, total // 4, total // 2, total - 1, total} & set(range(total + 1)))
    # Label checks at a dozen steps spread over the walk.
    chosen = sorted(set(chosen) | set(range(0, total + 1, max(1, total // 12))))
    for k in chosen:
        if total > 0:
            go_to(driver, sec, k)
        m = driver.execute_script(MEASURE, sec, k == chosen[0])
        if k == chosen[0]:
            check(m["through"] == [], f"{name}: {len(m['through'])} edges through "
                                      f"vertices, e.g. {m['through'][:5]}")
        check(m["overlaps"] == [], f"{name} step {k}: {len(m['overlaps'])} overlapping "
                                   f"labels, e.g. {m['overlaps'][:5]}")
        check(m["outside"] == [], f"{name} step {k}: labels outside the drawing "
                                  f"{m['outside'][:5]}")
        if k == total:
            # A walk's end shows at least the current step's number.
            check(total == 0 or m["labels"] > 0, f"{name}: no labels")
    if total > 0:
        shown = int(driver.execute_script(
            "return [...arguments[0].querySelectorAll('g.kante .nr')]"
            ".filter(e => e.getClientRects().length > 0).length;", sec))
        current = driver.execute_script(
            "return arguments[0].querySelector(`g.kante[data-nr='${arguments[1]}'] .nr`)"
            ".getClientRects().length;", sec, total)
        check(current > 0, f"{name}: the last step's number is not shown")
        check(shown >= min(total, 5), f"{name}: only {shown} step numbers shown")
        order = driver.execute_script(PAINT_ORDER, sec)
        check(order["wrong"] == [], f"{name}: paint order wrong at steps {order['wrong']}")
        check(order["steps"] == total, f"{name}: {order['steps']} steps")
    check_quiet(driver, name)


def one_screen(driver, name, url, size):
    driver.get(url)
    sec = section(driver)
    total = steps_of(sec)
    for k in sorted({0, 1, 30, total // 2, total - 1, total} & set(range(total + 1))):
        go_to(driver, sec, k)
        missing = driver.execute_async_script(ON_SCREEN, sec)
        check(missing == [], f"{name} at {size}, step {k} of {total}: not in the "
                             f"window: {missing}")
    # The keys too: they must not scroll the page.
    body = driver.find_element(By.TAG_NAME, "body")
    go_to(driver, sec, total // 2)
    for _ in range(5):
        body.send_keys("\ue014")  # right arrow
    missing = driver.execute_async_script(ON_SCREEN, sec)
    check(missing == [], f"{name} at {size}, after the arrow key: {missing}")


def inner_size(driver, width, height):
    """Makes the page's viewport itself width x height, as in full screen."""
    dx, dy = driver.execute_script(
        "return [outerWidth - innerWidth, outerHeight - innerHeight];")
    driver.set_window_size(width + dx, height + dy)
    got = driver.execute_script("return [innerWidth, innerHeight];")
    check(got == [width, height], f"viewport {got}, wanted {width}x{height}")


def zoom_and_pan(driver, url):
    driver.get(url)
    sec = section(driver)
    total = steps_of(sec)
    go_to(driver, sec, total // 2)
    home = view_box(driver, sec)
    body = driver.find_element(By.TAG_NAME, "body")

    def button(what):
        sec.find_element(By.CSS_SELECTOR, f".ansicht button[data-ansicht='{what}']").click()

    def close(a, b):
        return all(abs(x - y) < 0.2 for x, y in zip(a, b))

    button("rein")
    zoomed = view_box(driver, sec)
    check(abs(zoomed[2] - home[2] / 1.25) < 0.2 and abs(zoomed[3] - home[3] / 1.25) < 0.2,
          f"button +: viewBox {zoomed} from {home}")
    button("raus")
    check(close(view_box(driver, sec), home), f"button −: {view_box(driver, sec)}")
    for key, factor in (("+", 1.25), ("+", 1.25 ** 2)):
        body.send_keys(key)
        got = view_box(driver, sec)
        check(abs(got[2] - home[2] / factor) < 0.2, f"key {key}: viewBox {got}")
    body.send_keys("-")
    got = view_box(driver, sec)
    check(abs(got[2] - home[2] / 1.25) < 0.2, f"key -: viewBox {got}")
    for what, key, axis, sign in (("rechts", "d", 0, 1), ("links", "a", 0, -1),
                                  ("runter", "s", 1, 1), ("hoch", "w", 1, -1)):
        before = view_box(driver, sec)
        button(what)
        after = view_box(driver, sec)
        body.send_keys(key)
        again = view_box(driver, sec)
        moved = [sign * (after[axis] - before[axis]), sign * (again[axis] - after[axis])]
        check(all(abs(m - 0.2 * before[axis + 2]) < 0.2 for m in moved) and
              after[2:] == before[2:], f"pan {what}/{key}: {before} -> {after} -> {again}")
    body.send_keys("0")
    check(close(view_box(driver, sec), home), f"key 0: {view_box(driver, sec)}")
    button("rein")
    button("rein")
    button("passen")
    check(close(view_box(driver, sec), home), f"button Ganz: {view_box(driver, sec)}")
    # The wheel zooms about the pointer: the point under it stays.
    svg = sec.find_element(By.CSS_SELECTOR, "svg.zeichnung")
    origin = ScrollOrigin.from_element(svg, 40, 30)
    under = "const s = arguments[0].querySelector('svg.zeichnung'); const r = " \
            "s.getBoundingClientRect(); const p = s.createSVGPoint(); p.x = r.left + " \
            "r.width / 2 + 40; p.y = r.top + r.height / 2 + 30; " \
            "const q = p.matrixTransform(s.getScreenCTM().inverse()); return [q.x, q.y];"
    point = driver.execute_script(under, sec)
    ActionChains(driver).scroll_from_origin(origin, 0, -100).perform()
    got = view_box(driver, sec)
    check(got[2] < home[2] - 1, f"wheel up: viewBox {got} from {home}")
    after = driver.execute_script(under, sec)
    check(all(abs(a - b) < 1 for a, b in zip(point, after)),
          f"wheel: the point under the pointer moved from {point} to {after}")
    ActionChains(driver).scroll_from_origin(origin, 0, 100).perform()
    check(close(view_box(driver, sec), home), f"wheel down: {view_box(driver, sec)}")
    # Zoomed in far, the walk stays in view.
    for _ in range(6):
        body.send_keys("+")
    lost = []
    for k in range(15):
        body.send_keys("\ue014")
        lost += driver.execute_script(
            "const s = arguments[0].querySelector('svg.zeichnung');"
            "const c = s.querySelector('g.knoten.aktuell circle.rand');"
            "const b = s.viewBox.baseVal, x = Number(c.getAttribute('cx')), "
            "y = Number(c.getAttribute('cy'));"
            "const r = c.getBoundingClientRect(), box = s.getBoundingClientRect();"
            "const ok = x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height &&"
            " r.left >= box.left && r.right <= box.right && r.top >= box.top &&"
            " r.bottom <= box.bottom && r.bottom <= window.innerHeight;"
            "return ok ? [] : [arguments[1]];", sec, k)
    check(view_box(driver, sec)[2] < home[2] / 3, "not zoomed in by the keys")
    check(lost == [], f"zoomed in, the current vertex left the view at {lost}")
    check_quiet(driver, "zoom and pan")


def main():
    bild = sys.argv[1]
    work = pathlib.Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    screenshot = screenshot_option(sys.argv, work / "bild-60-knoten.png")
    pages = {name: make_page(bild, work, name, text) for name, text in GRAPHS.items()}
    with tempfile.TemporaryDirectory(prefix="bild-view-") as profile:
        driver = start_browser(profile, 1366, 768)
        # Stepping through 1,740 edges in one script takes a while.
        driver.set_script_timeout(300)
        try:
            for name, url in pages.items():
                started = time.monotonic()
                geometry(driver, name, url)
                print(f"{name}: {time.monotonic() - started:.1f} s", flush=True)
            for name in ("kreis5", "windmuehle", "duenn60", "dicht60", "fast-voll60"):
                one_screen(driver, name, pages[name], "window 1366x768")
            zoom_and_pan(driver, pages["fast-voll60"])
            for name, path in (("fast-voll60", work / "fast-voll60.png"),
                               ("duenn60", screenshot)):
                driver.get(pages[name])
                go_to(driver, section(driver), steps_of(section(driver)) // 2)
                driver.save_screenshot(str(path))
        finally:
            driver.quit()
    with tempfile.TemporaryDirectory(prefix="bild-view-") as profile:
        driver = start_browser(profile, 1920, 1080)
        driver.set_script_timeout(300)
        try:
            # The window at the screen's size, and the page alone at it.
            for name in ("kreis5", "duenn60", "fast-voll60"):
                one_screen(driver, name, pages[name], "window 1920x1080")
            inner_size(driver, 1920, 1080)
            for name in ("duenn60", "fast-voll60"):
                one_screen(driver, name, pages[name], "page 1920x1080")
            inner_size(driver, 1366, 768)
            for name in ("windmuehle", "dicht60", "fast-voll60"):
                one_screen(driver, name, pages[name], "page 1366x768")
        finally:
            driver.quit()
    check(screenshot.is_file() and screenshot.stat().st_size > 10000,
          f"no screenshot at {screenshot}")
    return report(f"; screenshot {screenshot}")


if __name__ == "__main__":
    sys.exit(main())
