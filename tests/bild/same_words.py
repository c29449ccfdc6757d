#!/usr/bin/env python3
"""The same bad input gives the same words in both programs.

Each row of one table goes to eulerkreis and to eulerkreis-bild on standard
input. The dialogue's error line must hold the words the row names, with
its own vertex limit; the picture program's must hold the dialogue's very
words (with its own limit where the words name one), after the line they
are about: "Zeile N: " for a bad line, "nach Zeile N: " where the input
ended. A first line that is neither a count nor the start of a session
gets the picture program's note after the words.

Usage: same_words.py EULERKREIS EULERKREIS_BILD PAGE_TEXTS
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from texts import Texts  # noqa: E402

DIALOGUE, BILD = sys.argv[1], sys.argv[2]
TEXTS = Texts(sys.argv[3])

# The largest vertex count each program takes (its --help says so too).
DIALOGUE_LIMIT = 5000
PICTURE_LIMIT = 60

COUNT = TEXTS["CountName"]
QUESTION = TEXTS["ClosingName"]
LIMIT = object()  # stands for the program's own vertex limit


def entry(i, j):
    return TEXTS("EntryName", i, j)


def words(name, *values):
    """The words of text `name` with `values`, for a given limit."""
    return lambda limit: TEXTS(name, *(limit if v is LIMIT else v
                                       for v in values))


# Where the picture program puts the words: the line they are about.
def at(line):
    return lambda w: TEXTS("AtLine", line, w)


def after(line):
    return lambda w: TEXTS("AfterLine", line, w)


def first_line(w):
    return TEXTS("AtLine", 1, TEXTS("NorSessionStart", w))


ACCEPTS = None  # the program reads the input without an error

ROWS = [
    # what, input, the words, where the picture program puts them
    ("bad count", b"abc\n",
     words("NotAWholeNumber", COUNT, '"abc"'), first_line),
    ("bad count after a byte-order mark", b"\xef\xbb\xbf3.0\n",
     words("NotAWholeNumber", COUNT, '"3.0"'), first_line),
    ("empty count line", b"\n3\n1\n1\n1\nn\n",
     words("NotAWholeNumber", COUNT, '""'), at(1)),
    ("bad count in a later graph", b"0\ny\n1 2\n",
     words("NotAWholeNumber", COUNT, '"1 2"'), at(3)),
    ("count past the 64-bit range", b"99999999999999999999\n",
     words("TooManyVertices", '"99999999999999999999"', LIMIT), at(1)),
    ("count below the 64-bit range", b"-9223372036854775809\n",
     words("OutOfRange", COUNT, '"-9223372036854775809"'), at(1)),
    ("count at the 64-bit top", b"9223372036854775807\n",
     words("TooManyVertices", "9223372036854775807", LIMIT), at(1)),
    ("count above both limits", b"5001\n",
     words("TooManyVertices", "5001", LIMIT), at(1)),
    ("count above both limits in a later graph", b"1\ny\n5_001\n",
     words("TooManyVertices", "5001", LIMIT), at(3)),
    ("bad entry", b"2\n0x10\n",
     words("NotAWholeNumber", entry(0, 1), '"0x10"'), at(2)),
    ("empty entry", b"3\n1\n\n",
     words("NotAWholeNumber", entry(0, 2), '""'), at(3)),
    ("entry past the 64-bit range", b"2\n9223372036854775808\n",
     words("OutOfRange", entry(0, 1), '"9223372036854775808"'), at(2)),
    ("entry below the 64-bit range", b"3\n1\n1\n-9223372036854775809\n",
     words("OutOfRange", entry(1, 2), '"-9223372036854775809"'), at(4)),
    ("entry with control bytes", b"2\n\x1b[2J\n",
     words("NotAWholeNumber", entry(0, 1), '"\\x1b[2J"'), at(2)),
    ("entry in another script's digits", b"2\n\xd9\xa3\n",
     words("NotAWholeNumber", entry(0, 1), '"\\xd9\\xa3"'), at(2)),
    ("entry line cut in the message", b"2\n" + b"7" * 50 + b"x\n",
     words("NotAWholeNumber", entry(0, 1), '"' + "7" * 40 + '"...'), at(2)),
    ("lines ending in CR LF", b"2\r\nx\r\n",
     words("NotAWholeNumber", entry(0, 1), '"x"'), at(2)),
    ("bad entry in a later graph", b"3\n1\n1\n1\ny\n2\n+-1\n",
     words("NotAWholeNumber", entry(0, 1), '"+-1"'), at(7)),
    ("end of input at the count", b"",
     words("EndOfInput", COUNT), at(1)),
    ("end of input at an entry", b"3\n1\n",
     words("EndOfInput", entry(0, 2)), after(2)),
    ("end of input at an entry, no last line break", b"3\n1",
     words("EndOfInput", entry(0, 2)), after(2)),
    ("end of input at a later count", b"0\ny\n",
     words("EndOfInput", COUNT), after(2)),
]

# Where the two differ by design, the one that refuses uses the words the
# other uses for the same fault.
ONE_REFUSES = [
    # Within the dialogue's limit, above the picture program's: refused
    # by the words the dialogue has for a count above its own.
    ("count above the picture program's limit only",
     b"61\n" + b"0\n" * (61 * 60 // 2) + b"n\n",
     ACCEPTS, (words("TooManyVertices", "61", LIMIT), at(1))),
    # The dialogue asks "Neuer Graph?" and waits for the answer; the
    # picture program has the whole graph to draw.
    ("end of input at the answer", b"0\n",
     words("EndOfInput", QUESTION), ACCEPTS),
]


def run(program, data):
    return subprocess.run([program], input=data, capture_output=True,
                          timeout=60)


def message(program_text, err):
    """The words after the program's name on its one error line, or None."""
    start = TEXTS.error_line(program_text, "").rstrip("\n")
    text = err.decode("utf-8", "replace")
    if not text.startswith(start) or not text.endswith("\n") or \
            text.count("\n") != 1:
        return None
    return text[len(start):-1]


