#!/usr/bin/env python3
"""eulerkreis-bild on real streams: a file or standard input, a standard
output that cannot be written, and the SVG as an XML document.

Usage: cli_streams.py BILD PAGE_TEXTS WORK_DIR
"""
import os
import pathlib
import pty
import re
import select
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from texts import Texts  # noqa: E402

TEXTS = Texts(sys.argv[2]) if len(sys.argv) > 2 else None
HOUSE = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n"
HOUSE_TRAIL = [(1, 0), (0, 2), (2, 1), (1, 3), (3, 4), (4, 2)]
SVG = "{http://www.w3.org/2000/svg}"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def one_error_line(err, start=None):
    start = start or TEXTS.error_line("Picture", "").rstrip("\n")
    try:
        text = err.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return text.startswith(start) and text.endswith("\n") and text.count("\n") == 1 \
        and all(c >= " " and not "\x7f" <= c < "\xa0" for c in text[:-1])


def terminal_output(master):
    """What the program wrote to the terminal, read until it is closed."""
    data = b""
    while True:
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            return data
        try:
            chunk = os.read(master, 1 << 16)
        except OSError:  # the terminal closed with the program
            return data
        if not chunk:
            return data
        data += chunk


def on_terminal(bild, house):
    master, slave = pty.openpty()
    r = subprocess.run([bild, str(house)], stdin=subprocess.DEVNULL, stdout=slave,
                       stderr=subprocess.PIPE, timeout=60)
    os.close(slave)
    shown = terminal_output(master)
    os.close(master)
    check(r.returncode == 1 and one_error_line(r.stderr) and
          b"-o" in r.stderr and shown == b"",
          f"page to a terminal: status {r.returncode}, stderr {r.stderr!r}, "
          f"screen {shown[:80]!r}")

    # The page is larger than a terminal's buffer: read while it writes.
    master, slave = pty.openpty()
    proc = subprocess.Popen([bild, "-o", "-", str(house)], stdin=subprocess.DEVNULL,
                            stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    shown = terminal_output(master)
    err = proc.communicate(timeout=60)[1]
    os.close(master)
    check(proc.returncode == 0 and b"<!DOCTYPE html>" in shown,
          f"-o - to a terminal: status {proc.returncode}, stderr {err!r}")

    # Typed on a terminal: the notice first, then the page once Ctrl-D ends
    # the input.
    master, slave = pty.openpty()
    proc = subprocess.Popen([bild], stdin=slave, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    os.close(slave)
    os.write(master, HOUSE.encode() + b"\x04")
    out, err = proc.communicate(timeout=60)
    os.close(master)
    notice = TEXTS.error_line("Picture", TEXTS("HelpHint", TEXTS["ReadsTerminal"],
                                               TEXTS["Picture"]))
    check(proc.returncode == 0 and out.startswith(b"<!DOCTYPE html>") and
          err == notice.encode(),
          f"typed on a terminal: status {proc.returncode}, stderr {err!r}")


def main():
    bild = sys.argv[1]
    work = pathlib.Path(sys.argv[3])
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
    page_text = from_file.stdout.decode("utf-8", "replace")
    check("\ufffd" not in page_text, "page not UTF-8")
    check("Schritt für Schritt" in page_text and "fuer" not in page_text,
          "page not in German spelling")

    # -o: the same page in a file, nothing on standard output.
    r = subprocess.run([bild, "-o", str(work / "haus.html"), str(house)],
                       capture_output=True, timeout=60)
    check(r.returncode == 0 and r.stdout == b"" and r.stderr == b"",
          f"-o: status {r.returncode}, stderr {r.stderr!r}")
    check((work / "haus.html").read_bytes() == from_stdin.stdout, "-o: other page")

    # A terminal on standard output gets no page unless -o - asks for it; the
    # refusal comes before anything is read. A terminal on standard input is
    # told that the program reads it now.
    on_terminal(bild, house)

    # A full disk: status 2 and one line, not a silent 0.
    with open("/dev/full", "wb") as full:
        r = subprocess.run([bild, str(house)], stdout=full, stderr=subprocess.PIPE,
                           timeout=60)
    check(r.returncode == 2, f"/dev/full: status {r.returncode}")
    full = TEXTS.error_line("Picture", TEXTS("OutputUnwritable", TEXTS.errno["ENOSPC"]))
    check(r.stderr == full.encode(), f"/dev/full: stderr {r.stderr!r}")

    # A reader that has gone away.
    read_end, write_end = os.pipe()
    os.close(read_end)
    r = subprocess.run([bild, str(house)], stdout=write_end, stderr=subprocess.PIPE,
                       timeout=60)
    os.close(write_end)
    check(r.returncode == 2, f"closed pipe: status {r.returncode}")
    unwritable = TEXTS.error_line("Picture", TEXTS["OutputUnwritable"])
    check(one_error_line(r.stderr) and
          re.fullmatch(re.escape(unwritable).replace(re.escape("{}"), ".*"),
                       r.stderr.decode("utf-8"), re.S),
          f"closed pipe: stderr {r.stderr!r}")

    # An error leaves standard output empty.
    r = subprocess.run([bild], input=b"5\n1\n", capture_output=True, timeout=60)
    check(r.returncode == 1 and r.stdout == b"" and one_error_line(r.stderr),
          f"bad input: status {r.returncode}, stdout {len(r.stdout)} bytes, "
          f"stderr {r.stderr!r}")

    # The input bound, 16 MiB, through the real reading of a file and of
    # standard input: a byte more is refused before anything is drawn.
    bound = 16 << 20
    big = work / "gross.txt"
    for size, source, refused in [(bound, "file", False), (bound + 1, "file", True),
                                  (bound + 1, "stdin", True)]:
        data = HOUSE.encode() + b"\n" * (size - len(HOUSE))
        if source == "file":
            big.write_bytes(data)
            r = subprocess.run([bild, str(big)], stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=60)
        else:
            r = subprocess.run([bild], input=data, capture_output=True, timeout=60)
        what = f"{size} bytes from {source}"
        if refused:
            too_large = TEXTS.error_line("Picture", TEXTS("InputTooLarge", "16"))
            check(r.returncode == 1 and r.stdout == b"" and
                  r.stderr == too_large.encode(),
                  f"{what}: status {r.returncode}, stderr {r.stderr!r}")
        else:
            check(r.returncode == 0 and r.stdout == from_stdin.stdout,
                  f"{what}: status {r.returncode}, stderr {r.stderr!r}")
    big.unlink()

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
        want = ["%d-%d" % (min(u, v), max(u, v)) for u, v in HOUSE_TRAIL]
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
