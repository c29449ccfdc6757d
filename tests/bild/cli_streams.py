#!/usr/bin/env python3
"""eulerkreis-bild on real streams: a file or standard input, a standard
output that cannot be written, too little memory, and the SVG as an XML
document.

Usage: cli_streams.py BILD PAGE_TEXTS WORK_DIR
"""
import os
import pathlib
import pty
import re
import resource
import select
import signal
import subprocess
import sys
import threading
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


def untitled(page):
    """The page without the input's name in its title, which alone tells
    a file from standard input."""
    return re.sub("<title>[^<]*? – ".encode(), b"<title>", page, count=1)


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


def to_terminal(command):
    """Runs `command` with a terminal as standard output, read while it
    runs (a page is more than a terminal holds unread)."""
    master, slave = pty.openpty()
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=slave,
                            stderr=subprocess.PIPE)
    os.close(slave)
    shown = terminal_output(master)
    os.close(master)
    err = proc.stderr.read()
    proc.stderr.close()
    proc.wait(timeout=60)
    return subprocess.CompletedProcess(command, proc.returncode, None, err), shown


def on_terminal(bild, house):
    r, shown = to_terminal([bild, str(house)])
    check(r.returncode == 1 and one_error_line(r.stderr) and
          b"-o" in r.stderr and shown == b"",
          f"page to a terminal: status {r.returncode}, stderr {r.stderr!r}, "
          f"screen {shown[:80]!r}")

    r, shown = to_terminal([bild, "-o", "-", str(house)])
    check(r.returncode == 0 and b"<!DOCTYPE html>" in shown and b"</html>" in shown,
          f"-o - to a terminal: status {r.returncode}, stderr {r.stderr!r}")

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


