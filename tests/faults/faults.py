#!/usr/bin/env python3
"""Fault tests: the built program on input and output it cannot trust.

Every case runs the real executable and checks its exit status, its
standard error (one printable line "eulerkreis: ...", given exactly where
the wording is fixed) and its standard output byte for byte. Where memory
is the point, the peak resident size of that one run is measured too.
The messages are the program's own, read through the page_texts tool from
its table of texts, so a changed sentence needs no change here.

Usage: faults.py PROGRAM PAGE_TEXTS [--sanitized] [unittest arguments,
e.g. a class]

--sanitized: the program is built with AddressSanitizer, whose shadow
memory and quarantine inflate the resident size many times over and which
cannot run with its address space capped, so the memory bounds and the
out-of-memory cases are left out then; everything else runs. The peak
resident size is measured with GNU time (/usr/bin/time).
"""

import os
import pty
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from checks import error_line_problem  # noqa: E402
from texts import Texts  # noqa: E402

PROGRAM = None
SANITIZED = False
TIMEOUT = 300  # seconds per run; a hang fails the case
TIME = "/usr/bin/time"  # GNU time, for the peak resident size

SHOWN = 40  # bytes of a bad line the error message shows

# What the program writes, from the expected outputs of the end-to-end
# cases (make update-expected writes them), cut where the texts lie.
CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e",
                     "cases")


def expected(name):
    with open(os.path.join(CASES, name + ".out"), "rb") as f:
        return f.read()


COUNT = expected("count_prompt")
EMPTY_PASS = expected("empty_pass")    # a count of 0, then "n"
TRIANGLE_PASS = expected("triangle")   # the triangle, then "n"
EDGE_PASS = expected("single_edge")    # two vertices, one edge, then "n"
AGAIN = EMPTY_PASS[:-2].rsplit(b"\n", 1)[1]
_lists = EMPTY_PASS.index(b"[]\n")
MATRIX_HEADING = EMPTY_PASS[len(COUNT):_lists]
DEGREES_HEADING = EMPTY_PASS[_lists + 3:EMPTY_PASS.index(b"[]\n", _lists + 3)]
# The verdict lines and the heading of the trail, up to its first line.
CIRCUIT = EMPTY_PASS[EMPTY_PASS.rindex(b"[]\n") + 3:-len(AGAIN) - 4]

MIB = 1 << 20


if len(sys.argv) < 3:
    sys.exit(__doc__)
# The page_texts tool is the second argument.
TABLE = Texts(sys.argv[2])
TEXTS = TABLE.texts
ERRNO = TABLE.errno
msg = TABLE


COUNT_NAME = TEXTS["CountName"]
CLOSING_NAME = TEXTS["ClosingName"]
MAX_VERTICES = 5000


def entry(i, j):
    return msg("EntryName", i, j)


def prompt(i, j):
    return (entry(i, j) + TEXTS["EntryPromptEnd"]).encode()


def trail(u, v):
    return ("%d%s%d\n" % (u, TEXTS["TrailArrow"], v)).encode()


ENTRY_01, ENTRY_02, ENTRY_12 = prompt(0, 1), prompt(0, 2), prompt(1, 2)
CLOSING = (TEXTS["ClosingQuestion"] + TEXTS["AfterAnswer"]).encode()
# The path verdict and the heading of its trail, up to the first line.
PATH = EDGE_PASS[EDGE_PASS.index(b"[1, 1]\n") + 7:
                 EDGE_PASS.index(b"\n" + trail(0, 1)) + 1]


def output_error(errno_name):
    return error(msg("OutputUnwritable", ERRNO[errno_name]))


class Run:
    def __init__(self, status, out, err, peak_kib):
        self.status, self.out, self.err, self.peak_kib = (status, out, err,
                                                          peak_kib)


