#!/usr/bin/env python3
"""The package sets of setup/packages.txt against what the targets need.

The sets are read by setup/need itself (--list), so a package counts only
by its whole name, as apt-get gets it: `make` is not in a set because
`cmake` is. Then:
  - each need below, where its file shows it, is in the set that holds it;
  - every tree the Makefile configures installs, before configuring, the
    packages of the sets its preset builds with: a tree with the tests
    those of the test set and the page's tools, every tree those of the
    build set, and so on;
  - the targets that build the picture program install its sets.

Usage: package_sets.py SOURCE_DIR
"""
import json
import pathlib
import re
import subprocess
import sys

# (set, package, file, what in the file shows the need)
NEEDS = [
    ("build", "make", "Makefile", r"^check: "),
    ("build", "cmake", "Makefile", r"\bcmake --preset\b"),
    ("build", "ninja-build", "CMakePresets.json", r'"generator": "Ninja"'),
    ("build", "g++", "CMakePresets.json", r'"CMAKE_CXX_COMPILER": "g\+\+"'),
    ("build", "gzip", "cmake/manual_page.cmake", r"find_program\(\w+ gzip\b"),
    ("bild", "libgraphviz-dev", "CMakeLists.txt", r"pkg_check_modules\(GRAPHVIZ\b.*\blibgvc\b"),
    ("bild", "pkg-config", "CMakeLists.txt", r"find_package\(PkgConfig\)"),
    ("practice", "clang-14", "cmake/practice_module.cmake", r"clang\+\+-14"),
    ("practice", "wasi-libc", "cmake/practice_module.cmake", r"wasm32-wasi"),
    ("test", "libgtest-dev", "tests/CMakeLists.txt", r"find_package\(GTest\b"),
    ("test", "python3", "tests/e2e/CMakeLists.txt", r"find_package\(Python3\b"),
    ("test", "tmux", "tests/terminal/terminal_session.py", r'\["tmux"'),
    ("test", "lintian", "tests/install/check_lintian.cmake", r"find_program\(\w+ lintian\)"),
    ("test", "groff-base", "tests/install/manual_page.cmake", r"foreach\(tool groff\b"),
    ("test", "man-db", "tests/install/manual_page.cmake", r"foreach\(tool groff man\)"),
    ("test", "dpkg-dev", "tests/install/CMakeLists.txt", r"check_package\.cmake"),
    ("test", "file", "tests/install/CMakeLists.txt", r"check_package\.cmake"),
    ("test", "time", "tests/faults/faults.py", r'^TIME = "/usr/bin/time"'),
    ("test", "clang-14", "CMakePresets.json", r'"CMAKE_CXX_COMPILER": "clang\+\+-14"'),
    ("test", "libclang-rt-14-dev", "cmake/compiler_options.cmake", r"-fsanitize=fuzzer"),
    ("test", "clang-tidy-14", "Makefile", r"^CLANG_TIDY \?= run-clang-tidy-14$"),
    ("test", "clang-format-14", "Makefile", r"^CLANG_FORMAT \?= clang-format-14$"),
    ("test", "libbenchmark-dev", "bench/CMakeLists.txt", r"find_package\(benchmark\b"),
    ("test", "chromium", "tests/support/browser.py", r'"/usr/lib/chromium/chromium"'),
    ("test", "chromium-driver", "tests/support/browser.py", r'"chromedriver"'),
    ("test", "python3-selenium", "tests/support/browser.py", r"^from selenium import"),
    ("web", "nodejs", "tests/bild/CMakeLists.txt", r"find_program\(EULERKREIS_NODE NAMES node\b"),
    ("web", "npm", "setup/need", r"\bnpm ci\b"),
    ("package", "dpkg-dev", "Makefile", r"--target package"),
    ("package", "file", "Makefile", r"--target package"),
    ("bench", "libbenchmark-dev", "bench/CMakeLists.txt", r"find_package\(benchmark\b"),
    ("bench", "python3", "Makefile", r"python3 bench/run\.py"),
    ("coverage", "gcovr", "Makefile", r"^\tgcovr "),
    ("fresh", "debootstrap", "setup/fresh-check", r"^debootstrap "),
]


