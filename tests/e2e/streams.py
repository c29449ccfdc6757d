"""Runs of eulerkreis on broken streams.

    streams.py <program> full_stdout | closed_pipe | unreadable_stdin
                         | out_of_memory

Each mode checks the exit status and that standard error holds exactly one
line starting "eulerkreis: ".
"""

import os
import resource
import subprocess
import sys
import tempfile

TIMEOUT = 60


def complete_graph_session(n):
    """Input for one pass over the complete graph on n vertices, then "n"."""
    entries = n * (n - 1) // 2
    return ("%d\n" % n + "1\n" * entries + "n\n").encode("ascii")


def input_file(data):
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(0)
    return f


def check_error_line(err, problems):
    lines = err.split(b"\n")
    if not (err.startswith(b"eulerkreis: ") and err.endswith(b"\n")
            and len(lines) == 2):
        problems.append("standard error should be one line 'eulerkreis: ...',"
                        " got %r" % err)


def check_status(status, want, problems):
    if status != want:
        problems.append("exit status: expected %d, got %d" % (want, status))


def full_stdout(program):
    """Standard output on a device that refuses every write: status 2."""
    problems = []
    with input_file(b"3\n1\n1\n1\nn\n") as stdin, \
            open("/dev/full", "wb") as stdout:
        run = subprocess.run([program], stdin=stdin, stdout=stdout,
                             stderr=subprocess.PIPE, timeout=TIMEOUT)
    check_status(run.returncode, 2, problems)
    check_error_line(run.stderr, problems)
    return problems


def closed_pipe(program):
    """The reader takes a few bytes and closes the pipe: status 2, not 0 and
    not death by SIGPIPE. The output (prompts, echo and trail of K101, some
    200 KB) is far larger than a pipe's buffer, so the program must still be
    writing when the reader goes away."""
    problems = []
    with input_file(complete_graph_session(101)) as stdin:
        proc = subprocess.Popen([program], stdin=stdin, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        head = proc.stdout.read(19)
        proc.stdout.close()
        err = proc.stderr.read()
        status = proc.wait(timeout=TIMEOUT)
    if head != b"Anzahl der Knoten: ":
        problems.append("first bytes: %r" % head)
    check_status(status, 2, problems)
    check_error_line(err, problems)
    return problems


def unreadable_stdin(program):
    """Standard input is a directory, so every read fails: status 1, and the
    count prompt is all that reaches standard output."""
    problems = []
    fd = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
    try:
        run = subprocess.run([program], stdin=fd, capture_output=True,
                             timeout=TIMEOUT)
    finally:
        os.close(fd)
    check_status(run.returncode, 1, problems)
    if run.stdout != b"Anzahl der Knoten: ":
        problems.append("standard output: %r" % run.stdout)
    check_error_line(run.stderr, problems)
    return problems


def out_of_memory(program):
    """A count of 5000 under an address-space limit too small for its
    matrix: status 3, and nothing after the count prompt."""
    limit = 16 << 20

    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    problems = []
    with input_file(b"5000\n") as stdin:
        run = subprocess.run([program], stdin=stdin, capture_output=True,
                             preexec_fn=limit_memory, timeout=TIMEOUT)
    check_status(run.returncode, 3, problems)
    if run.stdout != b"Anzahl der Knoten: ":
        problems.append("standard output: %r" % run.stdout)
    check_error_line(run.stderr, problems)
    return problems


MODES = {f.__name__: f for f in
         (full_stdout, closed_pipe, unreadable_stdin, out_of_memory)}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in MODES:
        sys.exit("usage: streams.py <program> " + " | ".join(MODES))
    problems = MODES[sys.argv[2]](sys.argv[1])
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
