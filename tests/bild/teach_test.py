#!/usr/bin/env python3
"""The page as a teacher projects it and a student reads it, in headless
Chromium.

Usage: teach_test.py BILD PAGE_TEXTS WORK_DIR [--screenshot PNG]

Checks that the introduction is folded and opens; that a refusal is a stop
of its own at the vertex where it happens, with the two parts the refused
edge would separate coloured, its sentences and the schritt event; the note
beside the verdict on every graph where the verdict and the edges disagree
(and none where they agree); autoplay to the end, pausing, and its keys;
the print style (no buttons, the whole walk drawn; a small graph on the
sheet of the title, each further graph on sheets of its own); the title naming the
input; that the keyboard focus stays visible and inside the graph when
a button becomes disabled; and that a page of one graph is one screen,
while a page of several gives each graph a screen of its own. With --screenshot, saves the refusal stop of the
graph with edges 0-1, 0-2, 0-3, 2-3 to PNG.
"""
import base64
import pathlib
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from browser import (By, Graph, check, check_quiet,  # noqa: E402
                     make_page, parts, report, screenshot_option,
                     start_browser)
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402
from texts import Texts  # noqa: E402

HOUSE = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n"
BRIDGE_FIRST = "4\n1\n1\n1\n0\n0\n1\nn\n"
TWO_TRIANGLES = "6\n1\n1\n0\n0\n0\n1\n0\n0\n0\n0\n0\n0\n1\n1\n1\nn\n"
# The square 0-1-2-3 with an entry 3 on 0-2 and 2 on 1-3: a path by parity.
SQUARE_3_2 = "4\n1\n3\n1\n1\n2\n1\nn\n"
# The path 0-1-2 with an entry 3 on 0-2: a circuit by parity.
PATH_3 = "3\n1\n3\n1\nn\n"
# An entry -1 on 0-1, edges 0-2 and 1-2: degrees [0, 0, 2].
MINUS_ONE = "3\n-1\n1\n1\nn\n"
# Edges 0-1, 0-2, 0-3, 1-2, 1-4, 2-3 and an entry 3 on 2-4: the walk stops.
STUCK = "5\n1\n1\n1\n0\n1\n0\n1\n1\n3\n0\nn\n"
NO_EDGE = "2\n3\nn\n"
# Vertex 0 without an edge and the triangle 1-2-3: a right verdict, but the
# walk starts at 0 and takes nothing.
ALONE_AT_START = "4\n0\n0\n0\n1\n1\n1\nn\n"


def section(driver, k=0):
    return driver.find_elements(By.CSS_SELECTOR, "section.graph")[k]


def stop_of(sec):
    return int(sec.get_attribute("data-halt"))


def introduction(driver, url, texts):
    driver.get(url)
    intro = driver.find_element(By.CSS_SELECTOR, "details.einfuehrung")
    paragraphs = intro.find_elements(By.CSS_SELECTOR, "p")
    check(intro.get_attribute("open") is None, "the introduction is open on load")
    check(len(paragraphs) >= 5 and not any(p.is_displayed() for p in paragraphs),
          "the introduction's text shows while folded")
    intro.find_element(By.CSS_SELECTOR, "summary").click()
    check(intro.get_attribute("open") is not None, "the introduction does not open")
    text = intro.text
    for name in ("IntroTrail", "IntroBridge", "IntroFleury", "IntroScanHeading",
                 "IntroScanStart", "IntroScanOrder", "IntroScanRefused", "IntroScanBack",
                 "IntroStops"):
        check(texts[name] in text, f"the introduction lacks {name}")
    check(all(p.is_displayed() for p in paragraphs), "the open introduction hides text")