def sets_of(src):
    """Every set's packages, as setup/need lists them."""
    names = []
    for line in (src / "setup/packages.txt").read_text().splitlines():
        m = re.match(r"\s*([a-z0-9-]+):", line)
        if m and not line.lstrip().startswith("#") and m.group(1) not in names:
            names.append(m.group(1))
    return {name: set(subprocess.run([str(src / "setup/need"), "--list", name],
                                     check=True, capture_output=True, text=True)
                      .stdout.split())
            for name in names}


def makefile_needs(makefile):
    """The sets each need-X target installs, and the need-X targets each
    target or tree (build/P/build.ninja) asks for, prerequisites or
    order-only, lines joined."""
    text = re.sub(r"\\\n", " ", makefile)
    installs = {}
    for m in re.finditer(r"^(need-[a-z]+):\n\t@?setup/need ([a-z ]+)$", text, re.M):
        installs[m.group(1)] = set(m.group(2).split())
    asks = {}
    for m in re.finditer(r"^([^\t#=\n][^:=\n]*):(?!=)([^\n]*)$", text, re.M):
        for target in m.group(1).split():
            asks.setdefault(target, set()).update(
                w for w in m.group(2).replace("|", " ").split() if w.startswith("need-"))
    return installs, asks


def main():
    src = pathlib.Path(sys.argv[1]).resolve()
    failures = []
    sets = sets_of(src)

    for name, package, file, pattern in NEEDS:
        shown = re.search(pattern, (src / file).read_text(), re.M)
        if not shown:
            failures.append(f"{file} no longer shows /{pattern}/; is {package} still "
                            f"needed in the set {name}? (tests/setup/package_sets.py)")
        elif package not in sets.get(name, set()):
            failures.append(f"set {name} lacks {package}, which {file} needs")

    installs, asks = makefile_needs((src / "Makefile").read_text())
    for need, named in installs.items():
        unknown = named - sets.keys()
        if unknown:
            failures.append(f"{need} installs unknown sets {sorted(unknown)}")

    def packages(names):
        return set().union(*(sets.get(n, set()) for n in names))

    def sets_for(target):
        return set().union(*(installs.get(n, set()) for n in asks.get(target, ())))

    presets = json.loads((src / "CMakePresets.json").read_text())["configurePresets"]
    by_name = {p["name"]: p for p in presets}

    def cache(preset):
        values = {}
        for parent in ([preset["inherits"]] if isinstance(preset.get("inherits"), str)
                       else preset.get("inherits", [])):
            values.update(cache(by_name[parent]))
        values.update(preset.get("cacheVariables", {}))
        return values

    for preset in presets:
        if preset.get("hidden"):
            continue
        tree = f"build/{preset['name']}/build.ninja"
        values = cache(preset)
        wanted = {"build"}
        if values.get("EULERKREIS_TESTS") == "ON":
            wanted |= {"bild", "practice", "test", "web"}
        if values.get("EULERKREIS_BENCH") == "ON":
            wanted |= {"bench"}
        if values.get("EULERKREIS_COVERAGE") == "ON":
            wanted |= {"coverage"}
        if values.get("CMAKE_CXX_COMPILER", "").startswith("clang"):
            wanted |= {"test"}  # clang 14 comes with the test set
        got = sets_for(tree)
        lacking = packages(wanted) - packages(got)
        if lacking:
            failures.append(f"{tree} installs the sets {sorted(got)} before "
                            f"configuring, without {sorted(lacking)}")

    # Whatever builds the picture program in the release tree installs its
    # sets; the everyday targets theirs.
    for target, wanted in [("run", {"build"}), ("bild", {"build", "bild", "practice"}),
                           ("release", {"build", "bild", "practice"}),
                           ("package", {"build", "bild", "practice", "package"}),
                           ("bench", {"build", "bild", "practice", "bench"}),
                           ("test", {"build", "bild", "practice", "test", "web"}),
                           ("web-lint", {"test", "web"}),
                           ("fresh-check", {"fresh"})]:
        got = sets_for(target)
        lacking = packages(wanted) - packages(got)
        if lacking:
            failures.append(f"make {target} installs the sets {sorted(got)}, "
                            f"without {sorted(lacking)}")

    for f in failures:
        print(f)
    print(f"{len(sets)} sets, {len(NEEDS)} needs, {len(presets)} presets; "
          f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
