"""The page in a real browser: what every browser test of the page shares.

Starts Debian's headless Chromium through Selenium with nothing fetched
from the net, makes pages with eulerkreis-bild, reads what a graph's
section shows, and gathers failures instead of stopping at the first.
"""
import os
import pathlib
import shutil
import subprocess
import sys

# Debian's Selenium lives in the system Python, which need not be the first
# python3 on the path; it is looked for when the test runs, not when the
# build is configured, so that installing it later is enough.
try:
    import selenium  # noqa: F401
except ImportError:
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) \
            and os.access(SYSTEM_PYTHON, os.X_OK):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    sys.exit(f"{pathlib.Path(sys.argv[0]).name}: Selenium fehlt (setup/need test installiert "
             "python3-selenium, chromium und chromium-driver)")
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def find_program(*names):
    for name in names:
        path = shutil.which(name) or (name if pathlib.Path(name).is_file() else None)
        if path:
            return path
    sys.exit(f"none of {names} found (setup/need test installs chromium and chromium-driver)")


def start_browser(profile, width=1100, height=760):
    options = Options()
    # Debian's /usr/bin/chromium is a shell wrapper; the driver wants the binary.
    options.binary_location = find_program("/usr/lib/chromium/chromium", "chromium")
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 f"--window-size={width},{height}"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # An explicit driver, so that Selenium never looks for one on the net.
    service = Service(executable_path=find_program("chromedriver",
                                                   "/usr/lib/chromium/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def make_page(bild, work, name, text):
    source = work / f"{name}.txt"
    source.write_text(text)
    page = work / f"{name}.html"
    with open(page, "wb") as out:
        r = subprocess.run([bild, str(source)], stdout=out, stderr=subprocess.PIPE,
                           timeout=60)
    if r.returncode != 0:
        sys.exit(f"eulerkreis-bild {source}: status {r.returncode}: {r.stderr!r}")
    return page.resolve().as_uri()


class Graph:
    """What one section.graph of the page shows now."""

    def __init__(self, driver, section):
        self.driver = driver
        self.section = section

    def walked(self):
        return len(self.section.find_elements(By.CSS_SELECTOR, "g.kante.gegangen"))

    def numbers_shown(self):
        return sum(1 for e in self.section.find_elements(By.CSS_SELECTOR, "g.kante .nr")
                   if e.is_displayed())

    def current(self):
        marked = self.section.find_elements(By.CSS_SELECTOR, "g.knoten.aktuell")
        return [int(v.get_attribute("data-knoten")) for v in marked]

    def highlighted(self):
        return [li.text for li in self.section.find_elements(By.CSS_SELECTOR,
                                                              "li.zeile.aktuell")]

    def refused(self):
        return sorted(f"{e.get_attribute('data-u')}-{e.get_attribute('data-v')}"
                      for e in self.section.find_elements(By.CSS_SELECTOR,
                                                          "g.kante.abgelehnt"))

    def walked_edges(self):
        return sorted(f"{e.get_attribute('data-u')}-{e.get_attribute('data-v')}"
                      for e in self.section.find_elements(By.CSS_SELECTOR,
                                                          "g.kante.gegangen"))

    def status(self):
        return self.section.find_element(By.CSS_SELECTOR, "p.stand").text

    def explanation(self):
        return self.section.find_element(By.CSS_SELECTOR, ".erklaerung").text

    def button(self, where):
        return self.section.find_element(By.CSS_SELECTOR,
                                         f"button[data-gehe='{where}']")


def press(driver, key):
    driver.switch_to.active_element.send_keys(key)


# axe-core, the accessibility engine, as package-lock.json pins it.
AXE = pathlib.Path(__file__).resolve().parents[2] / "node_modules" / "axe-core" / "axe.min.js"


def axe_violations(driver, within=None):
    """axe-core's violations on the page as it stands now (or inside the
    elements the CSS selector `within` names), each as (rule, impact,
    number of elements, the first element's selector)."""
    if not AXE.is_file():
        sys.exit(f"{AXE} fehlt (setup/need web installiert axe-core)")
    driver.execute_script(AXE.read_text())
    return [tuple(v) for v in driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const within = arguments[0];
        axe.run(within ? { include: [[within]] } : document, { resultTypes: ["violations"] }).then(
          (r) => done(r.violations.map((v) =>
            [v.id, v.impact, v.nodes.length, v.nodes[0].target.join(" ")])),
          (e) => done([["axe", "error", 0, String(e)]]));""", within)]


def check_quiet(driver, where):
    loaded = driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name);")
    check(loaded == [], f"{where}: the page loaded {loaded}")
    errors = [e for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
    check(errors == [], f"{where}: browser errors {errors}")


def parts(section):
    """The vertices coloured as the two parts of a refused edge: (a, b)."""
    return tuple(sorted(int(v.get_attribute("data-knoten")) for v in
                        section.find_elements(By.CSS_SELECTOR, f"g.knoten.{cls}"))
                 for cls in ("teil-a", "teil-b"))


def screenshot_option(args, default=None):
    """The PNG named by `--screenshot PNG` among the command's arguments,
    else `default`."""
    if "--screenshot" in args[:-1]:
        return pathlib.Path(args[args.index("--screenshot") + 1])
    return default


def report(what=""):
    """Prints every failure and their count (with `what` after it); the
    test's exit status."""
    for f in failures:
        print(f)
    print(f"{len(failures)} failures{what}")
    return 1 if failures else 0
