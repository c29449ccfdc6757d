#!/usr/bin/env python3
"""The page in a real browser: headless Chromium, driven by Selenium.

Usage: browser_test.py BILD PAGE_TEXTS WORK_DIR [--screenshot PNG]

Makes pages with eulerkreis-bild, opens them from files and steps through
them with the arrow keys, Home and End and with the buttons. At every step
it checks what the page shows at every stop (the start, each edge taken,
and each refusal, a stop of its own at the vertex where it happens): how
many edges are drawn as walked, which vertex is marked as current, which
trail line is highlighted, the refused edge and the two parts it would
separate, the status line and the buttons; on the graph with edges 0-1,
0-2, 0-3, 2-3 the refusal of 0 - 1 at 0 before 0 -> 3 is walked, with its
sentences; on a walk that gets stuck, the edges never walked and the
refusals where it stops; that keys act on the graph last
clicked; that the page loaded nothing and raised no script error. Saves a screenshot of
the house graph mid-walk (WORK_DIR/haus.png, or PNG).
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from browser import (By, Graph, check, check_quiet,  # noqa: E402
                     make_page, parts, press, report, screenshot_option,
                     start_browser)
from selenium.webdriver.common.keys import Keys  # noqa: E402
from texts import Texts  # noqa: E402

# The page's texts (page_texts), set in main().
T = None

HOUSE = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n"
HOUSE_LINES = ["1 -> 0", "0 -> 2", "2 -> 1", "1 -> 3", "3 -> 4", "4 -> 2"]
BRIDGE_FIRST = "4\n1\n1\n1\n0\n0\n1\nn\n"
TRIANGLE = "3\n1\n1\n1\n"
# Edges 0-1, 0-2, 0-3, 1-2, 1-4, 2-3 and an entry of 3 between 2 and 4.
STUCK = "5\n1\n1\n1\n0\n1\n0\n1\n1\n3\n0\nn\n"

def walked(k, current):
    return T("StandOneWalked", current) if k == 1 else T("StandWalked", k, current)


def stops_of(start, lines, refusals=()):
    """The stops of the walk `lines` from `start`: the start, each edge taken,
    and each refusal (after, u, v, part of u, part of v) on its own before
    the edge after it."""
    total = len(lines)
    stops = [dict(k=0, current=start, line=[], refused=[], parts=([], []),
                  status=T("StandAtStep", 0, total, walked(0, start)))]
    for k in range(total + 1):
        for after, u, v, side_u, side_v in refusals:
            if after != k:
                continue
            edge = T("EdgeName", u, v)
            status = (T("StandBeforeStep", k + 1, total, walked(k, u), edge) if k < total
                      else T("StandAfterLast", k, total, walked(k, u), edge))
            stops.append(dict(
                k=k, current=u, line=[lines[k - 1]] if k else [],
                refused=[f"{min(u, v)}-{max(u, v)}"], parts=(side_u, side_v),
                status=status))
        if k < total:
            current = int(lines[k].split(" -> ")[1])
            stops.append(dict(k=k + 1, current=current, line=[lines[k]], refused=[],
                              parts=([], []),
                              status=T("StandAtStep", k + 1, total, walked(k + 1, current))))
    return stops


def expect_stop(graph, stops, i, where):
    """The page shows stop i of `stops`: the edges walked and their numbers,
    the current vertex, the highlighted trail line, the refused edge and the
    two parts it would separate, the status line and the buttons."""
    s = stops[i]
    got = (graph.walked(), graph.numbers_shown(), graph.current(), graph.highlighted(),
           graph.refused(), parts(graph.section))
    want = (s["k"], s["k"], [s["current"]], s["line"], s["refused"], s["parts"])
    check(got == want, f"{where}: stop {i}: (walked, numbers, current, line, refused, "
                       f"parts) {got}, expected {want}")
    check(graph.status() == s["status"], f"{where}: stop {i}: status {graph.status()!r}, "
                                         f"expected {s['status']!r}")
    last = len(stops) - 1
    for button, enabled in (("anfang", i > 0), ("zurueck", i > 0),
                            ("weiter", i < last), ("ende", i < last)):
        check(graph.button(button).is_enabled() == enabled,
              f"{where}: stop {i}: button {button} enabled should be {enabled}")


def house_stops():
    return stops_of(1, HOUSE_LINES)


def house(driver, url, screenshot):
    stops = house_stops()
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    expect_stop(g, stops, 0, "house on load")
    # Every step forward with the arrow key, and back.
    body = driver.find_element(By.TAG_NAME, "body")
    for k in range(1, len(HOUSE_LINES) + 1):
        body.send_keys(Keys.ARROW_RIGHT)
        expect_stop(g, stops, k, "house, right arrow")
    body.send_keys(Keys.ARROW_RIGHT)
    expect_stop(g, stops, 6, "house, right arrow past the end")
    check(T("StopTrailEnds", 2) in g.explanation(),
          f"house at the end: {g.explanation()!r}")
    for k in range(len(HOUSE_LINES) - 1, -1, -1):
        body.send_keys(Keys.ARROW_LEFT)
        expect_stop(g, stops, k, "house, left arrow")
    body.send_keys(Keys.END)
    expect_stop(g, stops, 6, "house, End")
    body.send_keys(Keys.HOME)
    expect_stop(g, stops, 0, "house, Home")
    # The buttons.
    for k in range(1, 4):
        g.button("weiter").click()
        expect_stop(g, stops, k, "house, button Weiter")
    g.button("zurueck").click()
    expect_stop(g, stops, 2, "house, button Zurück")
    g.button("ende").click()
    expect_stop(g, stops, 6, "house, button Ende")
    g.button("anfang").click()
    expect_stop(g, stops, 0, "house, button Anfang")
    # Keys still work after a button had the focus.
    press(driver, Keys.ARROW_RIGHT)
    expect_stop(g, stops, 1, "house, right arrow on a button")
    for _ in range(3):
        press(driver, Keys.ARROW_RIGHT)
    expect_stop(g, stops, 4, "house before the screenshot")
    check_quiet(driver, "house")
    driver.save_screenshot(str(screenshot))


def bridge_first(driver, url):
    """At 0 the edge 0-1 is a bridge: the page stops there, before 0 -> 3 is
    taken, with the parts {0, 2, 3} and {1}."""
    lines = ["0 -> 3", "3 -> 2", "2 -> 0", "0 -> 1"]
    stops = stops_of(0, lines, [(0, 0, 1, [0, 2, 3], [1])])
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    body = driver.find_element(By.TAG_NAME, "body")
    expect_stop(g, stops, 0, "bridge first on load")
    body.send_keys(Keys.ARROW_RIGHT)
    expect_stop(g, stops, 1, "bridge first, the refusal")
    text = g.explanation()
    check(T("RefusalBridge", 0, T("EdgeName", 0, 1)) in text
          and T("RefusalParts", T("PartA", T.vertices([0, 2, 3])), T("PartB", T.vertices([1])))
          in text
          and T("RefusalInstead", T("EdgeName", 0, 3), T("InsteadNextEdge", 0)) in text
          and T["StopWalked"].split("{}")[0] not in text,
          f"the refusal: explanation {text!r}")
    g.button("weiter").click()
    expect_stop(g, stops, 2, "bridge first, first step")
    check(g.walked_edges() == ["0-3"], f"first step: walked {g.walked_edges()}")
    check(T("StopWalked", "0 -> 3") in g.explanation()
          and T("RefusalBridge", 0, T("EdgeName", 0, 1)) not in g.explanation(),
          f"first step: {g.explanation()!r}")
    for i in range(3, len(stops)):
        body.send_keys(Keys.ARROW_RIGHT)
        expect_stop(g, stops, i, "bridge first, on to the end")
    for i in range(len(stops) - 2, -1, -1):
        g.button("zurueck").click()
        expect_stop(g, stops, i, "bridge first, back to the start")
    check_quiet(driver, "bridge first")


def stuck(driver, url):
    """Entries other than 1 leave four odd lists: the walk stops at 1, goes on
    from 0 and stops at 2, refusing the same bridge twice each time."""
    lines = ["0 -> 1", "0 -> 3", "3 -> 2"]
    stops = stops_of(0, lines, [(1, 1, 2, [1, 4], [0, 2, 3]), (3, 2, 0, [1, 2, 4], [0])])
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    never = sorted(f"{e.get_attribute('data-u')}-{e.get_attribute('data-v')}"
                   for e in driver.find_elements(By.CSS_SELECTOR, "g.kante.nie"))
    check(never == ["0-2", "1-2", "1-4"], f"stuck: never walked {never}")
    body = driver.find_element(By.TAG_NAME, "body")
    for i in range(1, len(stops)):
        body.send_keys(Keys.ARROW_RIGHT)
        expect_stop(g, stops, i, "stuck, forward")
        text = g.explanation()
        if i == 2:
            check(T("RefusalBridge", 1, T("EdgeName", 1, 2)) + T("RefusalTimes", 2) in text
                  and T("RefusalStuck", 1, 0) in text, f"stuck at 1: {text!r}")
    text = g.explanation()
    check(T("RefusalBridge", 2, T("EdgeName", 2, 0)) in text
          and T("RefusalStuckEnd", 2) in text and T("StopTrailEnds", 2) in text,
          f"stuck at the end: {text!r}")
    body.send_keys(Keys.HOME)
    expect_stop(g, stops, 0, "stuck, Home")
    body.send_keys(Keys.END)
    expect_stop(g, stops, len(stops) - 1, "stuck, End")
    check_quiet(driver, "stuck")


def two_graphs(driver, url):
    driver.get(url)
    sections = driver.find_elements(By.CSS_SELECTOR, "section.graph")
    check(len(sections) == 2, f"two graphs: {len(sections)} sections")
    if len(sections) != 2:
        return
    first, second = Graph(driver, sections[0]), Graph(driver, sections[1])
    second.button("weiter").click()
    press(driver, Keys.ARROW_RIGHT)
    expect_stop(second, stops_of(0, ["0 -> 1", "1 -> 2", "2 -> 0"]), 2, "second graph")
    expect_stop(first, house_stops(), 0, "first graph untouched")
    check_quiet(driver, "two graphs")


def main():
    global T
    bild = sys.argv[1]
    T = Texts(sys.argv[2])
    work = pathlib.Path(sys.argv[3])
    work.mkdir(parents=True, exist_ok=True)
    screenshot = screenshot_option(sys.argv, work / "haus.png")
    pages = {
        "haus": make_page(bild, work, "haus", HOUSE),
        "bruecke": make_page(bild, work, "bruecke", BRIDGE_FIRST),
        "stecken": make_page(bild, work, "stecken", STUCK),
        "zwei": make_page(bild, work, "zwei", HOUSE.replace("n\n", "y\n") + TRIANGLE),
    }
    with tempfile.TemporaryDirectory(prefix="bild-browser-") as profile:
        driver = start_browser(profile)
        try:
            house(driver, pages["haus"], screenshot)
            bridge_first(driver, pages["bruecke"])
            stuck(driver, pages["stecken"])
            two_graphs(driver, pages["zwei"])
        finally:
            driver.quit()
    check(screenshot.is_file() and screenshot.stat().st_size > 10000,
          f"no screenshot at {screenshot}")
    return report(f"; screenshot {screenshot}")


if __name__ == "__main__":
    sys.exit(main())
