#!/usr/bin/env python3
"""The editor of the page, in headless Chromium, by real pointer, touch
and key actions.

Usage: editor_test.py BILD EULERKREIS PAGE_TEXTS WORK_DIR

On the page of eulerkreis-bild --leer: the house of Nikolaus drawn by
mouse, a triangle by touch, a graph by keys alone (a table of edit
sequences, each with the graph the page's address must then hold and the
sentence said aloud); every edit undone back to the empty drawing and
redone to the house; the input saved by the page's button and run through
eulerkreis gives the page's trail line for line; the house's address opened
in a fresh page gives the same graph and positions, and a cut or altered
address gives one sentence and an empty drawing; axe-core finds nothing in
the editor; a graph without a walk edited into another is answered in the
section there, which then equals a fresh page's. Practice mode: a refused bridge crossed anyway, the start
chosen by the student. The dark scheme: axe-core finds nothing.
"""
import pathlib
import re
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
from browser import By, axe_violations, check, check_quiet, report, start_browser  # noqa: E402
from texts import Texts  # noqa: E402

# The house: the square 0-1-2-3 with both diagonals, the roof 4 over 2-3.
HOUSE_POINTS = [(300, 400), (500, 400), (500, 250), (300, 250), (400, 130)]
HOUSE_EDGES = [(0, 1), (1, 2), (2, 3), (0, 3), (0, 2), (1, 3), (2, 4), (3, 4)]


def parse_address(hash_):
    """The graph in the page's address: (points, {(u, v): entry}), or None."""
    text = hash_.lstrip("#")
    if not text.startswith("knoten=") or not text.endswith("&ende"):
        return None
    points_part, edges_part = text[len("knoten="):-len("&ende")].split("&kanten=")
    points = [tuple(int(c) for c in p.split(",")) for p in points_part.split(";") if p]
    edges = {}
    for piece in filter(None, edges_part.split(",")):
        ends, _, value = piece.partition("*")
        u, v = (int(x) for x in ends.split("-"))
        edges[(u, v)] = int(value) if value else 1
    return points, edges


class Editor:
    def __init__(self, driver, texts):
        self.driver = driver
        self.texts = texts

    def area(self):
        return self.driver.find_element(By.CSS_SELECTOR, "svg.editor-flaeche")

    def client(self, p):
        """The viewport point of drawing area point p."""
        return self.driver.execute_script("""
            const svg = arguments[0];
            svg.scrollIntoView({ block: "center" });
            const q = new DOMPoint(arguments[1], arguments[2]).matrixTransform(svg.getScreenCTM());
            return [q.x, q.y];""", self.area(), p[0], p[1])

    def settle(self):
        self.driver.execute_async_script(
            "requestAnimationFrame(() => requestAnimationFrame(() => requestIdleCallback(() => setTimeout(arguments[0], 0))))")

    def mouse(self, kind, p, buttons=1):
        x, y = self.client(p)
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
            "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0})

    def touch(self, kind, p=None):
        points = [] if p is None else [dict(zip("xy", self.client(p)), radiusX=1, radiusY=1)]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def click(self, p, pointer="mouse"):
        if pointer == "mouse":
            self.mouse("mouseMoved", p, 0)
            self.mouse("mousePressed", p)
            self.mouse("mouseReleased", p, 0)
        else:
            self.touch("touchStart", p)
            self.touch("touchEnd")
        self.settle()

    def drag(self, a, b, pointer="mouse"):
        steps = [(a[0] + (b[0] - a[0]) * k / 4, a[1] + (b[1] - a[1]) * k / 4) for k in range(1, 5)]
        if pointer == "mouse":
            self.mouse("mouseMoved", a, 0)
            self.mouse("mousePressed", a)
            for s in steps:
                self.mouse("mouseMoved", s)
            self.mouse("mouseReleased", b, 0)
        else:
            self.touch("touchStart", a)
            for s in steps:
                self.touch("touchMove", s)
            self.touch("touchEnd")
        self.settle()

    def keys(self, keys):
        self.area().send_keys(keys)
        self.settle()

    def press(self, name):
        """One of the editor's buttons, and the page settled after it."""
        self.driver.find_element(By.CSS_SELECTOR, f"button[data-editor='{name}']").click()
        self.settle()

    def graph(self):
        return parse_address(self.driver.execute_script("return location.hash"))

    def said(self):
        return self.driver.find_element(By.CSS_SELECTOR, "p.editor-meldung").text

    def drawn_vertices(self):
        return len(self.driver.find_elements(By.CSS_SELECTOR, "svg.editor-flaeche g.knoten"))

    def trail(self):
        """The trail lines of the engine's section for the drawn graph."""
        self.driver.execute_async_script("setTimeout(arguments[0], 50)")
        return [li.get_attribute("textContent") for li in self.driver.find_elements(
            By.CSS_SELECTOR, "#eigener-graph ol.zeilen li.zeile")]