def run(stdin=b"", stdout=subprocess.PIPE, read_limit=None, measure=False,
        **popen):
    """Runs the program once. `stdin` is bytes or an iterable of byte chunks,
    written through a pipe as the program reads. `stdout` may be a file
    object or descriptor instead of a pipe. With `read_limit`, only that
    many bytes of standard output are read before the pipe is closed.
    Returns the status, the output and the error text; with `measure`, also
    the peak resident size in KiB."""
    command = [PROGRAM]
    if measure:
        # A child forked from this test starts out with the test's own
        # resident size as its peak, so a small measuring parent runs it.
        rss_file = tempfile.NamedTemporaryFile(prefix="faults-rss-")
        command = [TIME, "-f", "%M", "-o", rss_file.name] + command
    proc = subprocess.Popen(command, stdin=popen.pop("stdin_fd",
                                                     subprocess.PIPE),
                            stdout=stdout, stderr=subprocess.PIPE, **popen)
    chunks = [stdin] if isinstance(stdin, bytes) else stdin
    out, err = [], []

    def write():
        try:
            for chunk in chunks:
                proc.stdin.write(chunk)
        except BrokenPipeError:
            pass  # the program stopped reading, as it may on a failure
        finally:
            try:
                proc.stdin.close()
            except BrokenPipeError:
                pass

    def read(stream, into, limit=None):
        while limit is None or sum(map(len, into)) < limit:
            data = stream.read1(1 << 16)
            if not data:
                break
            into.append(data)
        stream.close()

    threads = [threading.Thread(target=read, args=(proc.stderr, err))]
    if proc.stdin is not None:
        threads.append(threading.Thread(target=write))
    if proc.stdout is not None:
        threads.append(threading.Thread(target=read,
                                        args=(proc.stdout, out, read_limit)))
    for t in threads:
        t.start()
    for t in threads:
        t.join(TIMEOUT)
    if any(t.is_alive() for t in threads):
        proc.kill()
        raise AssertionError("the program did not finish within %d s" %
                             TIMEOUT)
    proc.wait()
    peak_kib = None
    if measure:
        with rss_file:
            peak_kib = int(rss_file.read().split()[-1])
    return Run(proc.returncode, b"".join(out), b"".join(err), peak_kib)


def quoted(line):
    """A bad line as the error message shows it: the first 40 bytes in double
    quotes, quote and backslash escaped, control and non-ASCII bytes as
    \\xhh, and "..." when the line was longer."""
    shown = ""
    for c in line[:SHOWN]:
        if c in b'"\\':
            shown += "\\" + chr(c)
        elif c < 0x20 or c >= 0x7f:
            shown += "\\x%02x" % c
        else:
            shown += chr(c)
    return '"' + shown + '"' + ("..." if len(line) > SHOWN else "")


def error(message):
    return TABLE.error_line("Dialogue", message).encode("utf-8")


def streamed(*parts):
    """Byte chunks of (block, count) parts: `block` repeated `count` times,
    so that a huge line never exists as a whole, in the test or on disk."""
    for block, count in parts:
        for _ in range(count):
            yield block


class Case(unittest.TestCase):
    def check(self, r, status, out, err=None):
        """The status, standard output byte for byte, and standard error:
        empty after status 0, otherwise one printable ASCII line starting
        with "eulerkreis: " and, when given, exactly `err`."""
        self.assertEqual(r.status, status, r.err)
        self.assertEqual(r.out, out)
        problem = error_line_problem(r.status, r.err)
        self.assertIsNone(problem, problem)
        if err is not None:
            self.assertEqual(r.err, err)

    def check_memory(self, r, limit_mib):
        print("\n  peak resident size %d KiB (bound %d MiB%s)" %
              (r.peak_kib, limit_mib, ", not checked" if SANITIZED else ""),
              file=sys.stderr, end=" ")
        if SANITIZED:
            return
        self.assertLess(r.peak_kib, limit_mib * 1024,
                        "peak resident size %d KiB" % r.peak_kib)