def refusal_stop(driver, url, texts):
    """Edges 0-1, 0-2, 0-3, 2-3: at 0 the edge 0-1 is refused; the page
    stops there, ring on 0, parts {0, 2, 3} and {1}; then 0 -> 3."""
    driver.get(url)
    sec = section(driver)
    g = Graph(driver, sec)
    driver.execute_script("""
        window.seen = [];
        arguments[0].addEventListener('schritt', e => window.seen.push(e.detail));""", sec)
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    check(stop_of(sec) == 1, f"refusal: stop {stop_of(sec)}")
    got = (g.walked(), g.current(), g.refused(), parts(sec), g.highlighted())
    check(got == (0, [0], ["0-1"], ([0, 2, 3], [1]), []),
          f"refusal: (walked, current, refused, parts, line) {got}")
    # The parts are told apart by colour, and the refused edge stands out.
    fill = driver.execute_script("""
        const f = k => getComputedStyle(arguments[0].querySelector(
            'g.knoten[data-knoten="' + k + '"] circle.rand')).fill;
        return [f(0), f(2), f(3), f(1)];""", sec)
    check(fill[0] == fill[1] == fill[2] and fill[0] != fill[3]
          and "255, 255, 255" not in fill[0] and "255, 255, 255" not in fill[3],
          f"refusal: part colours {fill}")
    dash = driver.execute_script("""return getComputedStyle(arguments[0].querySelector(
        'g.kante[data-u="0"][data-v="1"] .strich')).strokeDasharray;""", sec)
    check(dash not in ("", "none"), f"refusal: the refused edge is not dashed ({dash})")
    text = g.explanation()
    edge = texts("EdgeName", 0, 1)
    for sentence in (texts("RefusalBridge", 0, edge),
                     texts("RefusalParts", texts("PartA", texts.vertices([0, 2, 3])),
                           texts("PartB", texts.vertices([1]))),
                     texts("RefusalWhy", 1, 0, 0),
                     texts("RefusalInstead", texts("EdgeName", 0, 3),
                           texts("InsteadNextEdge", 0))):
        check(sentence in text, f"refusal: {sentence!r} not in {text!r}")
    # The parts' names carry the parts' colours.
    spans = sec.find_elements(By.CSS_SELECTOR, ".erklaerung p.teile span")
    check([s.get_attribute("class") for s in spans] == ["teil-a", "teil-b"],
          "refusal: the parts are not named in their colours")
    check(g.status() == texts("StandBeforeStep", 1, 4, texts("StandWalked", 0, 0), edge),
          f"refusal: status {g.status()!r}")
    g.button("weiter").click()
    got = (g.walked(), g.current(), g.refused(), parts(sec), g.highlighted())
    check(got == (1, [3], [], ([], []), ["0 -> 3"]), f"after the refusal: {got}")
    seen = driver.execute_script("return window.seen;")
    check([(d["schritt"], d["knoten"], d["halt"], d["abgelehnt"], d["teilA"], d["teilB"])
           for d in seen] == [(0, 0, 1, [0, 1], [0, 2, 3], [1]), (1, 3, 2, None, [], [])],
          f"schritt events {seen}")
    check_quiet(driver, "refusal stop")


