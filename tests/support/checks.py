"""The checks every kind of test makes of a finished run: the exit status
and what standard error says. The same rule as checks.h for the C++ tests."""


def error_line_problem(status, err):
    """None when `err` (bytes) fits `status`: nothing after status 0,
    otherwise exactly one line of printable UTF-8 text (German words with
    umlauts; no control character) starting "eulerkreis: ". Otherwise what
    is wrong."""
    if status == 0:
        return None if err == b"" else "standard error not empty: %r" % err
    if not err.startswith(b"eulerkreis: "):
        return "standard error does not start with 'eulerkreis: ': %r" % err
    if not err.endswith(b"\n"):
        return "standard error does not end with a line break: %r" % err
    try:
        text = err[:-1].decode("utf-8")
    except UnicodeDecodeError:
        return "standard error is not UTF-8: %r" % err
    if any(ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 for c in text):
        return "standard error is not one line of printable text: %r" % err
    return None


def status_problem(status, want):
    """None when the exit status is the one wanted."""
    if status == want:
        return None
    return "exit status: expected %d, got %d" % (want, status)