class EndOfInput(Case):
    """The input ends at each prompt of a two-pass session: the triangle,
    "y", then one edge and "n"."""

    LINES = [b"3", b"1", b"1", b"1", b"y", b"2", b"1", b"n"]
    WHERE = [COUNT_NAME, entry(0, 1), entry(0, 2), entry(1, 2),
             CLOSING_NAME, COUNT_NAME, entry(0, 1), CLOSING_NAME]
    WHOLE = TRIANGLE_PASS + EDGE_PASS

    def written_up_to(self, k):
        """The output up to and including the k-th prompt (from 0)."""
        prompts = [COUNT, ENTRY_01, ENTRY_02, ENTRY_12, AGAIN, COUNT,
                   ENTRY_01, AGAIN]
        at = 0
        for prompt in prompts[:k + 1]:
            at = self.WHOLE.index(prompt, at) + len(prompt)
        return self.WHOLE[:at]

    def test_whole_session(self):
        self.check(run(b"\n".join(self.LINES) + b"\n"), 0, self.WHOLE)

    def test_end_at_every_prompt(self):
        for k, where in enumerate(self.WHERE):
            with self.subTest(prompt=k, where=where):
                r = run(b"".join(line + b"\n" for line in self.LINES[:k]))
                self.check(r, 1, self.written_up_to(k),
                           error(msg("EndOfInput", where)))

    def test_last_line_without_line_ending_still_counts(self):
        # The k-th line lacks its line ending: it is still read, and the
        # input ends at the prompt after it.
        for k in range(len(self.LINES) - 1):
            with self.subTest(line=k):
                data = b"".join(line + b"\n" for line in self.LINES[:k])
                r = run(data + self.LINES[k])
                self.check(r, 1, self.written_up_to(k + 1),
                           error(msg("EndOfInput", self.WHERE[k + 1])))
        r = run(b"\n".join(self.LINES))
        self.check(r, 0, self.WHOLE)


# Where a number is asked, the input that leads there, and what is written
# up to that prompt.
NUMBER_PROMPTS = [
    (COUNT_NAME, b"", COUNT),
    (entry(1, 2), b"3\n1\n0\n", COUNT + ENTRY_01 + ENTRY_02 + ENTRY_12),
]


class MalformedNumbers(Case):
    FORMS = [
        b"", b" ", b"\t \t", b"abc", b"3.0", b"3,0", b"3.", b".5", b"0x10",
        b"0b1", b"0o7", b"1e3", b"+", b"-", b"++1", b"+-1", b"-+1", b"--1",
        b"+ 1", b"- 1", b"1_", b"_1", b"1__0", b"1_ 0", b"+_1", b"1 2",
        b"1-", b"12abc", b"nan", b"inf", b"'3'", b'"3"', b"3\\", b"(3)",
        b"3;", b"1 000", b"1'000", b"\xd9\xa3",  # ARABIC-INDIC DIGIT THREE
        b"\xef\xbc\x93",  # FULLWIDTH DIGIT THREE
        b"\xc2\xa03",  # NO-BREAK SPACE, then 3
        b"3" * 45 + b"x",  # cut after 40 bytes
    ]

    def test_each_form_at_the_count_and_at_an_entry(self):
        for where, before, written in NUMBER_PROMPTS:
            for form in self.FORMS:
                with self.subTest(where=where, form=form):
                    r = run(before + form + b"\nn\n")
                    self.check(r, 1, written,
                               error(msg("NotAWholeNumber", where,
                                          quoted(form))))


