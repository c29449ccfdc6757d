#!/usr/bin/env python3
"""Practice mode ("Selbst gehen") in headless Chromium.

Plays random walks on random and hand-made graphs through the page's own
controls (clicks on the edges, the step-back button, keys) and compares
every answer the page gives (allowed or refused, the program's choice, the
two parts of a refused bridge, the edges free at the current vertex, the
end) with the native answer tool on the same remaining graph.

Then what a class needs of it: every free edge at a vertex of a dense
graph chosen by mouse and by touch at a point of it near the vertex, the
marked edge drawn on top and named, no stepping or autoplay while
practising, the reason when the walk cannot go on, a refused edge's
colour under the mouse, and no accessibility fault in the practice box.

usage: practice_test.py EULERKREIS-BILD PRACTICE-ORACLE PAGE-TEXTS WORKDIR
"""
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from browser import (By, axe_violations, check, check_quiet, failures,  # noqa: E402
                     make_page, press, start_browser)
from selenium.webdriver.common.keys import Keys  # noqa: E402
from texts import Texts  # noqa: E402

PAGES = int(os.environ.get("PRACTICE_PAGES", "6"))
TEXTS = None  # the page's texts, from the page_texts tool
PER_PAGE = 24
FAN = (4, [(0, 1), (0, 2), (0, 3), (2, 3)])
# Two triangles joined by a path of bridges: 2-3 and 3-4 are refused while
# a triangle's edge is free.
BRIDGE_CHAIN = (7, [(0, 1), (0, 2), (1, 2), (2, 3), (3, 4), (4, 5), (4, 6), (5, 6)])
TWO_TRIANGLES = (5, [(0, 1), (0, 2), (0, 3), (0, 4), (1, 2), (3, 4)])


def dialogue_input(graphs):
    """One dialogue run entering every graph, asking for another in between."""
    text = ""
    for k, (n, edges) in enumerate(graphs):
        have = set(edges)
        text += f"{n}\n" + "".join(
            f"{1 if (i, j) in have else 0}\n" for i in range(n) for j in range(i + 1, n))
        text += "y\n" if k + 1 < len(graphs) else "n\n"
    return text


def block_chain(rng):
    """Blocks with every degree even, each joined to the next by one edge at
    a vertex that carries both joins: every join is a bridge, and only the
    two outer joins' vertices are odd."""
    n, edges, last = 0, set(), None
    for _ in range(rng.randint(2, 6)):
        m = rng.randint(3, 8)
        block = {(n + i, n + (i + 1) % m) if i + 1 < m else (n, n + i) for i in range(m)}
        block |= {(n + i, n + j) for i in range(m) for j in range(i + 2, m)
                  if rng.random() < 0.3}
        degree = {}
        for u, v in block:
            degree[u] = degree.get(u, 0) + 1
            degree[v] = degree.get(v, 0) + 1
        odd = sorted(x for x in degree if degree[x] % 2)
        for a, b in zip(odd[::2], odd[1::2]):
            block ^= {(a, b)}
        edges |= block
        join = n + rng.randrange(m)
        if last is not None:
            edges.add((min(last, join), max(last, join)))
        last = join
        n += m
    return n, sorted(edges)


def random_graph(rng, dense=False):
    """Sizes up to 60, sparse to dense (60 vertices, nearly complete, when
    `dense`); made even everywhere or everywhere but at two vertices (the
    dialogue walks only then), sometimes in parts."""
    n = rng.choice([rng.randint(2, 8), rng.randint(5, 20), rng.randint(20, 40)])
    p = rng.choice([0.08, 0.15, 0.3, 0.6] if n <= 20 else [0.05, 0.08, 0.15, 0.3])
    if dense:
        n, p = 60, 0.9
    edges = {(i, j) for i in range(n) for j in range(i + 1, n) if rng.random() < p}
    degree = [0] * n
    for u, v in edges:
        degree[u] += 1
        degree[v] += 1
    odd = [x for x in range(n) if degree[x] % 2]
    keep = 2 if rng.random() < 0.5 else 0
    for a, b in zip(odd[keep::2], odd[keep + 1::2]):
        edges ^= {(a, b)}
    return n, sorted(edges)


