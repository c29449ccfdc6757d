#!/usr/bin/env python3
"""The page in a real browser: headless Chromium, driven by Selenium.

Usage: browser_test.py BILD WORK_DIR [--screenshot PNG]

Makes pages with eulerkreis-bild, opens them from files and steps through
them with the arrow keys, Home and End and with the buttons. At every step
it checks what the page shows: how many edges are drawn as walked, which
vertex is marked as current, which trail line is highlighted; on the graph
with edges 0-1, 0-2, 0-3, 2-3 that the first step shows 0 - 1 refused as a
bridge and 0 -> 3 walked; on a walk that gets stuck, the edges never walked
and the refusals after the last edge; that keys act on the graph last
clicked; that the page loaded nothing and raised no script error. Saves a screenshot of
the house graph mid-walk (WORK_DIR/haus.png, or PNG).
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from browser import (By, Graph, check, check_quiet, failures,  # noqa: E402
                     make_page, press, start_browser)
from selenium.webdriver.common.keys import Keys  # noqa: E402

HOUSE = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n"
HOUSE_LINES = ["1 -> 0", "0 -> 2", "2 -> 1", "1 -> 3", "3 -> 4", "4 -> 2"]
BRIDGE_FIRST = "4\n1\n1\n1\n0\n0\n1\nn\n"
TRIANGLE = "3\n1\n1\n1\n"
# Edges 0-1, 0-2, 0-3, 1-2, 1-4, 2-3 and an entry of 3 between 2 and 4.
STUCK = "5\n1\n1\n1\n0\n1\n0\n1\n1\n3\n0\nn\n"

def expect_step(graph, k, start, lines, where):
    """The page shows step k of the walk `lines` that begins at `start`."""
    current = start if k == 0 else int(lines[k - 1].split(" -> ")[1])
    highlighted = [] if k == 0 else [lines[k - 1]]
    got = (graph.walked(), graph.numbers_shown(), graph.current(), graph.highlighted())
    want = (k, k, [current], highlighted)
    check(got == want, f"{where}: step {k}: (walked, numbers, current, line) "
                       f"{got}, expected {want}")
    noun = "Kante" if k == 1 else "Kanten"
    status = (f"Schritt {k} von {len(lines)}: {k} {noun} gegangen, "
              f"aktueller Knoten {current}.")
    check(graph.status() == status, f"{where}: status {graph.status()!r}")
    for button, enabled in (("anfang", k > 0), ("zurueck", k > 0),
                            ("weiter", k < len(lines)), ("ende", k < len(lines))):
        check(graph.button(button).is_enabled() == enabled,
              f"{where}: step {k}: button {button} enabled should be {enabled}")


def house(driver, url, screenshot):
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    expect_step(g, 0, 1, HOUSE_LINES, "house on load")
    # Every step forward with the arrow key, and back.
    body = driver.find_element(By.TAG_NAME, "body")
    for k in range(1, len(HOUSE_LINES) + 1):
        body.send_keys(Keys.ARROW_RIGHT)
        expect_step(g, k, 1, HOUSE_LINES, "house, right arrow")
    body.send_keys(Keys.ARROW_RIGHT)
    expect_step(g, 6, 1, HOUSE_LINES, "house, right arrow past the end")
    check("Der Kantenzug endet am Knoten 2." in g.explanation(),
          f"house at the end: {g.explanation()!r}")
    for k in range(len(HOUSE_LINES) - 1, -1, -1):
        body.send_keys(Keys.ARROW_LEFT)
        expect_step(g, k, 1, HOUSE_LINES, "house, left arrow")
    body.send_keys(Keys.END)
    expect_step(g, 6, 1, HOUSE_LINES, "house, End")
    body.send_keys(Keys.HOME)
    expect_step(g, 0, 1, HOUSE_LINES, "house, Home")
    # The buttons.
    for k in range(1, 4):
        g.button("weiter").click()
        expect_step(g, k, 1, HOUSE_LINES, "house, button Weiter")
    g.button("zurueck").click()
    expect_step(g, 2, 1, HOUSE_LINES, "house, button Zurück")
    g.button("ende").click()
    expect_step(g, 6, 1, HOUSE_LINES, "house, button Ende")
    g.button("anfang").click()
    expect_step(g, 0, 1, HOUSE_LINES, "house, button Anfang")
    # Keys still work after a button had the focus.
    press(driver, Keys.ARROW_RIGHT)
    expect_step(g, 1, 1, HOUSE_LINES, "house, right arrow on a button")
    for _ in range(3):
        press(driver, Keys.ARROW_RIGHT)
    expect_step(g, 4, 1, HOUSE_LINES, "house before the screenshot")
    check_quiet(driver, "house")
    driver.save_screenshot(str(screenshot))


def bridge_first(driver, url):
    lines = ["0 -> 3", "3 -> 2", "2 -> 0", "0 -> 1"]
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    expect_step(g, 0, 0, lines, "bridge first on load")
    check(g.refused() == [], f"bridge first at step 0: refused {g.refused()}")
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    expect_step(g, 1, 0, lines, "bridge first, first step")
    check(g.refused() == ["0-1"], f"first step: refused {g.refused()}, expected 0-1")
    check(g.walked_edges() == ["0-3"], f"first step: walked {g.walked_edges()}")
    text = g.explanation()
    check("Kante 0 - 1 ist eine Brücke des restlichen Graphen; sie wird "
          "zurückgestellt." in text and "Gegangen: 0 -> 3." in text,
          f"first step: explanation {text!r}")
    g.button("weiter").click()
    expect_step(g, 2, 0, lines, "bridge first, second step")
    check(g.refused() == [], f"second step: refused {g.refused()}")
    check("Brücke" not in g.explanation(), f"second step: {g.explanation()!r}")
    check_quiet(driver, "bridge first")


def stuck(driver, url):
    """Entries other than 1 leave four odd lists: the walk stops at 1, goes on
    from 0 and stops at 2, refusing the same bridge twice each time."""
    lines = ["0 -> 1", "0 -> 3", "3 -> 2"]
    driver.get(url)
    g = Graph(driver, driver.find_element(By.CSS_SELECTOR, "section.graph"))
    never = sorted(f"{e.get_attribute('data-u')}-{e.get_attribute('data-v')}"
                   for e in driver.find_elements(By.CSS_SELECTOR, "g.kante.nie"))
    check(never == ["0-2", "1-2", "1-4"], f"stuck: never walked {never}")
    body = driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.ARROW_RIGHT)
    body.send_keys(Keys.ARROW_RIGHT)
    expect_step(g, 2, 0, lines, "stuck, second step")
    check(g.refused() == ["1-2"], f"stuck, second step: refused {g.refused()}")
    check("Kante 1 - 2 ist eine Brücke des restlichen Graphen; sie wird "
          "zurückgestellt. (2-mal geprüft)" in g.explanation(),
          f"stuck, second step: {g.explanation()!r}")
    body.send_keys(Keys.END)
    expect_step(g, 3, 0, lines, "stuck, at the end")
    check(g.refused() == ["0-2"], f"stuck at the end: refused {g.refused()}")
    text = g.explanation()
    check("Danach prüft die Regel noch:" in text and "Kante 2 - 0 ist eine "
          "Brücke" in text, f"stuck at the end: {text!r}")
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
    expect_step(second, 2, 0, ["0 -> 1", "1 -> 2", "2 -> 0"], "second graph")
    expect_step(first, 0, 1, HOUSE_LINES, "first graph untouched")
    check_quiet(driver, "two graphs")


def main():
    bild = sys.argv[1]
    work = pathlib.Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    screenshot = work / "haus.png"
    if len(sys.argv) > 4 and sys.argv[3] == "--screenshot":
        screenshot = pathlib.Path(sys.argv[4])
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
    for f in failures:
        print(f)
    print(f"{len(failures)} failures; screenshot {screenshot}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