class NumberLimits(Case):
    ONE_PAST = [
        b"9223372036854775808", b"+9223372036854775808",
        b"-9223372036854775809", b"9_223_372_036_854_775_808",
        b"  0009223372036854775808 ", b"18446744073709551616",
        b"-18446744073709551617", b"9" * 30,
    ]

    def test_one_past_the_64_bit_limits(self):
        for where, before, written in NUMBER_PROMPTS:
            for form in self.ONE_PAST:
                with self.subTest(where=where, form=form):
                    r = run(before + form + b"\nn\n")
                    # A count beyond the range is just a count too large.
                    if where == COUNT_NAME and b"-" not in form:
                        message = msg("TooManyVertices", quoted(form),
                                       MAX_VERTICES)
                    else:
                        message = msg("OutOfRange", where, quoted(form))
                    self.check(r, 1, written, error(message))

    def test_the_limits_themselves_are_entries(self):
        # Degrees are summed exactly, beyond 64 bits.
        top, bottom = b"9223372036854775807", b"-9223372036854775808"
        cases = [
            ([top, top, top],
             b"[[0, 9223372036854775807, 9223372036854775807], "
             b"[9223372036854775807, 0, 9223372036854775807], "
             b"[9223372036854775807, 9223372036854775807, 0]]\n"
             b"[0, 9223372036854775807, 9223372036854775807]\n"
             b"[9223372036854775807, 0, 9223372036854775807]\n"
             b"[9223372036854775807, 9223372036854775807, 0]\n"
             + DEGREES_HEADING +
             b"[18446744073709551614, 18446744073709551614, "
             b"18446744073709551614]\n" + CIRCUIT),
            ([bottom, bottom, b"1"],
             b"[[0, -9223372036854775808, -9223372036854775808], "
             b"[-9223372036854775808, 0, 1], [-9223372036854775808, 1, 0]]\n"
             b"[0, -9223372036854775808, -9223372036854775808]\n"
             b"[-9223372036854775808, 0, 1]\n[-9223372036854775808, 1, 0]\n"
             + DEGREES_HEADING +
             b"[-18446744073709551616, -9223372036854775807, "
             b"-9223372036854775807]\n" + PATH + trail(1, 2)),
        ]
        for entries, shown in cases:
            with self.subTest(entries=entries):
                r = run(b"3\n" + b"\n".join(entries) + b"\nn\n")
                self.check(r, 0,
                           COUNT + ENTRY_01 + ENTRY_02 + ENTRY_12 +
                           MATRIX_HEADING + shown + CLOSING)

    def test_smallest_count_is_no_vertices(self):
        self.check(run(b"-9223372036854775808\nn\n"), 0, EMPTY_PASS)


class HugeCounts(Case):
    """Counts beyond 5000 are refused before any entry is asked for, and
    before their matrix is made."""

    def test_refused_at_once_with_small_memory(self):
        counts = [
            (b"5001", 5001), (b"1000000000", 10**9), (b"1_000_000_000", 10**9),
            (b"1000000000000000000", 10**18),
            (b"9223372036854775807", 2**63 - 1),
            (b" +09223372036854775807 ", 2**63 - 1),
        ]
        for text, value in counts:
            with self.subTest(count=text):
                # Entries follow, but none may be asked for.
                r = run(text + b"\n1\n1\n1\nn\n", measure=True)
                self.check(r, 1, COUNT,
                           error(msg("TooManyVertices", value,
                                      MAX_VERTICES)))
                self.check_memory(r, 8)

    def test_largest_count_needs_only_its_matrix(self):
        # 5000 vertices: a matrix of 12.5 MB, made before the first entry.
        r = run(b"5000\n", measure=True)
        self.check(r, 1, COUNT + ENTRY_01,
                   error(msg("EndOfInput", entry(0, 1))))
        self.check_memory(r, 24)


