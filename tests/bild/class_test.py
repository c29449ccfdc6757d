#!/usr/bin/env python3
"""What a class needs of the page, in headless Chromium.

Usage: class_test.py BILD WORK_DIR

With the page at 1366x768, as a projector shows it: every sentence of the
current stop (the line above and the whole explanation, a refusal's last
sentence too) and the verdict inside the window and inside every box that
clips it, with the page not scrolled, and nothing in the text column
scrolling but the trail list; vertex numbers at least 12 px high on screen
up to 20 vertices and 9 px at 60, without zooming. On paper (print
emulation at the printable size of A4 and of Letter): every drawing whole on
the sheet, the trail list whole, each graph on sheets of its own. Contrast:
text at least 4.5:1 against what is behind it, at every stop checked, and
edges not yet walked at least 3:1 against white. axe-core finds no
violation on the pages of the end-to-end cases eulerkreis-bild accepts.
"""
import pathlib
import random
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
sys.path.insert(0, str(HERE))
from browser import (By, axe_violations, check, check_quiet,  # noqa: E402
                     make_page, report, start_browser)
from view_test import GRAPHS, inner_size, matrix_text, random_graph  # noqa: E402

CASES = HERE.parent / "e2e" / "cases"
TWO_TRIANGLES = matrix_text(6, [(0, 1), (0, 2), (1, 2), (3, 4), (3, 5), (4, 5)])
# Two blobs of 9 vertices joined by a path through 9 and 10: Graphviz lays
# it out upright, which would be drawn small on a wide screen.
_blobs = random.Random(5)
_blob_edges = set()
for _blob in (range(0, 9), range(11, 20)):
    for _ in range(6):
        _ring = _blobs.sample(list(_blob), _blobs.randint(3, 5))
        _blob_edges.symmetric_difference_update(
            {(min(u, v), max(u, v)) for u, v in zip(_ring, _ring[1:] + _ring[:1])})
LONG20 = matrix_text(20, sorted(_blob_edges | {(3, 9), (9, 10), (10, 14)}))

# Graphs with refusals, for the text; and a graph of each size, for the
# vertex numbers: name, input, smallest height of a vertex number in px.
TEXT_GRAPHS = {
    "mittel20": GRAPHS["mittel20"],
    "duenn60": GRAPHS["duenn60"],
    "dicht60": GRAPHS["dicht60"],
    "zwei-dreiecke": TWO_TRIANGLES,
}
NUMBER_GRAPHS = [
    ("kreis5", GRAPHS["kreis5"], 12),
    ("zehn", matrix_text(10, random_graph(10, 20, 10)), 12),
    ("mittel20", GRAPHS["mittel20"], 12),
    ("lang20", LONG20, 12),
    ("voll20", matrix_text(20, [(u, v) for u in range(20) for v in range(u + 1, 20)
                                if not (u % 2 == 0 and v == u + 1)]), 12),
    ("duenn60", GRAPHS["duenn60"], 9),
    ("fast-voll60", GRAPHS["fast-voll60"], 9),
]
# Printable area of each sheet in CSS px (96 per inch), less the page's
# margin of 1.5 cm on every side (view.css sets it).
MARGIN_PX = 1.5 / 2.54 * 96
SHEETS = {
    "A4": (210 / 25.4 * 96 - 2 * MARGIN_PX, 297 / 25.4 * 96 - 2 * MARGIN_PX),
    "Letter": (8.5 * 96 - 2 * MARGIN_PX, 11 * 96 - 2 * MARGIN_PX),
}

# In the browser: shared helpers of the checks below.
HELPERS = r"""
function clipped(e) {
  /* Whether e is cut by the window or by a box between it and the page
     that clips its content. */
  const r = e.getBoundingClientRect();
  if (r.width === 0 || r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 ||
      r.bottom > innerHeight + 0.5) return true;
  for (let a = e.parentElement; a && a !== document.body; a = a.parentElement) {
    if (getComputedStyle(a).overflowY === "visible" && getComputedStyle(a).overflowX === "visible") continue;
    const b = a.getBoundingClientRect();
    if (r.top < b.top - 0.5 || r.bottom > b.bottom + 0.5 || r.left < b.left - 0.5 ||
        r.right > b.right + 0.5) return true;
  }
  return false;
}
function scrollers(root) {
  /* The boxes in root (root too) that scroll their content. */
  return [root, ...root.querySelectorAll("*")].filter(e => {
    const s = getComputedStyle(e);
    return ["auto", "scroll"].includes(s.overflowY) || ["auto", "scroll"].includes(s.overflowX);
  }).map(e => e.tagName.toLowerCase() + "." + e.className);
}
"""