# Plays one walk in the page, through the handlers a user triggers: a click
# on an edge, the step-back button. Returns every answer the page gave.
PLAY = r"""
var sec = arguments[0], seed = arguments[1], mode = arguments[2], done = arguments[3];
sec.querySelector("button.uebung-start").click();
function started() {
  if (!sec.querySelector("g.knoten.ue-aktuell")) { setTimeout(started, 10); return; }
  done(play());
}
setTimeout(started, 0);
function play() {
var edgesDrawn = Array.prototype.map.call(sec.querySelectorAll("g.kante"), function (e) {
  return [Number(e.dataset.u), Number(e.dataset.v)];
}).sort(function (a, b) { return a[0] - b[0] || a[1] - b[1]; });
var n = sec.querySelectorAll("g.knoten").length;
var limit = 3 * edgesDrawn.length + 10;
var start = Number(sec.querySelector("g.knoten.ue-aktuell").dataset.knoten);
function rnd() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; }
/* Far from every edge: no free edge is within reach, so the edge clicked
   answers, as under a pointer that misses. Pointing is tested on its own. */
function click(e) {
  e.dispatchEvent(new MouseEvent("click", { bubbles: true, clientX: -1e5, clientY: -1e5 }));
}
function edge(u, v) {
  return sec.querySelector('g.kante[data-u="' + Math.min(u, v) + '"][data-v="' + Math.max(u, v) + '"]');
}
function at() { return Number(sec.querySelector("g.knoten.ue-aktuell").dataset.knoten); }
function free() {
  var x = at();
  return Array.prototype.map.call(sec.querySelectorAll("g.kante.ue-frei"), function (e) {
    var u = Number(e.dataset.u), v = Number(e.dataset.v);
    return u === x ? v : u;
  }).sort(function (a, b) { return a - b; });
}
function answer() { return Object.assign({}, sec.querySelector("p.uebung-antwort").dataset); }
var log = [];
var backButton = sec.querySelector("button.uebung-zurueck");
for (var k = 0; k < limit; k += 1) {
  var x = at(), f = free();
  if (f.length === 0) break;
  var r = rnd();
  if (mode === "zufall" && r < 0.06 && !backButton.disabled) {
    click(backButton);
    log.push({ act: "back", x: x, free: f, answer: answer(), after: at() });
    continue;
  }
  if (mode === "zufall" && r < 0.09) {
    var others = Array.prototype.filter.call(sec.querySelectorAll("g.kante"), function (e) {
      return Number(e.dataset.u) !== x && Number(e.dataset.v) !== x;
    });
    if (others.length > 0) {
      var o = others[Math.floor(rnd() * others.length)];
      click(o);
      log.push({ act: "far", x: x, free: f, u: Number(o.dataset.u), v: Number(o.dataset.v),
                 answer: answer(), after: at() });
      continue;
    }
  }
  var w = f[Math.floor(rnd() * f.length)];
  click(edge(x, w));
  var a = answer();
  log.push({ act: "pick", x: x, w: w, free: f, answer: a, after: at() });
  if (mode === "programm" && Number(a.programm) >= 0 && Number(a.programm) !== w) {
    /* Take the student's step back when it was allowed, then follow the
       program. */
    if (a.erlaubt === "1") {
      var fw = free();
      click(backButton);
      log.push({ act: "back", x: w, free: fw, answer: answer(), after: at() });
    }
    var p = Number(a.programm);
    var f2 = free();
    click(edge(x, p));
    log.push({ act: "pick", x: x, w: p, free: f2, answer: answer(), after: at() });
  }
}
var end = sec.querySelector("p.uebung-schluss");
var result = { log: log, end: end.hidden ? null : end.textContent, alle: end.dataset.alle || null,
               free: free(), at: at(), n: n, edges: edgesDrawn, start: start,
               trail: Array.prototype.map.call(sec.querySelectorAll("li.zeile"),
                                               function (li) { return li.textContent; }) };
sec.querySelector("button.uebung-ende").click();
result.left = !sec.classList.contains("uebt") &&
  sec.querySelectorAll(".ue-oben, .ue-gegangen, .ue-frei").length === 0;
return result;
}
"""


class Oracle:
    """Collects the native tool's commands for all walks and runs them at once."""

    def __init__(self, tool):
        self.tool = tool
        self.lines = []
        self.expect = []  # (command index, what, walk name, compare function)

    def ask(self, command, on_answer):
        self.lines.append(command)
        self.expect.append(on_answer)

    def run(self):
        r = subprocess.run([self.tool], input="\n".join(self.lines) + "\n",
                           capture_output=True, text=True, timeout=120)
        check(r.returncode == 0, f"practice_oracle: status {r.returncode}: {r.stderr}")
        answers = r.stdout.splitlines()
        check(len(answers) == len(self.lines),
              f"practice_oracle: {len(answers)} answers to {len(self.lines)} commands")
        for answer, on_answer in zip(answers, self.expect):
            on_answer(answer.split(" ", 1)[1] if " " in answer else "")