class LongLines(Case):
    """300 MB in one line without a line ending, streamed through a pipe:
    the program reads it in pieces and never holds it."""

    COUNT = 300  # MiB
    LIMIT = 16  # MiB of peak resident size

    def test_at_the_count(self):
        cases = [
            ("zeros, then 3", [(b"0" * MIB, self.COUNT), (b"3", 1)], 1,
             COUNT + ENTRY_01,
             error(msg("EndOfInput", entry(0, 1)))),
            ("too many digits", [(b"7" * MIB, self.COUNT)], 1, COUNT,
             error(msg("TooManyVertices", quoted(b"7" * (SHOWN + 1)),
                        MAX_VERTICES))),
            ("not a number", [(b"x" * MIB, self.COUNT)], 1, COUNT,
             error(msg("NotAWholeNumber", COUNT_NAME,
                        quoted(b"x" * (SHOWN + 1))))),
        ]
        for name, parts, status, out, err in cases:
            with self.subTest(name):
                r = run(streamed(*parts), measure=True)
                self.check(r, status, out, err)
                self.check_memory(r, self.LIMIT)

    def test_at_the_answer(self):
        # Not exactly "y", so the program ends normally.
        r = run(streamed((b"0\n", 1), (b"y" * MIB, self.COUNT)),
                measure=True)
        self.check(r, 0, EMPTY_PASS)
        self.check_memory(r, self.LIMIT)


class StandardOutputFails(Case):
    FULL = output_error("ENOSPC")
    CLOSED = output_error("EPIPE")

    def test_dev_full(self):
        # A failed write outranks the input failure that may follow.
        for name, data in [("whole session", b"3\n1\n1\n1\nn\n"),
                           ("end of input", b""), ("bad count", b"abc\n"),
                           ("bad entry", b"2\nabc\n")]:
            with self.subTest(name):
                with open("/dev/full", "wb") as full:
                    r = run(data, stdout=full)
                self.check(r, 2, b"", self.FULL)

    def test_pipe_closed_before_any_output(self):
        # SIGPIPE at its default (as subprocess leaves it for the child):
        # the program ends quietly, as any filter does. Where the caller
        # ignores SIGPIPE, the failed write is reported.
        for name, restore, status, err in [
                ("SIGPIPE at its default", True, -signal.SIGPIPE, b""),
                ("SIGPIPE ignored", False, 2, self.CLOSED)]:
            with self.subTest(name):
                read_end, write_end = os.pipe()
                os.close(read_end)
                try:
                    r = run(b"3\n1\n1\n1\nn\n", stdout=write_end,
                            restore_signals=restore)
                finally:
                    os.close(write_end)
                self.assertEqual(r.status, status, r.err)
                self.assertEqual(r.err, err)

    def test_pipe_closed_by_the_reader_midway(self):
        # Far more output than a pipe holds; the reader stops after 1000
        # bytes, so later writes meet a closed pipe.
        passes = 20000
        for name, restore, status, err in [
                ("SIGPIPE at its default", True, -signal.SIGPIPE, b""),
                ("SIGPIPE ignored", False, 2, self.CLOSED)]:
            with self.subTest(name):
                r = run(b"0\ny\n" * passes + b"0\nn\n", read_limit=1000,
                        restore_signals=restore)
                self.assertEqual(r.status, status, r.err)
                self.assertEqual(r.err, err)
                self.assertGreaterEqual(len(r.out), 1000)
                self.assertEqual(r.out, (EMPTY_PASS * passes)[:len(r.out)])

    def test_closed_descriptor(self):
        r = run(b"0\nn\n", stdout=subprocess.DEVNULL,
                preexec_fn=lambda: os.close(1))
        self.check(r, 2, b"", output_error("EBADF"))


class OutOfMemory(Case):
    """With its address space capped, the program reports that it ran out of
    memory instead of crashing."""

    LIMIT = 14 * MIB  # enough for the program, not for a 12.5 MB matrix

    def setUp(self):
        if SANITIZED:
            self.skipTest("AddressSanitizer reserves terabytes of address "
                          "space and cannot run under a cap")

    def capped(self, data):
        return run(data, preexec_fn=lambda: resource.setrlimit(
            resource.RLIMIT_AS, (self.LIMIT, self.LIMIT)))

    def test_matrix_too_large_for_the_cap(self):
        self.check(self.capped(b"5000\n"), 3, COUNT,
                   error(TEXTS["OutOfMemory"]))

    def test_small_graph_fits_under_the_cap(self):
        self.check(self.capped(b"3\n1\n1\n1\nn\n"), 0, TRIANGLE_PASS)