# In the browser: every stop of the section, each sentence checked.
TEXT_WHOLE = HELPERS + r"""
const sec = arguments[0];
const out = [];
const scrolling = scrollers(sec.querySelector(".text"));
if (scrolling.some(s => s !== "ol.zeilen")) out.push("scrolls in the text column: " + scrolling);
const verdict = sec.querySelector("pre.dialog");
const next = sec.querySelector("button[data-gehe='weiter']");
if (next) sec.querySelector("button[data-gehe='anfang']").click();
let stops = 0;
for (let stop = 0; stop === 0 || (next && !next.disabled); stop++) {
  if (stop > 0) next.click();
  stops++;
  const sentences = [...sec.querySelectorAll("p.stand, .erklaerung p")];
  if (next && sentences.length < 2) out.push(`stop ${stop}: ${sentences.length} sentences`);
  for (const p of [...sentences, verdict]) {
    if (clipped(p)) out.push(`stop ${stop}: ${p.className || p.tagName}: ${p.textContent.slice(0, 40)}`);
  }
  const doc = document.scrollingElement;
  if (doc.scrollTop !== 0 || doc.scrollHeight > innerHeight + 1) out.push(`stop ${stop}: page scrolls`);
  if (out.length > 8) break;
}
return {stops, out};
"""

# In the browser: the smallest vertex number's height on screen, in px.
NAME_SIZE = r"""
const svg = arguments[0].querySelector("svg.zeichnung");
const scale = svg.getScreenCTM().a;
return Math.min(...[...svg.querySelectorAll("text.name")].map(t =>
  parseFloat(getComputedStyle(t).fontSize) * scale));
"""

# In the browser, print emulated: each drawing and trail list whole.
ON_PAPER = r"""
const out = [];
const sections = [...document.querySelectorAll("section.graph")];
sections.forEach((sec, k) => {
  const svg = sec.querySelector("svg.zeichnung");
  const r = svg.getBoundingClientRect();
  if (r.left < -0.5 || r.right > innerWidth + 0.5) out.push(`graph ${k + 1}: drawing ${r.left}..${r.right} on a sheet ${innerWidth} wide`);
  if (r.height > innerHeight + 0.5) out.push(`graph ${k + 1}: drawing ${r.height} high on a sheet ${innerHeight} high`);
  const vb = svg.viewBox.baseVal, b = svg.getBBox();
  if (b.x < vb.x - 0.5 || b.y < vb.y - 0.5 || b.x + b.width > vb.x + vb.width + 0.5 || b.y + b.height > vb.y + vb.height + 0.5)
    out.push(`graph ${k + 1}: drawing outside its viewBox`);
  const ol = sec.querySelector("ol.zeilen");
  if (ol && (ol.scrollHeight > ol.clientHeight + 1 || ol.getBoundingClientRect().right > innerWidth + 0.5))
    out.push(`graph ${k + 1}: trail list cut`);
  if (k > 0 && getComputedStyle(sec).breakBefore !== "page") out.push(`graph ${k + 1}: no sheet of its own`);
});
if (document.scrollingElement.scrollWidth > innerWidth + 1) out.push(`page ${document.scrollingElement.scrollWidth} wide`);
return out;
"""

# In the browser: contrast of every text against what is behind it, and
# of the unwalked edges against white.
CONTRAST = r"""
function rgba(c) { const m = c.match(/[\d.]+/g).map(Number); return m.length === 3 ? [...m, 1] : m; }
function lum(c) {
  const [r, g, b] = c.slice(0, 3).map(v => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function ratio(a, b) { const x = lum(a), y = lum(b); return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05); }
function behind(e) {
  for (let a = e; a; a = a.parentElement) {
    const c = rgba(getComputedStyle(a).backgroundColor);
    if (c[3] > 0) return c;
  }
  return [255, 255, 255, 1];
}
const out = [];
const html = [...document.body.querySelectorAll("*")].filter(e =>
  !(e instanceof SVGElement) && e.getClientRects().length > 0 &&
  [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()));
for (const e of html) {
  const r = ratio(rgba(getComputedStyle(e).color), behind(e));
  if (r < 4.5) out.push(`${e.tagName.toLowerCase()}.${e.className} ${r.toFixed(2)}: ${e.textContent.trim().slice(0, 30)}`);
}
for (const t of document.querySelectorAll("svg.zeichnung text")) {
  if (t.getClientRects().length === 0) continue;
  const r = ratio(rgba(getComputedStyle(t).fill), [255, 255, 255, 1]);
  if (r < 4.5) out.push(`svg text.${t.getAttribute("class")} ${r.toFixed(2)}`);
}
for (const s of document.querySelectorAll("svg.zeichnung g.kante.offen .strich")) {
  const r = ratio(rgba(getComputedStyle(s).stroke), [255, 255, 255, 1]);
  if (r < 3) { out.push(`unwalked edge ${r.toFixed(2)}`); break; }
}
return [...new Set(out)];
"""