def bits_of(n, edges):
    have = set(edges)
    return "".join("1" if (i, j) in have else "0"
                   for i in range(n) for j in range(i + 1, n)) or "-"


def compare_walk(oracle, name, n, edges, start, played, counts):
    """Queues the native questions of one played walk with their checks."""
    def expect(what, wanted):
        def on_answer(got):
            check(got == wanted, f"{name}: {what}: page {wanted!r}, native {got!r}")
        return on_answer

    oracle.ask(f"begin {n} {bits_of(n, edges)}", expect("start", str(start)))
    steps = []
    for k, e in enumerate(played["log"]):
        where = f"action {k} ({e['act']} at {e['x']})"
        a = e["answer"]
        oracle.ask(f"list {e['x']}", lambda got, e=e, where=where: check(
            sorted(int(w) for w in got.split()) == e["free"],
            f"{name}: {where}: free at the page {e['free']}, native list {got!r}"))
        if e["act"] == "back":
            check(bool(steps) and a.get("zurueck") == f"{steps[-1][0]}-{steps[-1][1]}",
                  f"{name}: {where}: step back answered {a}")
            steps.pop()
            oracle.ask("back", expect(f"{where}: back", "1"))
            check(e["after"] == (steps[-1][1] if steps else start),
                  f"{name}: {where}: after the step back at {e['after']}")
            counts["back"] += 1
            continue
        if e["act"] == "far":
            check(a.get("erlaubt") == "-1" and e["after"] == e["x"],
                  f"{name}: {where}: an edge away from the vertex answered {a}")
            counts["far"] += 1
            continue
        x, w = e["x"], e["w"]
        check(a.get("kante") == f"{x}-{w}", f"{name}: {where}: answer names {a.get('kante')}")
        oracle.ask(f"may {x} {w}", expect(f"{where}: may {x}-{w}", a.get("erlaubt")))
        oracle.ask(f"choice {x}", expect(f"{where}: program's choice", a.get("programm")))
        if a.get("erlaubt") == "0":
            counts["refused"] += 1
            oracle.ask(f"parts {x} {w}", expect(f"{where}: parts of {x}-{w}",
                                                f"{a.get('teil1')} | {a.get('teil2')}"))
            check(e["after"] == x, f"{name}: {where}: moved on after a refusal")
        else:
            counts["allowed"] += 1
            if a.get("programm") == str(w):
                counts["own"] += 1
            oracle.ask(f"step {x} {w}", expect(f"{where}: step", "1"))
            steps.append((x, w))
            check(e["after"] == w, f"{name}: {where}: at {e['after']} after {x} -> {w}")
    # The end: no edge left at the current vertex, and whether all were walked.
    check(played["free"] == [] and played["end"] is not None,
          f"{name}: the walk did not end: free {played['free']}, end {played['end']!r}")
    all_walked = len(steps) == len(edges)
    check(played["alle"] == ("1" if all_walked else "0"),
          f"{name}: end says alle={played['alle']} after {len(steps)} of {len(edges)} edges")
    at = played["at"]
    if all_walked:
        wanted = (TEXTS("PracticeDoneOne", at) if len(edges) == 1
                  else TEXTS("PracticeDone", len(edges), at))
        check(played["end"] == wanted, f"{name}: end message {played['end']!r}, not {wanted!r}")
    else:
        check(played["end"] is not None and
              re.fullmatch(TEXTS.pattern("PracticeApart"), played["end"]) is not None,
              f"{name}: end message {played['end']!r}")
    oracle.ask(f"list {played['at']}", expect("at the end: list", ""))
    return steps


def vertex_list(vertices):
    """A part's vertices named as the page names them."""
    items = [str(v) for v in vertices]
    listed = items[0] if len(items) < 2 else \
        TEXTS["ListComma"].join(items[:-1]) + TEXTS["ListAnd"] + items[-1]
    return TEXTS("Vertices", listed)


def current(sec):
    return int(sec.find_element(By.CSS_SELECTOR, "g.knoten.ue-aktuell").get_attribute("data-knoten"))


def free_at(sec):
    x = current(sec)
    return sorted(int(e.get_attribute("data-v")) if int(e.get_attribute("data-u")) == x
                  else int(e.get_attribute("data-u"))
                  for e in sec.find_elements(By.CSS_SELECTOR, "g.kante.ue-frei"))