def address_of_house(graph):
    points, edges = graph
    return ("#knoten=" + ";".join(f"{x},{y}" for x, y in points) + "&kanten="
            + ",".join(f"{u}-{v}" for u, v in sorted(edges)) + "&ende")


def near(points, want):
    return len(points) == len(want) and all(
        abs(x - a) <= 1 and abs(y - b) <= 1 for (x, y), (a, b) in zip(points, want))


def draw_house(ed, pointer="mouse"):
    """The house drawn by hand; the address after every edit."""
    seen = [ed.graph() or ([], {})]
    for p in HOUSE_POINTS:
        ed.click(p, pointer)
        seen.append(ed.graph())
    for u, v in HOUSE_EDGES:
        ed.drag(HOUSE_POINTS[u], HOUSE_POINTS[v], pointer)
        seen.append(ed.graph())
    return seen


def check_house(ed, texts, seen):
    points, edges = seen[-1]
    check(near(points, HOUSE_POINTS), f"house: vertices at {points}")
    check(edges == {e: 1 for e in HOUSE_EDGES}, f"house: edges {edges}")
    check(ed.said() == texts("EdgeAdded", texts.edge(3, 4)), f"house: said {ed.said()!r}")
    check(len(set(map(repr, seen))) == len(seen), "house: every edit changed the address")


def check_drawings_saved(ed, work):
    """The drawing saved as SVG (the program's --svg file for the graph as
    drawn) and as PNG."""
    for action, name, start in [("svg", "graph.svg", b"<?xml"), ("png", "graph.png", b"\x89PNG\r\n\x1a\n")]:
        saved = work / name
        saved.unlink(missing_ok=True)
        ed.driver.find_element(By.CSS_SELECTOR, f"button[data-editor='{action}']").click()
        for _ in range(100):
            if saved.is_file() and saved.stat().st_size > 0:
                break
            time.sleep(0.05)
        data = saved.read_bytes() if saved.is_file() else b""
        check(data.startswith(start), f"saved as {name}: {data[:16]!r}")
        if action == "svg":
            check(data.count(b'class="kante') == len(HOUSE_EDGES), "the saved SVG draws every edge")


def check_undo_redo(ed, seen):
    for k in range(len(seen) - 2, -1, -1):
        ed.press("zurueck") if k % 2 else ed.keys("\ue009z")
        now = ed.graph()
        check(now == seen[k], f"undo to edit {k}: {now} != {seen[k]}")
    check(ed.drawn_vertices() == 0, "everything undone: the drawing is empty")
    for k in range(1, len(seen)):
        ed.press("wieder") if k % 2 else ed.keys("\ue009y")
        now = ed.graph()
        check(now == seen[k], f"redo to edit {k}: {now} != {seen[k]}")