def truth_notes(driver, bild, work, texts):
    """One graph per way the verdict and the edges disagree; none where they
    agree."""
    rule = texts["TruthRule"]
    no_odd, two_odd = texts["TruthNoOddDegree"], texts("TruthOddDegrees", 2)
    circuit, path = texts["VerdictCircuit"], texts["VerdictPath"]
    cases = [
        ("zwei-dreiecke", TWO_TRIANGLES,
         [rule.format(no_odd, circuit), texts("TruthIs", texts("TruthPartsEven", 2)),
          texts("ApartFromStart", texts("EdgesLie", "3 - 4, 3 - 5 und 4 - 5"), 0)]),
        ("quadrat-3-2", SQUARE_3_2,
         [rule.format(two_odd, path), texts("TruthIs", texts["TruthCircuit"]),
          texts["TruthOtherEntries"]]),
        ("weg-3", PATH_3,
         [rule.format(no_odd, circuit), texts("TruthIs", texts("TruthPath", 0, 2, 0, 2)),
          texts["TruthOtherEntries"]]),
        ("minus-eins", MINUS_ONE,
         [rule.format(no_odd, circuit), texts("TruthIs", texts("TruthPath", 0, 1, 0, 1)),
          texts("TruthNegative", 0, 0, texts["OneEdge"])]),
        ("stecken", STUCK,
         [rule.format(two_odd, path),
          texts("LeftBehind", texts("EdgesStay", "0 - 2, 1 - 2 und 1 - 4"), 4,
                "0, 1, 2 und 4")]),
        ("ohne-kante", NO_EDGE,
         [rule.format(two_odd, path), texts("TruthIs", texts["TruthNoEdges"])]),
        ("allein-am-start", ALONE_AT_START,
         [rule.format(no_odd, circuit), texts("TruthIs", texts["TruthCircuit"]),
          texts("ApartFromStart", texts("EdgesLie", "1 - 2, 1 - 3 und 2 - 3"), 0)]),
    ]
    for name, text, sentences in cases:
        driver.get(make_page(bild, work, name, text))
        notes = driver.find_elements(By.CSS_SELECTOR, "div.wahrheit")
        check(len(notes) == 1 and notes[0].is_displayed(), f"{name}: no truth note shown")
        if len(notes) != 1:
            continue
        shown = [p.text for p in notes[0].find_elements(By.CSS_SELECTOR, "p")]
        for sentence in sentences:
            check(sentence in shown, f"{name}: {sentence!r} not in {shown}")
        # Beside the verdict: right after the dialogue's lines, and marked.
        beside = driver.execute_script(
            "return arguments[0].previousElementSibling.matches('pre.dialog');", notes[0])
        colour = driver.execute_script(
            "return getComputedStyle(arguments[0]).backgroundColor;", notes[0])
        check(beside and colour not in ("rgba(0, 0, 0, 0)", "rgb(255, 255, 255)"),
              f"{name}: the note is not highlighted beside the verdict ({colour})")
        check_quiet(driver, name)
    driver.get(make_page(bild, work, "minus-eins", MINUS_ONE))
    start = driver.find_element(By.CSS_SELECTOR, "p.start").text
    check(start == texts("StartAtOdd", 0) + " " + texts("StartDegreeEven", 0),
          f"minus one: start note {start!r}")
    driver.get(make_page(bild, work, "haus", HOUSE))
    check(driver.find_elements(By.CSS_SELECTOR, "div.wahrheit") == [],
          "house: a truth note where the verdict is right")


def autoplay(driver, url):
    driver.get(url)
    sec = section(driver)
    player = sec.find_element(By.CSS_SELECTOR, "button.spielen")
    last = int(driver.execute_script("return arguments[0].stops.length;", sec)) - 1
    Select(sec.find_element(By.CSS_SELECTOR, "select.tempo")).select_by_value("700")
    # How long each stop stands, from the section's schritt events.
    driver.execute_script("""
        const sec = arguments[0];
        sec.shown = [];
        sec.addEventListener("schritt", (ev) => sec.shown.push(
          [ev.detail.abgelehnt !== null, performance.now()]));""", sec)
    # Started from the keyboard.
    player.send_keys(Keys.ENTER)
    check(player.get_attribute("aria-pressed") == "true", "autoplay does not start")
    deadline = time.time() + 30
    while stop_of(sec) < last and time.time() < deadline:
        time.sleep(0.1)
    check(stop_of(sec) == last, f"autoplay reached stop {stop_of(sec)} of {last}")
    # A refusal has four sentences to read, a step one: a timer never
    # fires early, so a refusal stands at least twice the step's time.
    shown = driver.execute_script("return arguments[0].shown;", sec)
    refusals = [b[1] - a[1] for a, b in zip(shown, shown[1:]) if a[0]]
    check(refusals and min(refusals) >= 2 * 700 - 20,
          f"autoplay at 0.7 s a step shows a refusal for {refusals} ms")
    time.sleep(0.2)
    check(player.get_attribute("aria-pressed") == "false"
          and player.text == player.get_attribute("data-spielen"),
          f"autoplay at the end: {player.text!r}")
    time.sleep(1.0)
    check(stop_of(sec) == last, "autoplay went past the end")
    # Played again from the start, and paused on the way.
    player.click()
    deadline = time.time() + 10
    while stop_of(sec) < 2 and time.time() < deadline:
        time.sleep(0.05)
    player.click()
    paused = stop_of(sec)
    time.sleep(1.6)
    check(0 < paused < last and stop_of(sec) == paused
          and player.get_attribute("aria-pressed") == "false",
          f"autoplay did not pause: at {paused}, now {stop_of(sec)}")
    check_quiet(driver, "autoplay")