# A point of the edge from the current vertex to arguments[1], in the
# viewport's pixels: the first, going out from the vertex's circle, that is
# at least 3 px from every other free edge there, so that rounding cannot
# make it another's. The vertex is scrolled to the middle of the window.
POINT_ON_EDGE = r"""
var sec = arguments[0], wanted = arguments[1];
var x = Number(sec.querySelector("g.knoten.ue-aktuell").dataset.knoten);
var ring = sec.querySelector('g.knoten[data-knoten="' + x + '"] circle.rand');
ring.scrollIntoView({ block: "center", inline: "center" });
function client(el, p) { return new DOMPoint(p.x, p.y).matrixTransform(el.getScreenCTM()); }
var c = client(ring, { x: Number(ring.getAttribute("cx")), y: Number(ring.getAttribute("cy")) });
var r = Number(ring.getAttribute("r")) * ring.getScreenCTM().a;
function stroke(v) {
  return sec.querySelector('g.kante[data-u="' + Math.min(x, v) + '"][data-v="' + Math.max(x, v) +
                           '"] .strich');
}
function samples(el) {
  var length = el.getTotalLength(), n = el.tagName === "line" ? 1 : 60, out = [];
  for (var k = 0; k <= n; k += 1) out.push(client(el, el.getPointAtLength(length * k / n)));
  return out;
}
function away(p, q, s) {
  var dx = s.x - q.x, dy = s.y - q.y, l = dx * dx + dy * dy;
  var t = l === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - q.x) * dx + (p.y - q.y) * dy) / l));
  return Math.hypot(p.x - q.x - t * dx, p.y - q.y - t * dy);
}
function distance(p, pts) {
  var best = Infinity;
  for (var k = 1; k < pts.length; k += 1) best = Math.min(best, away(p, pts[k - 1], pts[k]));
  return best;
}
var free = Array.prototype.map.call(sec.querySelectorAll("g.kante.ue-frei"), function (e) {
  return Number(e.dataset.u) === x ? Number(e.dataset.v) : Number(e.dataset.u);
});
var shapes = {};
free.forEach(function (v) { shapes[v] = samples(stroke(v)); });
function pointFor(w) {
  var el = stroke(w), length = el.getTotalLength();
  var scale = el.getScreenCTM().a, fromStart = client(el, el.getPointAtLength(0));
  var near = Math.hypot(fromStart.x - c.x, fromStart.y - c.y) < r + 1;
  for (var d = 0; d < length; d += 0.5 / scale) {
    var p = client(el, el.getPointAtLength(near ? d : length - d));
    if (Math.hypot(p.x - c.x, p.y - c.y) < r + 3) continue;
    if (free.every(function (v) { return v === w || distance(p, shapes[v]) >= 3; })) return [p.x, p.y];
  }
  return null;
}
return wanted.map(pointFor);
"""


def points_on_edges(driver, sec, ws):
    return driver.execute_script(POINT_ON_EDGE, sec, ws)


def point_on_edge(driver, sec, w):
    return points_on_edges(driver, sec, [w])[0]


def click_at(driver, point, pointer):
    """A click by mouse, or a tap by touch, at a point of the viewport,
    as the browser gets it from the device."""
    x, y = point
    if pointer == "mouse":
        for kind in ["mouseMoved", "mousePressed", "mouseReleased"]:
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                "clickCount": 1 if kind != "mouseMoved" else 0})
    else:
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y, "radiusX": 1, "radiusY": 1}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    # Let the tap's click arrive before the page is read.
    driver.execute_async_script("requestAnimationFrame(() => setTimeout(arguments[0], 0))")


def sections(driver):
    return driver.find_elements(By.CSS_SELECTOR, 'section.graph[data-laeuft="1"]')


def enter(driver, sec):
    sec.find_element(By.CSS_SELECTOR, "button.uebung-start").click()
    panel = sec.find_element(By.CSS_SELECTOR, "div.uebung")
    for _ in range(50):
        if panel.is_displayed() and sec.find_elements(By.CSS_SELECTOR, "g.knoten.ue-aktuell"):
            return
        time.sleep(0.05)
    check(False, "practice mode did not start")


def leave(sec):
    sec.find_element(By.CSS_SELECTOR, "button.uebung-ende").click()