def check_saved_input(ed, work, eulerkreis):
    saved = work / "graph.txt"
    saved.unlink(missing_ok=True)
    ed.driver.find_element(By.CSS_SELECTOR, "button[data-editor='eingabe']").click()
    for _ in range(100):
        if saved.is_file() and saved.stat().st_size > 0:
            break
        time.sleep(0.05)
    check(saved.is_file(), "the input is saved")
    if not saved.is_file():
        return
    run = subprocess.run([eulerkreis, str(saved)], capture_output=True, text=True, timeout=30)
    lines = run.stdout.split("\n")
    head = next((k for k, line in enumerate(lines) if line in ("Eulerkreis:", "Eulerweg:")), None)
    check(run.returncode == 0 and head is not None, f"eulerkreis on the saved input: {run.returncode}")
    if head is None:
        return
    first = next(k for k in range(head + 1, len(lines)) if lines[k])
    trail = lines[first:lines.index("", first)]
    check(trail == ed.trail() and len(trail) == len(HOUSE_EDGES),
          f"the page's trail {ed.trail()} against eulerkreis's {trail}")


# Keys typed on the drawing area, one edit each: what is typed, then the
# graph the address must hold (None: as before) and what is said.
KEY_EDITS = [
    ("n", ([(60, 60)], {}), ("VertexAdded", 0)),
    ("n", ([(60, 60), (140, 60)], {}), ("VertexAdded", 1)),
    ("+", ([(60, 60), (140, 60), (220, 60)], {}), ("VertexAdded", 2)),
    ("0 1\n", ([(60, 60), (140, 60), (220, 60)], {(0, 1): 1}), ("EdgeAdded", "edge", 0, 1)),
    ("2 1\n", ([(60, 60), (140, 60), (220, 60)], {(0, 1): 1, (1, 2): 1}), ("EdgeAdded", "edge", 2, 1)),
    ("0 2 -3\n", ([(60, 60), (140, 60), (220, 60)], {(0, 1): 1, (1, 2): 1, (0, 2): -3}),
     ("EntrySet", "edge", 0, 2, -3)),
    ("1 0\n", ([(60, 60), (140, 60), (220, 60)], {(1, 2): 1, (0, 2): -3}), ("EdgeRemoved", "edge", 1, 0)),
    ("1\n", None, ("VertexChosen", 1)),
    ("\ue014", ([(60, 60), (150, 60), (220, 60)], {(1, 2): 1, (0, 2): -3}), ("VertexMoved", 1)),
    ("\ue008\ue015", ([(60, 60), (150, 100), (220, 60)], {(1, 2): 1, (0, 2): -3}), ("VertexMoved", 1)),
    ("\ue017", ([(60, 60), (220, 60)], {(0, 1): -3}), ("VertexRemoved", 1)),
    ("7 0\n", None, ("NoSuchVertex", 7)),
    ("1 1\n", None, ("NoLoop",)),
]


def sentence(texts, want):
    name, *values = want
    if values and values[0] == "edge":
        values = [texts.edge(values[1], values[2])] + values[3:]
    return texts(name, *values)


def check_keys(ed, texts):
    before = ed.graph()
    for typed, want, said in KEY_EDITS:
        ed.keys(typed)
        now = ed.graph()
        check(now == (before if want is None else want), f"keys {typed!r}: {now} != {want}")
        check(ed.said() == sentence(texts, said), f"keys {typed!r}: said {ed.said()!r}")
        before = now


def check_addresses(driver, ed, page, texts, house):
    address = driver.execute_script("return location.hash")
    driver.get("about:blank")
    driver.get(page.as_uri() + address)
    ed.settle()
    check(ed.graph() == house, f"the address opened again: {ed.graph()} != {house}")
    check(ed.drawn_vertices() == len(HOUSE_POINTS), "the address's graph is drawn")
    check(len(ed.trail()) == len(HOUSE_EDGES), "the address's graph is walked")
    cut = [address[:k] for k in range(2, len(address), 7)]
    altered = [address.replace("0-1", "0-9"), address.replace("kanten", "kante"),
               address.replace(";", ";;", 1), address + "%", "#%E0%A4%A"]
    for bad in cut + altered:
        driver.get("about:blank")
        driver.get(page.as_uri() + bad)
        ed.settle()
        check(ed.said() == texts("AddressBad") and ed.drawn_vertices() == 0,
              f"address {bad!r}: said {ed.said()!r}, {ed.drawn_vertices()} vertices")
        check_quiet(driver, f"address {bad!r}")