def printed(driver, url):
    driver.get(url)
    sections = driver.find_elements(By.CSS_SELECTOR, "section.graph")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    # Printing proper tells the page first (beforeprint); emulated print
    # media reaches its listener at the next frame.
    driver.execute_async_script(
        "requestAnimationFrame(() => requestAnimationFrame(arguments[0]));")
    try:
        hidden = driver.execute_script("""return [...document.querySelectorAll(
            'button, select, .steuerung, p.stand, .erklaerung, details.einfuehrung')]
            .every(e => e.getClientRects().length === 0);""")
        check(hidden, "print: buttons or step texts still shown")
        for k, sec in enumerate(sections):
            edges = driver.execute_script("""return [...arguments[0].querySelectorAll(
                'g.kante')].filter(e => e.dataset.nr !== '0').map(e => [
                getComputedStyle(e.querySelector('.strich')).stroke,
                getComputedStyle(e.querySelector('g.nr')).color,
                getComputedStyle(e.querySelector('.strich')).strokeDasharray,
                e.querySelector('g.nr').getClientRects().length > 0]);""", sec)
            check(len(edges) > 0 and all(s == c and d == "none" and shown
                                         for s, c, d, shown in edges),
                  f"print: graph {k + 1} does not show the whole walk: {edges}")
            # The trail list whole on paper, not in a box that scrolls.
            trail = driver.execute_script("""var ol = arguments[0].querySelector(
                'ol.zeilen'); return [ol.scrollHeight, ol.clientHeight];""", sec)
            check(trail[0] <= trail[1] + 1,
                  f"print: graph {k + 1}'s trail list cut: {trail}")
        breaks = [driver.execute_script("return getComputedStyle(arguments[0]).breakBefore;",
                                        s) for s in sections]
        check(breaks[1:] == ["page"] * (len(sections) - 1),
              f"print: graphs not on sheets of their own: {breaks}")
    finally:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    check(sections[0].find_element(By.CSS_SELECTOR, "button[data-gehe]").is_displayed(),
          "screen: the buttons are gone after print")


# Two triangles on the bridge 2-3: its drawing takes the most height
# print allows it.
TRIANGLES_ON_A_BRIDGE = "6\n1\n1\n0\n0\n0\n1\n0\n0\n0\n1\n0\n0\n1\n1\n1\nn\n"


def printed_sheets(driver, url, want):
    """The page printed on A4: a small graph shares its sheet with the
    title and legend; each further graph takes sheets of its own."""
    driver.get(url)
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})["data"])
    sheets = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
    check(sheets == want, f"print {url}: {sheets} sheets, wanted {want}")


def page_from(bild, work, args, stdin=b""):
    """A page made in WORK_DIR with the arguments `args`, as a URL."""
    page = work / "titel.html"
    with open(page, "wb") as out:
        subprocess.run([bild] + args, input=stdin, stdout=out, check=True, timeout=60,
                       cwd=work)
    return page.resolve().as_uri()


def title(driver, bild, work):
    """The title names the input as given, as text, cut when long."""
    (work / "haus.txt").write_text(HOUSE)
    driver.get(page_from(bild, work, ["haus.txt"]))
    check(driver.title.startswith("haus.txt – Eulerkreis"), f"title {driver.title!r}")
    odd = "<b>x\x01" + "y" * 80
    (work / odd).write_text(HOUSE)
    driver.get(page_from(bild, work, [odd]))
    shown = driver.title.split(" – ")[0]
    check(shown.startswith("<b>x\\x01yy") and "…" in shown and len(shown) == 63
          and driver.find_elements(By.CSS_SELECTOR, "head b, title b, body > b") == [],
          f"title of an odd name: {driver.title!r}")
    driver.get(page_from(bild, work, [], HOUSE.encode()))
    check(driver.title.startswith("Standardeingabe – "), f"stdin title {driver.title!r}")