def fan_by_hand(driver, sec):
    """The fan, by real clicks on the edges: 0-1 refused, then the walk of
    the program."""
    def answer():
        return sec.find_element(By.CSS_SELECTOR, "p.uebung-antwort")

    def pick(u, v):
        x = current(sec)
        click_at(driver, point_on_edge(driver, sec, v if u == x else u), "mouse")
        a = answer()
        return a.get_attribute("data-erlaubt"), a.get_attribute("data-programm"), a.text

    allowed, program, text = pick(0, 1)
    check(allowed == "0" and program == "3", f"fan: 0-1 answered {allowed}, {program}")
    check(TEXTS("PartA", vertex_list([0, 2, 3])) in text and
          TEXTS("PartB", vertex_list([1])) in text, f"fan: refusal text {text!r}")
    coloured = sorted((c.get_attribute("data-knoten"), c.get_attribute("class"))
                      for c in sec.find_elements(By.CSS_SELECTOR, "g.knoten"))
    check([k for k, cls in coloured if "ue-teil1" in cls] == ["0", "2", "3"] and
          [k for k, cls in coloured if "ue-teil2" in cls] == ["1"],
          f"fan: parts coloured {coloured}")
    for (u, v), at in [((0, 3), 0), ((2, 3), 3), ((0, 2), 2), ((0, 1), 0)]:
        allowed, program, text = pick(u, v)
        check(allowed == "1" and program == str(u + v - at),
              f"fan: {at} -> {u + v - at} answered {allowed}, program {program}: {text!r}")
        check(TEXTS("PracticeProgramSame") in text, f"fan: {text!r}")
    end = sec.find_element(By.CSS_SELECTOR, "p.uebung-schluss")
    check(end.is_displayed() and end.text == TEXTS("PracticeDone", 4, 1),
          f"fan: end {end.text!r}")


def keys_and_leaving(driver, sec):
    """Keys choose and take back; leaving returns to the step where practice
    began, with the stepping controls."""
    sec.find_element(By.CSS_SELECTOR, "button[data-gehe='weiter']").click()
    sec.find_element(By.CSS_SELECTOR, "button[data-gehe='weiter']").click()
    # The fan's stops: the start, 0 - 1 refused, 0 -> 3 taken.
    check(sec.get_attribute("data-halt") == "2", "keys: not at stop 2 before practising")
    # Autoplay, at its slowest, is stopped by practising, not left running.
    driver.execute_script("var s = arguments[0].querySelector('select.tempo');"
                          " s.selectedIndex = 0; s.dispatchEvent(new Event('change'));", sec)
    sec.find_element(By.CSS_SELECTOR, "button.spielen").click()
    enter(driver, sec)
    check(sec.find_element(By.CSS_SELECTOR, "button.spielen").get_attribute(
        "aria-pressed") == "false", "keys: autoplay goes on while practising")
    check(not sec.find_element(By.CSS_SELECTOR, "p.stand").is_displayed(),
          "keys: the step line stays visible while practising")
    driver.execute_script("arguments[0].focus()", sec)
    press(driver, Keys.ARROW_RIGHT)
    marked = sec.find_elements(By.CSS_SELECTOR, "g.kante.ue-markiert")
    check(len(marked) == 1 and marked[0].get_attribute("data-u") == "0" and
          marked[0].get_attribute("data-v") == "1", "keys: → marks 0-1 first")
    press(driver, Keys.ARROW_RIGHT)
    press(driver, Keys.ARROW_RIGHT)
    press(driver, Keys.ENTER)
    a = sec.find_element(By.CSS_SELECTOR, "p.uebung-antwort")
    check(a.get_attribute("data-kante") == "0-3" and a.get_attribute("data-erlaubt") == "1",
          f"keys: Enter on the third edge answered {a.get_attribute('data-kante')}")
    check(sec.get_attribute("data-schritt") == "0", "keys: the arrows stepped the walk")
    press(driver, Keys.BACKSPACE)
    check(sec.find_element(By.CSS_SELECTOR, "g.knoten.ue-aktuell").get_attribute(
        "data-knoten") == "0", "keys: Backspace did not go back to 0")
    # The step-back button, pressed for the last step, becomes disabled: the
    # focus stays in the graph.
    for key in [Keys.ARROW_LEFT, Keys.ENTER]:  # ← from none marked: the last, 0-3
        press(driver, key)
    back = sec.find_element(By.CSS_SELECTOR, "button.uebung-zurueck")
    check(back.is_enabled(), "keys: no step to take back")
    back.click()
    check(back.get_attribute("disabled") is not None and driver.execute_script(
        "var a = document.activeElement;"
        " return a !== arguments[1] && arguments[0].contains(a)", sec, back),
        "keys: the focus left the graph when the step-back button became disabled")
    press(driver, Keys.ESCAPE)
    check("uebt" not in sec.get_attribute("class"), "keys: Esc did not leave")
    check(sec.get_attribute("data-halt") == "2" and
          sec.get_attribute("data-schritt") == "1" and
          sec.find_element(By.CSS_SELECTOR, "p.stand").is_displayed() and
          not sec.find_elements(By.CSS_SELECTOR, ".ue-gegangen, .ue-aktuell, .ue-oben"),
          "keys: leaving did not return to stop 2 of the normal stepping")
    press(driver, Keys.ARROW_RIGHT)
    check(sec.get_attribute("data-halt") == "3", "keys: stepping keys dead after leaving")