# K4 and a vertex 4 hung on 3 by an entry of 2: four odd degrees, no walk;
# each edit keeps it so (0-4 added, the entry set to 4, vertex 4 moved).
NO_WALK = ("#knoten=100,100;300,100;300,300;100,300;200,420"
           "&kanten=0-1,0-2,0-3,1-2,1-3,2-3,3-4*2&ende")
NO_WALK_EDITS = ["0 4\n", "3 4 4\n", "4\n\ue014"]
# Eight vertices close together, four of them odd; vertex 3 stands where
# vertex 1's degree would, which goes aside, until 3 is moved away: 1
# stays as it was drawn, and its degree goes back to where a fresh
# drawing puts it.
CROWDED = ("#knoten=230,295;364,162;299,172;343,174;364,272;211,282;261,153;205,229"
           "&kanten=0-1*9,0-2*3,0-3*3,0-5*3,1-7,2-3,2-4,3-5,3-6,3-7,4-6,5-6&ende")
IN_PLACE = [(NO_WALK, NO_WALK_EDITS), (CROWDED, ["3\n\ue012\ue012"])]
SECTION = "return document.getElementById('eigener-graph')"
# The section as drawn, but for what follows its size on screen (which the
# page around it decides: the vertex numbers' size, their circles', the
# drawing's largest size) and the blanks between elements, which show
# nowhere. The frame stays: an answer in place sets it once it is drawn.
SHOWN = (SECTION + """.cloneNode(true);
const svg = s.querySelector("svg.zeichnung");
svg.removeAttribute("style");
s.querySelectorAll("text.name").forEach((t) => t.removeAttribute("style"));
s.querySelectorAll("g.knoten circle").forEach((c) => c.removeAttribute("r"));
return s.outerHTML.replace(/>\\s+</g, "><");""").replace("return document", "const s = document", 1)


def check_in_place(driver, ed, page):
    """A graph without a walk edited into another: the editor answers in
    the section it has, which is then the section a fresh page shows."""
    for start, edits in IN_PLACE:
        check_edits_in_place(driver, ed, page, start, edits)


def check_edits_in_place(driver, ed, page, start, edits):
    driver.get(page.as_uri() + start)
    ed.settle()
    for typed in edits:
        driver.execute_script((SECTION + ".probe = true;").replace("return ", "", 1))
        ed.keys(typed)
        kept = driver.execute_script(SECTION + ".probe === true")
        answered = driver.execute_script(SHOWN)
        address = driver.execute_script("return location.hash")
        driver.get("about:blank")
        driver.get(page.as_uri() + address)
        ed.settle()
        fresh = driver.execute_script(SHOWN)
        check(kept, f"{typed!r}: a new section, not the old one answered in place")
        check(alike(answered, fresh), f"{typed!r}: answered in place unlike a fresh page: "
                                      f"{first_difference(answered, fresh)}")


NUMBER = re.compile(r"-?[0-9]+(?:\.[0-9]+)?")


def alike(a, b):
    """The same markup, its numbers within half a unit: a label's place
    follows its glyphs' boxes, which the size on screen moves a little."""
    return (NUMBER.split(a) == NUMBER.split(b) and
            all(abs(float(x) - float(y)) <= 0.5 for x, y in zip(NUMBER.findall(a), NUMBER.findall(b))))


def first_difference(a, b):
    k = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"at {k}: {a[max(0, k - 80):k + 80]!r} against {b[max(0, k - 80):k + 80]!r}"