class UnreadableInput(Case):
    def test_unreadable_standard_input(self):
        directory = os.open(os.path.dirname(os.path.abspath(__file__)),
                            os.O_RDONLY | os.O_DIRECTORY)
        try:
            cases = [
                ("a directory", dict(stdin_fd=directory),
                 msg("InputUnreadable", ERRNO["EISDIR"], COUNT_NAME)),
                ("closed", dict(stdin_fd=subprocess.DEVNULL,
                                preexec_fn=lambda: os.close(0)),
                 msg("InputUnreadable", ERRNO["EBADF"], COUNT_NAME)),
            ]
            for name, how, message in cases:
                with self.subTest(name):
                    self.check(run(**how), 1, COUNT, error(message))
        finally:
            os.close(directory)


class OnATerminal(Case):
    """Standard output and error on a terminal, input from a pipe: the
    prompt stands on the screen without a line break, so the error line
    has to start a line of its own."""

    def on_terminal(self, data):
        master, slave = pty.openpty()
        proc = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE,
                                stdout=slave, stderr=slave)
        os.close(slave)
        proc.stdin.write(data)
        proc.stdin.close()
        screen = b""
        while True:
            try:
                chunk = os.read(master, 1 << 16)
            except OSError:  # the terminal closed with the program
                break
            if not chunk:
                break
            screen += chunk
        os.close(master)
        self.assertEqual(proc.wait(TIMEOUT), 1)
        return screen

    def test_error_after_a_prompt_starts_its_own_line(self):
        for data, message in [
                (b"", msg("EndOfInput", COUNT_NAME)),
                (b"abc\n", msg("NotAWholeNumber", COUNT_NAME, '"abc"'))]:
            with self.subTest(data=data):
                # The terminal shows each line break as CR LF.
                self.assertEqual(self.on_terminal(data), COUNT + b"\r\n" +
                                 error(message).replace(b"\n", b"\r\n"))