def answer_of(sec):
    a = sec.find_element(By.CSS_SELECTOR, "p.uebung-antwort")
    return a.get_attribute("data-kante"), a.get_attribute("data-erlaubt")


def take_back(driver, sec):
    driver.execute_script("arguments[0].querySelector('button.uebung-zurueck').click()", sec)


def every_free_edge_by_pointer(driver, sec, name):
    """Every free edge at the start, by mouse and by touch, at a point of
    it near the vertex, chooses exactly that edge."""
    enter(driver, sec)
    x, free = current(sec), free_at(sec)
    check(len(free) >= 30, f"{name}: only {len(free)} free edges at the start")
    for pointer in ["mouse", "touch"]:
        chosen, missed = [], []
        for w, point in zip(free, points_on_edges(driver, sec, free)):
            if point is None:
                check(False, f"{name}: no point on {x}-{w} clear of the other free edges")
                continue
            click_at(driver, point, pointer)
            kante, allowed = answer_of(sec)
            if kante == f"{x}-{w}":
                chosen.append(w)
            else:
                missed.append(f"{x}-{w} at {point[0]:.1f},{point[1]:.1f} chose {kante}")
            if allowed == "1":
                take_back(driver, sec)
        check(chosen == free, f"{name}: by {pointer}, {len(chosen)} of {len(free)} free edges "
              f"chosen; missed {missed}")
    leave(sec)


# The drawn lines of the drawing outside the vertices, in paint order: the
# last one's geometry and stroke, and whether it is the edge u-v's.
LAST_PAINTED = r"""
var sec = arguments[0], u = arguments[1], v = arguments[2];
var svg = sec.querySelector("svg.zeichnung");
var lines = Array.prototype.filter.call(svg.querySelectorAll("line, path, polyline"), function (e) {
  var st = getComputedStyle(e);
  return !e.closest("g.knoten") && st.display !== "none" && st.visibility !== "hidden" &&
    st.stroke !== "none" && st.stroke !== "rgba(0, 0, 0, 0)" && st.strokeOpacity !== "0";
});
var last = lines[lines.length - 1];
var edge = sec.querySelector('g.kante[data-u="' + u + '"][data-v="' + v + '"] .strich');
var same = last.tagName === edge.tagName && ["x1", "y1", "x2", "y2", "d"].every(function (a) {
  return last.getAttribute(a) === edge.getAttribute(a);
});
return [same, parseFloat(getComputedStyle(last).strokeWidth),
        parseFloat(getComputedStyle(edge).strokeWidth)];
"""


def marked_on_top(driver, sec, name):
    """The edge the arrow keys mark, all the way round, is painted last of
    all lines and named in the practice box."""
    enter(driver, sec)
    driver.execute_script("arguments[0].focus()", sec)
    x, free = current(sec), free_at(sec)
    for k in range(len(free) + 1):
        press(driver, Keys.ARROW_RIGHT)
        w = free[k % len(free)]
        u, v = min(x, w), max(x, w)
        line = sec.find_element(By.CSS_SELECTOR, "p.uebung-markiert")
        wanted = TEXTS("PracticeMarked", TEXTS("EdgeName", x, w), k % len(free) + 1, len(free), x)
        check(line.text == wanted and line.get_attribute("aria-live") == "polite",
              f"{name}: marked {x}-{w}, the box says {line.text!r}")
        same, width, under = driver.execute_script(LAST_PAINTED, sec, u, v)
        check(same and width >= under, f"{name}: marked {u}-{v} is not painted on top "
              f"(last line its own: {same}, width {width} over {under})")
    leave(sec)