# Two triangles on the bridge 2-3; the walk starts at 2, where the rule
# refuses the bridge while the triangle 0-1-2 is still to walk.
BRIDGED = "6\n1\n1\n0\n0\n0\n1\n0\n0\n0\n1\n0\n0\n1\n1\n1\nn\n"


def check_anyway_and_start(driver, ed, texts, page):
    """Practice mode: the bridge crossed anyway marks exactly the edges of
    the side left behind and says so, the step back clears them; the start
    chosen by the student."""
    driver.get(page)
    ed.settle()
    sec = driver.find_element(By.CSS_SELECTOR, "section.graph")
    sec.find_element(By.CSS_SELECTOR, "button.uebung-start").click()
    for _ in range(200):
        if sec.find_element(By.CSS_SELECTOR, "p.uebung-stand").text:
            break
        time.sleep(0.05)
    for key in ["\ue014"] * 3 + ["\ue007"]:
        driver.switch_to.active_element.send_keys(key)
    answer = sec.find_element(By.CSS_SELECTOR, "p.uebung-antwort")
    check(answer.get_attribute("data-erlaubt") == "0", f"the bridge is refused: {answer.text!r}")
    sec.find_element(By.CSS_SELECTOR, "button.uebung-trotzdem").click()
    ed.settle()
    lost = sorted(e.get_attribute("data-u") + "-" + e.get_attribute("data-v")
                  for e in sec.find_elements(By.CSS_SELECTOR, "g.kante.ue-verloren"))
    check(lost == ["0-1", "0-2", "1-2"], f"crossed anyway: lost {lost}")
    want = texts("PracticeForced", texts.edge(2, 3), texts.vertices([0, 1, 2]), texts("PracticeLeftMany", 3))
    check(answer.text == want, f"crossed anyway: said {answer.text!r}")
    check(not sec.find_element(By.CSS_SELECTOR, "button.uebung-trotzdem").is_displayed(),
          "no second crossing from there")
    sec.find_element(By.CSS_SELECTOR, "button.uebung-zurueck").click()
    check(sec.find_elements(By.CSS_SELECTOR, "g.kante.ue-verloren") == [], "the step back clears the marks")
    choice = sec.find_element(By.CSS_SELECTOR, "label.uebung-startwahl select")
    check(choice.get_attribute("value") == "2", "the program's start chosen first")
    choice.send_keys("5")
    ed.settle()
    current = [v.get_attribute("data-knoten") for v in sec.find_elements(By.CSS_SELECTOR, "g.knoten.ue-aktuell")]
    check(current == ["5"] and answer.text == texts("PracticeStart", 5), f"start chosen: at {current}, {answer.text!r}")
    check(axe_violations(driver, "section.graph") == [], "axe-core in practice mode after crossing anyway")


def check_paste(driver, ed, texts, page, bild, work):
    """Pasted text is read as the programs read it: a bad input gives the
    line eulerkreis-bild gives for it, a good one its graph, placed on a
    circle inside the drawing area."""
    driver.get(page)
    ed.settle()
    area = driver.find_element(By.CSS_SELECTOR, "label.editor-einfuegen textarea")
    take = driver.find_element(By.CSS_SELECTOR, "button[data-editor='einfuegen']")
    for bad in ["3\n1\nx\n", "99999999999999999999\n", "2\n"]:
        source = work / "schlecht.txt"
        source.write_text(bad)
        run = subprocess.run([bild, str(source), "-o", str(work / "schlecht.html")], capture_output=True, text=True)
        want = run.stderr.strip().removeprefix(texts("Picture") + ": ")
        area.clear()
        area.send_keys(bad)
        take.click()
        ed.settle()
        check(run.returncode != 0 and ed.said() == want and ed.drawn_vertices() == 0,
              f"pasted {bad!r}: said {ed.said()!r}, the program {want!r}")
    area.clear()
    area.send_keys("4\n1\n1\n1\n1\n0\n5\nn\n")
    take.click()
    ed.settle()
    points, edges = ed.graph()
    check(edges == {(0, 1): 1, (0, 2): 1, (0, 3): 1, (1, 2): 1, (2, 3): 5} and len(points) == 4
          and ed.said() == texts("Pasted", 4), f"pasted a graph: {points} {edges}, said {ed.said()!r}")
    check(len(set(points)) == 4 and all(0 <= x <= 800 and 0 <= y <= 520 for x, y in points),
          f"pasted vertices apart inside the area: {points}")