class CommandLine(Case):
    """Arguments are answered before any prompt; standard input is never
    read then."""

    @staticmethod
    def with_hint(message):
        return msg("HelpHint", message, TEXTS["Dialogue"])

    def run_with(self, *args, stdout=subprocess.PIPE):
        done = subprocess.run([PROGRAM, *args], stdout=stdout, stderr=subprocess.PIPE,
                              input=b"3\n1\n1\n1\nn\n", timeout=TIMEOUT)
        return Run(done.returncode, done.stdout, done.stderr, None)

    def test_help_and_version(self):
        for args in [("--help",), ("-h",), ("--help", "x")]:
            with self.subTest(args=args):
                r = self.run_with(*args)
                self.check(r, 0, r.out)
                self.assertEqual(r.out, TEXTS["DialogueHelp"].encode())
                self.assertRegex(r.out.decode("utf-8"), r"\A[\n -~äöüÄÖÜß]+\Z")
        r = self.run_with("--version")
        self.check(r, 0, r.out)
        self.assertRegex(r.out, rb"\Aeulerkreis [0-9]+\.[0-9]+\.[0-9]+\n\Z")

    def test_unknown_argument(self):
        for arg, shown in [(b"--hilfe", '"--hilfe"'),
                           (b"-x", '"-x"'),
                           (b"-\x1b[31mrot", '"-\\x1b[31mrot"'),
                           (b"--" + b"x" * 100, quoted(b"--" + b"x" * 100))]:
            with self.subTest(arg=arg):
                self.check(self.run_with(arg), 1, b"",
                           error(self.with_hint(
                               msg("UnknownArgument", shown))))

    def test_input_from_a_file(self):
        """A file argument reads like standard input; standard input is
        then not read. "-" is standard input, and after "--" a name may
        start with a minus sign."""
        with tempfile.TemporaryDirectory(prefix="faults-file-") as d:
            triangle = os.path.join(d, "-dreieck.txt")
            with open(triangle, "wb") as f:
                f.write(b"3\n1\n1\n1\nn\n")
            marked = os.path.join(d, "bom.txt")
            with open(marked, "wb") as f:
                f.write(b"\xef\xbb\xbf3\n1\n1\n1\nn\n")
            for args in [("--", "-dreieck.txt"), (marked,), ("-",)]:
                with self.subTest(args=args):
                    done = subprocess.run([PROGRAM, *args], capture_output=True,
                                          cwd=d,
                                          input=b"3\n1\n1\n1\nn\n" if args == ("-",)
                                          else b"0\nn\n", timeout=TIMEOUT)
                    self.check(Run(done.returncode, done.stdout, done.stderr,
                                   None), 0, TRIANGLE_PASS)
            loop = os.path.join(d, "schleife")
            os.symlink(loop, loop)
            for name, errno_name in [(os.path.join(d, "fehlt.txt"), "ENOENT"),
                                     (d, "EISDIR"),
                                     (loop, "ELOOP"),
                                     ("", "ENOENT")]:
                with self.subTest(name=name):
                    self.check(self.run_with(name), 1, b"",
                               error(msg("FileUnreadable",
                                          quoted(name.encode()),
                                          ERRNO[errno_name])))
            self.check(self.run_with(triangle, marked), 1, b"",
                       error(self.with_hint(
                           msg("SecondFile", quoted(marked.encode())))))

    def test_help_to_a_full_device(self):
        with open("/dev/full", "wb") as full:
            r = self.run_with("--help", stdout=full)
        self.check(r, 2, r.out, output_error("ENOSPC"))


class ControlCharacters(Case):
    """A bad line full of control bytes and terminal escape sequences is
    shown escaped in the error line, never raw."""

    LINES = [
        b"\x1b[2J\x1b[H", b"\x1b]0;titel\x07", b"\x1b[31mrot\x1b[0m",
        b"3\rx", b"a\bb", b"\x7f", b"\x9b31m", b"\xc3\xa4",
        b"\x1b" * 50, b"\"\\", b"\x01\x02\x03\x04\x05\x06\x0e\x0f\x10",
        b"12\x1b[A", b"\x0b\x0c\x1b",
    ]

    def test_escaped_in_the_error_line(self):
        for where, before, written in NUMBER_PROMPTS:
            for line in self.LINES:
                with self.subTest(where=where, line=line):
                    r = run(before + line + b"\n")
                    self.check(r, 1, written,
                               error(msg("NotAWholeNumber", where,
                                          quoted(line))))
                    self.assertNotIn(b"\x1b", r.err)


class NulBytes(Case):
    def test_nul_inside_a_number(self):
        for where, before, written in NUMBER_PROMPTS:
            for line, shown in [(b"1\x002", r'"1\x002"'),
                                (b"3\x00", r'"3\x00"'),
                                (b"\x003", r'"\x003"'),
                                (b"\x00", r'"\x00"')]:
                with self.subTest(where=where, line=line):
                    r = run(before + line + b"\nn\n")
                    self.check(r, 1, written,
                               error(msg("NotAWholeNumber", where, shown)))

    def test_nul_in_the_answer_is_not_y(self):
        self.check(run(b"0\ny\x00\n0\nn\n"), 0, EMPTY_PASS)


def main():
    global PROGRAM, SANITIZED
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(args.pop(0))
    args.pop(0)  # the page_texts tool, read on import
    if args and args[0] == "--sanitized":
        SANITIZED = True
        args.pop(0)
    unittest.main(argv=[sys.argv[0], "-v"] + args)


if __name__ == "__main__":
    main()