def sections(driver):
    return driver.find_elements(By.CSS_SELECTOR, "section.graph")


def text_whole(driver, name, url):
    driver.get(url)
    sec = sections(driver)[0]
    got = driver.execute_script(TEXT_WHOLE, sec)
    check(got["out"] == [], f"{name} at 1366x768 ({got['stops']} stops): not whole "
                            f"in view: {got['out'][:8]}")
    return got["stops"]


def refusals(url_driver, url):
    """How many refusals the page's first graph stops at."""
    url_driver.get(url)
    return url_driver.execute_script(
        "const f = document.querySelector('section.graph script.fakten');"
        "return f ? JSON.parse(f.textContent).refusals.length : 0;")


def vertex_numbers(driver, name, url, least):
    driver.get(url)
    sec = sections(driver)[0]
    sizes = []
    for where in ("anfang", "ende"):
        buttons = sec.find_elements(By.CSS_SELECTOR, f"button[data-gehe='{where}']")
        if buttons:
            buttons[0].click()
        sizes.append(driver.execute_script(NAME_SIZE, sec))
    check(min(sizes) >= least, f"{name} at 1366x768: vertex numbers {min(sizes):.1f} px "
                               f"high, wanted {least}")


def on_paper(driver, url):
    driver.get(url)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        for sheet, (width, height) in SHEETS.items():
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": int(width), "height": int(height), "deviceScaleFactor": 1,
                "mobile": False})
            got = driver.execute_script(ON_PAPER)
            check(got == [], f"print on {sheet}: {got}")
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


def contrast(driver, name, url):
    driver.get(url)
    sec = sections(driver)[0]
    found = set()
    stops = sec.find_elements(By.CSS_SELECTOR, "button[data-gehe='weiter']")
    for k in range(6):
        found |= set(driver.execute_script(CONTRAST))
        if not stops or not stops[0].is_enabled():
            break
        for _ in range(k + 1):
            if stops[0].is_enabled():
                stops[0].click()
    check(found == set(), f"{name}: contrast too low: {sorted(found)[:8]}")


def accepted_cases(bild, work):
    """The pages of the end-to-end inputs that eulerkreis-bild accepts."""
    pages = {}
    for case in sorted(CASES.glob("*.in")):
        page = work / f"fall-{case.stem}.html"
        with open(case, "rb") as source, open(page, "wb") as out:
            r = subprocess.run([bild], stdin=source, stdout=out, stderr=subprocess.DEVNULL,
                               timeout=120)
        if r.returncode == 0:
            pages[case.stem] = page.resolve().as_uri()
    return pages


def no_axe_violations(driver, name, url):
    driver.get(url)
    found = axe_violations(driver)
    # At a stop further on too: a refusal's parts and the walked lines.
    for sec in sections(driver)[:1]:
        ends = sec.find_elements(By.CSS_SELECTOR, "button[data-gehe='ende']")
        if ends and ends[0].is_enabled():
            ends[0].click()
            found += axe_violations(driver)
    check(found == [], f"{name}: axe-core: {found}")
    check_quiet(driver, name)


def main():
    bild = sys.argv[1]
    work = pathlib.Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    pages = {name: make_page(bild, work, name, text) for name, text in TEXT_GRAPHS.items()}
    number_pages = [(name, make_page(bild, work, name, text), least)
                    for name, text, least in NUMBER_GRAPHS]
    two = GRAPHS["duenn60"][:-2] + "y\n" + GRAPHS["kreis5"]
    both = make_page(bild, work, "zwei-graphen", two)
    cases = accepted_cases(bild, work)
    check(len(cases) >= 20, f"only {len(cases)} end-to-end cases accepted")
    with tempfile.TemporaryDirectory(prefix="bild-class-") as profile:
        driver = start_browser(profile, 1366, 768)
        driver.set_script_timeout(300)
        try:
            inner_size(driver, 1366, 768)
            for name in ("mittel20", "duenn60"):
                check(refusals(driver, pages[name]) > 0, f"{name}: no refusal to show")
            for name, url in pages.items():
                stops = text_whole(driver, name, url)
                print(f"{name}: {stops} stops", flush=True)
            for name, url, least in number_pages:
                vertex_numbers(driver, name, url, least)
            on_paper(driver, both)
            for name, url in (("mittel20", pages["mittel20"]), ("zwei-graphen", both)):
                contrast(driver, name, url)
            for name, url in cases.items():
                no_axe_violations(driver, name, url)
            print(f"{len(cases)} end-to-end pages checked with axe-core", flush=True)
        finally:
            driver.quit()
    return report()


if __name__ == "__main__":
    sys.exit(main())
