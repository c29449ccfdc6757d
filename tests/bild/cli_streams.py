#!/usr/bin/env python3
"""eulerkreis-bild on real streams: a file or standard input, a standard
output that cannot be written, and the SVG as an XML document.

Usage: cli_streams.py BILD WORK_DIR
"""
import os
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

HOUSE = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n"
HOUSE_LINES = ["1 -> 0", "0 -> 2", "2 -> 1", "1 -> 3", "3 -> 4", "4 -> 2"]
SVG = "{http://www.w3.org/2000/svg}"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def one_error_line(err, start="eulerkreis-bild: "):
    text = err.decode("ascii", "replace")
    return text.startswith(start) and text.endswith("\n") and text.count("\n") == 1 \
        and all(" " <= c <= "~" for c in text[:-1])


def main():
    bild = sys.argv[1]
    work = pathlib.Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    house = work / "haus.txt"
    house.write_text(HOUSE)

    # The file and standard input give the same page; with a file,
    # standard input is not touched (here it is closed).
    from_stdin = subprocess.run([bild], input=HOUSE.encode(), capture_output=True,
                                timeout=60)
    check(from_stdin.returncode == 0 and from_stdin.stderr == b"",
          f"stdin: status {from_stdin.returncode}, stderr {from_stdin.stderr!r}")
    from_file = subprocess.run([bild, str(house)], stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=60, close_fds=True)
    check(from_file.returncode == 0, f"file: status {from_file.returncode}")
    check(from_file.stdout == from_stdin.stdout, "file and stdin pages differ")
    check(from_file.stdout.startswith(b"<!DOCTYPE html>"), "not a page")
    check(all(b < 0x80 for b in from_file.stdout), "page not plain ASCII")

    # A full disk: status 2 and one line, not a silent 0.
    with open("/dev/full", "wb") as full:
        r = subprocess.run([bild, str(house)], stdout=full, stderr=subprocess.PIPE,
                           timeout=60)
    check(r.returncode == 2, f"/dev/full: status {r.returncode}")
    check(r.stderr == b"eulerkreis-bild: Standardausgabe nicht schreibbar: "
          b"kein Platz mehr auf dem Gerät\n", f"/dev/full: stderr {r.stderr!r}")

    # A reader that has gone away.
    read_end, write_end = os.pipe()
    os.close(read_end)
    r = subprocess.run([bild, str(house)], stdout=write_end, stderr=subprocess.PIPE,
                       timeout=60)
    os.close(write_end)
    check(r.returncode == 2, f"closed pipe: status {r.returncode}")
    check(one_error_line(r.stderr, "eulerkreis-bild: Standardausgabe nicht schreibbar: "),
          f"closed pipe: stderr {r.stderr!r}")

    # An error leaves standard output empty.
    r = subprocess.run([bild], input=b"5\n1\n", capture_output=True, timeout=60)
    check(r.returncode == 1 and r.stdout == b"" and one_error_line(r.stderr),
          f"bad input: status {r.returncode}, stdout {len(r.stdout)} bytes, "
          f"stderr {r.stderr!r}")

    # --svg: a well-formed SVG document with the whole trail numbered.
    r = subprocess.run([bild, "--svg", str(house)], capture_output=True, timeout=60)
    check(r.returncode == 0 and r.stderr == b"", f"--svg: status {r.returncode}")
    try:
        root = ET.fromstring(r.stdout)
    except ET.ParseError as e:
        failures.append(f"--svg is not XML: {e}")
        root = None
    if root is not None:
        check(root.tag == SVG + "svg", f"--svg root is {root.tag}")
        edges = [g for g in root.iter(SVG + "g") if "kante" in g.get("class", "").split()]
        order = sorted((int(g.get("data-nr")), g.get("data-u"), g.get("data-v"))
                       for g in edges)
        check([nr for nr, _, _ in order] == [1, 2, 3, 4, 5, 6],
              f"--svg edge numbers {order}")
        walked = [f"{u}-{v}" for _, u, v in order]
        want = ["-".join(sorted(line.split(" -> "))) for line in HOUSE_LINES]
        check(walked == want, f"--svg walk {walked}, expected {want}")
        numbers = [t.text for g in edges for t in g.iter(SVG + "text")]
        check(sorted(numbers, key=int) == [str(k) for k in range(1, 7)],
              f"--svg numbers shown {numbers}")
        marks = sorted(t.text for t in root.iter(SVG + "text")
                       if t.get("class") == "marke")
        check(marks == ["Ende", "Start"], f"--svg marks {marks}")

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