def stepping_held(driver, sec, name):
    """While practising, neither autoplay nor a step button nor a step key
    moves the walk, so that none of its colours shows on the drawing; after
    practising they work again."""
    held = "button[data-gehe], button.spielen"
    driver.execute_script("var s = arguments[0].querySelector('select.tempo');"
                          " s.selectedIndex = 2; s.dispatchEvent(new Event('change'));", sec)
    enter(driver, sec)
    check(all(b.get_attribute("disabled") is not None
              for b in sec.find_elements(By.CSS_SELECTOR, held)),
          f"{name}: a step button or Abspielen is enabled while practising")
    outside = driver.find_element(By.CSS_SELECTOR, "details.einfuehrung summary")
    attempts = [
        ("→ with the focus outside the graph", lambda: (outside.send_keys(Keys.ARROW_RIGHT))),
        ("End with the focus outside the graph", lambda: (outside.send_keys(Keys.END))),
        ("Abspielen", lambda: driver.execute_script(
            "arguments[0].querySelector('button.spielen').click()", sec)),
        ("Weiter", lambda: driver.execute_script(
            "arguments[0].querySelector(\"button[data-gehe='weiter']\").click()", sec)),
    ]
    for what, attempt in attempts:
        attempt()
        time.sleep(0.9 if what == "Abspielen" else 0)
        check(sec.get_attribute("data-halt") == "0" and
              not sec.find_elements(By.CSS_SELECTOR, ".abgelehnt, .teil-a, .teil-b") and
              sec.find_element(By.CSS_SELECTOR, "button.spielen").get_attribute(
                  "aria-pressed") == "false",
              f"{name}: {what} moved the walk while practising "
              f"(stop {sec.get_attribute('data-halt')})")
    leave(sec)
    check(not any(b.get_attribute("disabled") is not None for b in sec.find_elements(
        By.CSS_SELECTOR, "button[data-gehe='weiter'], button.spielen")),
        f"{name}: Weiter or Abspielen stays disabled after practising")
    press(driver, Keys.ARROW_RIGHT)
    check(sec.get_attribute("data-halt") == "1", f"{name}: the step keys dead after practising")
    press(driver, Keys.HOME)


def refused_keeps_colour(driver, sec, name):
    """A refused edge keeps its red under the mouse; a free edge under the
    mouse shows that a click would take it."""
    enter(driver, sec)
    click_at(driver, point_on_edge(driver, sec, 1), "mouse")
    check(answer_of(sec) == ("0-1", "0"), f"{name}: 0-1 answered {answer_of(sec)}")
    colour = "return getComputedStyle(arguments[0].querySelector(" \
        "'g.kante[data-u=\"0\"][data-v=\"' + arguments[1] + '\"] .strich')).stroke"
    refused, free = (driver.execute_script(colour, sec, w) for w in (1, 2))
    for w, before in [(1, refused), (2, free)]:
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(
            zip(["type", "x", "y"], ["mouseMoved"] + point_on_edge(driver, sec, w))))
        under = driver.execute_script(colour, sec, w)
        check((under == before) == (w == 1),
              f"{name}: 0-{w} under the mouse {under}, before {before}")
    check(refused == "rgb(212, 0, 26)", f"{name}: the refused edge drawn {refused}")
    leave(sec)


def no_axe_faults(driver, sec, name, act=None):
    """axe-core finds nothing inside the practice box, and practice mode
    adds no fault to the page."""
    before = {(rule, impact): count for rule, impact, count, _ in axe_violations(driver)}
    enter(driver, sec)
    if act:
        act()
    inside = axe_violations(driver, "div.uebung:not([hidden])")
    check(inside == [], f"{name}: axe-core in the practice box: {inside}")
    during = axe_violations(driver)
    added = [v for v in during if v[2] > before.get((v[0], v[1]), 0)]
    check(added == [], f"{name}: practice mode adds to axe-core's findings: {added}")
    leave(sec)


# Stars whose entries 3 make the verdict a path, while the edges alone
# have more than two odd vertices: every edge at the start is refused.
STARS = [
    ("stern3", "4\n1\n1\n1\n3\n0\n0\nn\n", [1, 2, 3], [0, 1, 2, 3]),
    ("stern5", "6\n1\n1\n1\n1\n1\n3\n0\n0\n0\n0\n0\n0\n3\n0\n0\nn\n", [1, 2, 3, 4, 5],
     [0, 1, 2, 3, 4, 5]),
]


def cannot_go_on(driver, bild, work):
    """A student who cannot go on is told so and why, at once and after
    trying every edge."""
    for name, text, free, odd in STARS:
        driver.get(make_page(bild, work, name, text))
        sec = sections(driver)[0]
        no_axe_faults(driver, sec, name)
        enter(driver, sec)
        wanted = " ".join([TEXTS("PracticeBlocked", len(free), 0),
                           TEXTS("PracticeManyOdd", len(free), len(odd), vertex_list(odd))])
        end = sec.find_element(By.CSS_SELECTOR, "p.uebung-schluss")
        check(free_at(sec) == free, f"{name}: free at the start {free_at(sec)}")
        check(end.is_displayed() and end.text == wanted, f"{name}: the end says {end.text!r}")
        for w in free:
            click_at(driver, point_on_edge(driver, sec, w), "mouse")
            check(answer_of(sec) == (f"0-{w}", "0") and current(sec) == 0,
                  f"{name}: 0-{w} answered {answer_of(sec)}")
        check(end.is_displayed() and end.text == wanted,
              f"{name}: after every edge refused, the end says {end.text!r}")
        leave(sec)
        check_quiet(driver, name)