def focus(driver, url):
    driver.get(url)
    sec = section(driver)
    g = Graph(driver, sec)
    g.button("ende").send_keys(Keys.ENTER)
    last = int(driver.execute_script("return arguments[0].stops.length;", sec)) - 1
    check(stop_of(sec) == last, f"focus: Enter on the end button: stop {stop_of(sec)}")
    state = driver.execute_script("""
        const a = document.activeElement, s = getComputedStyle(a);
        return [arguments[0].contains(a), a.tagName, a.dataset.gehe || '', a.disabled === true,
                a.getClientRects().length > 0, s.outlineStyle, s.outlineWidth, s.boxShadow];""",
                                  sec)
    inside, tag, where, disabled, shown, outline, width, shadow = state
    check(inside and not disabled and shown and (outline != "none" and width != "0px"
                                                 or shadow != "none"),
          f"focus after Enter on the end button: {state}")
    check(tag == "BUTTON" and where == "zurueck", f"focus moved to {tag} {where}")
    # The keyboard goes on from there.
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    check(stop_of(sec) == last - 1, f"focus: Enter on Zurück: stop {stop_of(sec)}")
    g.button("anfang").send_keys(Keys.ENTER)
    where = driver.execute_script("return document.activeElement.dataset.gehe || '';")
    check(stop_of(sec) == 0 and where == "weiter", f"focus after Anfang: {where!r}")
    check_quiet(driver, "focus")


def screens(driver, url, graphs):
    """A page of one graph is one screen, the graph filling it; on a page of
    several, each graph has a screen of its own and the page scrolls."""
    driver.get(url)
    inner, page, heights = driver.execute_script("""
        return [innerHeight, document.documentElement.scrollHeight,
                [...document.querySelectorAll("section.graph")].map((s) => s.getBoundingClientRect().height)];""")
    check(len(heights) == graphs, f"{url}: {len(heights)} graphs")
    check(all(h >= 0.9 * inner for h in heights) if graphs > 1 else heights[0] >= 0.6 * inner,
          f"{url}: graphs {heights} px high in a window of {inner}")
    # One graph: the header and the graph share the window (the graph's
    # least height may overrun a small one a little).
    check((page > graphs * 0.9 * inner) if graphs > 1 else page < 1.1 * inner,
          f"{url}: page {page} px high, window {inner}, {graphs} graphs")


def save_screenshot(driver, url, png):
    """The refusal stop, its section alone, for the README."""
    driver.set_window_size(1200, 900)
    driver.get(url)
    sec = section(driver)
    sec.find_element(By.CSS_SELECTOR, "button[data-gehe='weiter']").click()
    driver.execute_script("arguments[0].scrollIntoView(); document.activeElement.blur();",
                          sec)
    check(stop_of(sec) == 1, "screenshot: not at the refusal")
    sec.screenshot(str(png))


def main():
    bild, texts = str(pathlib.Path(sys.argv[1]).resolve()), Texts(sys.argv[2])
    work = pathlib.Path(sys.argv[3])
    work.mkdir(parents=True, exist_ok=True)
    screenshot = screenshot_option(sys.argv)
    bridge = make_page(bild, work, "bruecke", BRIDGE_FIRST)
    both = make_page(bild, work, "zwei", HOUSE.replace("n\n", "y\n") + BRIDGE_FIRST)
    with tempfile.TemporaryDirectory(prefix="bild-teach-") as profile:
        driver = start_browser(profile, 1000, 760)
        try:
            introduction(driver, bridge, texts)
            refusal_stop(driver, bridge, texts)
            truth_notes(driver, bild, work, texts)
            autoplay(driver, bridge)
            printed(driver, both)
            printed_sheets(driver, bridge, 1)
            printed_sheets(driver, make_page(bild, work, "dreiecke", TRIANGLES_ON_A_BRIDGE), 1)
            printed_sheets(driver, both, 2)
            title(driver, bild, work)
            focus(driver, bridge)
            screens(driver, bridge, 1)
            screens(driver, both, 2)
            if screenshot:
                save_screenshot(driver, bridge, screenshot)
        finally:
            driver.quit()
    if screenshot:
        size = screenshot.stat().st_size if screenshot.is_file() else 0
        check(10000 < size < 200000, f"screenshot {screenshot}: {size} bytes")
    return report()


if __name__ == "__main__":
    sys.exit(main())