def check_dark(driver, ed, pages):
    """The dark scheme, as the system asks for it: the page dark, the
    drawings on white, and axe-core (contrast included) finds nothing, in
    the view, in practice mode and in the editor."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    for page in pages:
        driver.get(page)
        ed.settle()
        ed.trail()
        body, drawing = driver.execute_script("""
            const s = (e) => e && getComputedStyle(e).backgroundColor;
            return [s(document.body), s(document.querySelector("svg.zeichnung"))];""")
        check(body == "rgb(18, 18, 18)" and drawing in (None, "rgb(255, 255, 255)"),
              f"dark {page}: page {body}, drawing {drawing}")
        check(axe_violations(driver) == [], f"dark {page}: axe-core {axe_violations(driver)}")
        start = driver.find_elements(By.CSS_SELECTOR, "button.uebung-start")
        if start:
            start[0].click()
            for _ in range(200):
                if driver.find_element(By.CSS_SELECTOR, "p.uebung-stand").text:
                    break
                time.sleep(0.05)
            check(axe_violations(driver) == [], f"dark {page}, practice mode: axe-core")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


def main():
    bild, eulerkreis, page_texts, work = sys.argv[1:5]
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    texts = Texts(page_texts)
    texts.edge = lambda u, v: texts("EdgeName", u, v)
    page = work / "leer.html"
    subprocess.run([bild, "--leer", "-o", str(page)], check=True)
    driver = start_browser(work / "profil", 1366, 900)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(work)})
    ed = Editor(driver, texts)
    try:
        driver.get(page.as_uri())
        check(ed.drawn_vertices() == 0 and ed.said() == "", "the empty page starts empty and quiet")
        seen = draw_house(ed)
        check_house(ed, texts, seen)
        check(axe_violations(driver, "details.editor") == [], "axe-core in the editor")
        check_saved_input(ed, work, eulerkreis)
        check_drawings_saved(ed, work)
        check_undo_redo(ed, seen)
        check_addresses(driver, ed, page, texts, seen[-1])
        driver.get(page.as_uri())
        for p in HOUSE_POINTS[:3]:
            ed.click(p, "touch")
        for u, v in [(0, 1), (1, 2), (2, 0)]:
            ed.drag(HOUSE_POINTS[u], HOUSE_POINTS[v], "touch")
        points, edges = ed.graph()
        check(near(points, HOUSE_POINTS[:3]) and edges == {(0, 1): 1, (1, 2): 1, (0, 2): 1},
              f"a triangle by touch: {points} {edges}")
        ed.drag(HOUSE_POINTS[2], (600, 100), "touch")
        check(near(ed.graph()[0], HOUSE_POINTS[:2] + [(600, 100)]), "a vertex moved by touch")
        driver.get(page.as_uri())
        check_keys(ed, texts)
        check_quiet(driver, "the editor")
        house = work / "haus.html"
        with open(house, "wb") as out:
            subprocess.run([bild, "-"], input=b"5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n", stdout=out, check=True)
        check_dark(driver, ed, [house.as_uri(), page.as_uri() + address_of_house(seen[-1])])
        bridged = work / "bruecke.html"
        with open(bridged, "wb") as out:
            subprocess.run([bild, "-"], input=BRIDGED.encode(), stdout=out, check=True)
        check_anyway_and_start(driver, ed, texts, bridged.as_uri())
        check_paste(driver, ed, texts, page.as_uri(), bild, work)
        check_in_place(driver, ed, page)
    finally:
        driver.quit()
    return report()


if __name__ == "__main__":
    sys.exit(main())