def dense_page(driver, bild, work, rng):
    """A dense graph of 60 vertices: pointing, marking, axe-core."""
    driver.get(make_page(bild, work, "dicht", dialogue_input([random_graph(rng, dense=True)])))
    sec = sections(driver)[0]
    every_free_edge_by_pointer(driver, sec, "dense")
    marked_on_top(driver, sec, "dense")
    no_axe_faults(driver, sec, "dense")
    check_quiet(driver, "dense")


def main():
    global TEXTS
    bild, tool, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[4])
    TEXTS = Texts(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    rng = random.Random(19)
    driver = start_browser(work / "profile")
    driver.set_script_timeout(120)
    oracle = Oracle(tool)
    counts = {"walks": 0, "allowed": 0, "refused": 0, "own": 0, "back": 0, "far": 0,
              "program_trails": 0}
    try:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 1})
        dense_page(driver, bild, work, random.Random(7))
        cannot_go_on(driver, bild, work)
        hand = [FAN, BRIDGE_CHAIN, TWO_TRIANGLES]
        pages = [("hand", hand * 3)] + [
            (f"zufall{k}", [random_graph(rng), random_graph(rng, dense=True)] +
             [block_chain(rng) if j % 3 == 0 else random_graph(rng)
              for j in range(PER_PAGE - 2)]) for k in range(PAGES)]
        for name, graphs in pages:
            driver.get(make_page(bild, work, name, dialogue_input(graphs)))
            secs = sections(driver)
            check(len(secs) >= sum(1 for g in graphs if g[1]),
                  f"{name}: {len(secs)} walking sections for {len(graphs)} graphs")
            if name == "hand":
                enter(driver, secs[0])
                fan_by_hand(driver, secs[0])
                leave(secs[0])
                keys_and_leaving(driver, secs[3])  # the second fan
                stepping_held(driver, secs[1], "bridge chain")
                refused_keeps_colour(driver, secs[6], "third fan")
                no_axe_faults(driver, secs[6], "third fan", lambda: click_at(
                    driver, point_on_edge(driver, secs[6], 1), "mouse"))
            for k, sec in enumerate(secs):
                # Every other graph (the dense one second on each page, as
                # following the program steps back at nearly every step).
                for mode in ["zufall", "programm"] if k % 2 == 0 else ["zufall"]:
                    t0 = time.time()
                    played = driver.execute_async_script(PLAY, sec, rng.randrange(1, 2 ** 30),
                                                         mode)
                    # The graph as the page draws it; the native tool is given
                    # the same.
                    n, edges, start = played["n"], [tuple(e) for e in played["edges"]], \
                        played["start"]
                    walk = f"{name} graph {k + 1} ({n} vertices, {len(edges)} edges, {mode})"
                    if os.environ.get("PRACTICE_DEBUG"):
                        print(f"{walk}: {time.time() - t0:.2f}s, {len(played['log'])} actions",
                              file=sys.stderr)
                    if name == "hand":
                        check((n, edges) == graphs[k], f"{walk}: drawn as {edges}")
                    check(str(start) == sec.get_attribute("data-start"),
                          f"{walk}: practice starts at {start}")
                    check(played["left"], f"{walk}: leaving left practice marks behind")
                    steps = compare_walk(oracle, walk, n, edges, start, played, counts)
                    counts["walks"] += 1
                    lines = played["trail"]
                    if mode == "programm" and len(lines) == len(edges):
                        counts["program_trails"] += 1
                        check([f"{u} -> {v}" for u, v in steps] == lines,
                              f"{walk}: following the program's choice walked {steps}, "
                              f"the page's trail is {lines}")
            check_quiet(driver, name)
    finally:
        driver.quit()
    oracle.run()
    print(f"practice: {counts['walks']} walks, {len(oracle.lines)} native questions; "
          f"{counts['allowed']} allowed ({counts['own']} the program's own choice), "
          f"{counts['refused']} refused, {counts['back']} steps back, {counts['far']} clicks "
          f"away from the vertex; {counts['program_trails']} walks following the program "
          f"matched its trail")
    check(counts["walks"] >= 200, f"only {counts['walks']} walks")
    check(counts["refused"] >= 60, f"only {counts['refused']} refusals")
    for f in failures[:40]:
        print("FAIL:", f)
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)


if __name__ == "__main__":
    main()