def main():
    failures = []

    def check(what, condition, detail):
        if not condition:
            failures.append(f"{what}: {detail}")

    def accepted(what, program, r):
        check(what, r.returncode == 0 and r.stderr == b"",
              f"{program} refuses: status {r.returncode}, {r.stderr!r}")

    for what, data, said, put in ROWS:
        d = run(DIALOGUE, data)
        p = run(BILD, data)
        dialogue_words = message("Dialogue", d.stderr)
        picture_words = message("Picture", p.stderr)
        check(what, d.returncode == 1 and
              dialogue_words == said(DIALOGUE_LIMIT),
              f"dialogue: status {d.returncode}, {d.stderr!r}, expected "
              f"{said(DIALOGUE_LIMIT)!r}")
        # The dialogue's own words, with the picture program's limit where
        # they name the limit.
        if said(DIALOGUE_LIMIT) == said(PICTURE_LIMIT):
            expected = put(dialogue_words or "")
        else:
            expected = put(said(PICTURE_LIMIT))
        check(what, p.returncode == 1 and p.stdout == b"" and
              picture_words == expected,
              f"picture program: status {p.returncode}, {p.stderr!r}, "
              f"expected {expected!r}")

    for what, data, dialogue_said, picture in ONE_REFUSES:
        d = run(DIALOGUE, data)
        p = run(BILD, data)
        if dialogue_said is ACCEPTS:
            accepted(what, "dialogue", d)
        else:
            check(what, d.returncode == 1 and message("Dialogue", d.stderr) ==
                  dialogue_said(DIALOGUE_LIMIT),
                  f"dialogue: status {d.returncode}, {d.stderr!r}")
        if picture is ACCEPTS:
            accepted(what, "picture program", p)
        else:
            said, put = picture
            check(what, p.returncode == 1 and message("Picture", p.stderr) ==
                  put(said(PICTURE_LIMIT)),
                  f"picture program: status {p.returncode}, {p.stderr!r}")

    for f in failures:
        print(f)
    print(f"{len(ROWS) + len(ONE_REFUSES)} inputs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