def refusal_on_terminal(command, stdin, fifo=None):
    """Runs `command` with a terminal as standard output and `stdin`, which
    holds a graph a read would take and never ends; `fifo`, if given, is
    held open for writing by a thread, which an open by the program would
    let through. Returns the status (None if the program had to be
    killed), its standard error, and whether it opened the fifo."""
    opened = threading.Event()
    writers = []

    def hold_fifo():
        writers.append(os.open(fifo, os.O_WRONLY))  # waits for a reader
        opened.set()

    holder = None
    if fifo is not None:
        holder = threading.Thread(target=hold_fifo, daemon=True)
        holder.start()
    master, slave = pty.openpty()
    proc = subprocess.Popen(command, stdin=stdin if stdin is not None else slave,
                            stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    try:
        err = proc.communicate(timeout=10)[1]
        status = proc.returncode
    except subprocess.TimeoutExpired:
        proc.kill()
        err = proc.communicate()[1]
        status = None
    os.close(master)
    fifo_opened = False
    if holder is not None:
        holder.join(2)
        fifo_opened = opened.is_set()
        if holder.is_alive():  # let the waiting open through, then close
            release = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            holder.join()
            os.close(release)
        for fd in writers:
            os.close(fd)
    return status, err, fifo_opened


def refused_before_reading(bild, work):
    """With a terminal on standard output and no -o, the refusal comes before
    any input is touched: standard input that never ends is left unread,
    a named file is never opened (a fifo nobody writes to), and a terminal
    on standard input gets no notice that the program reads it."""
    refusal = TEXTS.error_line("Picture", TEXTS("HelpHint", TEXTS["PageToTerminal"],
                                                TEXTS["Picture"])).encode()
    graph = HOUSE.encode()
    fifo = work / "nie_geoeffnet"
    if fifo.exists():
        fifo.unlink()
    os.mkfifo(fifo)
    for args, named in [([], False), (["--svg"], False), (["-"], False),
                        (["--graph", "2", "-"], False), ([str(fifo)], True),
                        (["--svg", "--graph", "1", str(fifo)], True)]:
        read_end, write_end = os.pipe()
        os.write(write_end, graph)
        status, err, fifo_opened = refusal_on_terminal(
            [bild, *args], read_end, fifo if named else None)
        os.set_blocking(read_end, False)
        try:
            left = os.read(read_end, 1 << 16)
        except BlockingIOError:
            left = b""
        os.close(read_end)
        os.close(write_end)
        check(status == 1 and err == refusal and left == graph and not fifo_opened,
              f"terminal, {args}: status {status}, stderr {err!r}, "
              f"{len(graph) - len(left)} bytes of standard input read, "
              f"fifo {'opened' if fifo_opened else 'untouched'}")
    # A terminal on both: the refusal alone, no notice that it reads.
    status, err, _ = refusal_on_terminal([bild], None)
    check(status == 1 and err == refusal,
          f"terminal in and out: status {status}, stderr {err!r}")
    fifo.unlink()


def out_of_memory(bild, house):
    """With its address space capped just above what the house needs, an
    input of 16 MiB cannot be held: one line and status 3, not a crash."""
    if os.environ.get("EULERKREIS_SANITIZED"):
        return  # AddressSanitizer reserves terabytes and cannot run capped

    def capped(limit, **how):
        return subprocess.run([bild], capture_output=True, timeout=60, **how,
                              preexec_fn=lambda: resource.setrlimit(
                                  resource.RLIMIT_AS, (limit, limit)))

    mib = 1 << 20
    low, high = 1, 1024  # MiB: fails at low, works at high
    check(capped(high * mib, input=house).returncode == 0,
          "the house does not draw within 1 GiB")
    while high - low > 1:
        middle = (low + high) // 2
        if capped(middle * mib, input=house).returncode == 0:
            high = middle
        else:
            low = middle
    big = house + b"\n" * ((16 << 20) - len(house))
    r = capped((high + 4) * mib, input=big)
    check(r.returncode == 3 and r.stdout == b"" and
          r.stderr == TEXTS.error_line("Picture", TEXTS["OutOfMemory"]).encode(),
          f"16 MiB within {high + 4} MiB: status {r.returncode}, "
          f"stderr {r.stderr[:200]!r}")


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
    # Named relative to the working folder, so that the title shows the
    # whole name (a long path is cut in the middle, see Page.TitleName).
    from_file = subprocess.run([bild, house.name], stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=60, close_fds=True,
                               cwd=work)
    check(from_file.returncode == 0, f"file: status {from_file.returncode}")
    check(untitled(from_file.stdout) == untitled(from_stdin.stdout),
          "file and stdin pages differ")
    check(f"<title>{house.name} – ".encode() in from_file.stdout
          and f"<title>{TEXTS['StandardInput']} – ".encode() in from_stdin.stdout,
          "the title does not name the input")
    check(from_file.stdout.startswith(b"<!DOCTYPE html>"), "not a page")
    page_text = from_file.stdout.decode("utf-8", "replace")
    check("\ufffd" not in page_text, "page not UTF-8")
    check("Schritt für Schritt" in page_text and "fuer" not in page_text,
          "page not in German spelling")

    # -o: the same page in a file, nothing on standard output.
    r = subprocess.run([bild, "-o", "haus.html", house.name], cwd=work,
                       capture_output=True, timeout=60)
    check(r.returncode == 0 and r.stdout == b"" and r.stderr == b"",
          f"-o: status {r.returncode}, stderr {r.stderr!r}")
    check((work / "haus.html").read_bytes() == from_file.stdout, "-o: other page")

    # A page that does not fit (here a file size limit) leaves the old one
    # as it was and no half-written file beside it.
    (work / "haus.html").write_bytes(b"alt")

    def small_files():
        resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    r = subprocess.run([bild, "-o", "haus.html", "haus.txt"], cwd=work,
                       capture_output=True, timeout=60, preexec_fn=small_files)
    too_big = TEXTS.error_line("Picture", TEXTS(
        "FileUnwritable", '"haus.html"', TEXTS.errno["EFBIG"]))
    # Only the first line is the program's: a build counting coverage adds
    # complaints that its counts could not be saved under the same limit.
    check(r.returncode == 2 and r.stderr.partition(b"\n")[0] + b"\n" ==
          too_big.encode(),
          f"-o over the size limit: status {r.returncode}, stderr {r.stderr!r}")
    check((work / "haus.html").read_bytes() == b"alt" and
          sorted(f.name for f in work.iterdir() if f.name.startswith("haus.html")) ==
          ["haus.html"], f"-o over the size limit: left {sorted(work.iterdir())}")

    # A terminal on standard output gets no page unless -o - asks for it; the
    # refusal comes before anything is read. A terminal on standard input is
    # told that the program reads it now.
    on_terminal(bild, house)
    refused_before_reading(bild, work)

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
            check(r.returncode == 0 and untitled(r.stdout) == untitled(from_stdin.stdout),
                  f"{what}: status {r.returncode}, stderr {r.stderr!r}")
    big.unlink()

    out_of_memory(bild, HOUSE.encode())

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
