"""Random sessions, each run through eulerkreis and through model.py.

    differential.py <program> <page_texts tool> [--count N] [--seed S]
                    [--jobs J]

Every session is one run of the program: one or more passes (joined by the
answer "y") and then an ending: a closing answer other than "y", the end of
input at some prompt, or a malformed or out-of-range line at some prompt.
Standard output must equal the model's byte for byte and the exit status
must equal the model's; standard error must be empty after status 0 and one
"eulerkreis: " line otherwise. The first mismatches are printed with the
input (repr) and the first differing line; any mismatch fails the test.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from checks import error_line_problem  # noqa: E402
from model import INT64_MAX, INT64_MIN, model_run, set_texts  # noqa: E402

BLANKS = [" ", "\t", "\r", "\v", "\f"]

# Values that are not 0 or 1: small ones that change the verdict, ones at
# the edges of a byte and of 64 bits, and a few odd and even big ones.
ODD_VALUES = [2, 3, -1, -2, 5, -7, 127, -127, 128, -128, -129, 255, 256,
              1000, 65537, 2**31 - 1, -2**31, 2**32 + 1,
              INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1]

MALFORMED = ["abc", "3.0", "0x10", "", " ", "\t\r", "1__0", "_1", "1_", "_",
             "+-1", "--1", "++1", "+", "-", "- 1", "1 2", "1e3", "0b1", "1,0",
             "\u0663", "\uff11", "1\x002", "\x00", "1\v2", "y", "n",
             "1" * 300 + "x",
             "9223372036854775808", "-9223372036854775809",
             "18446744073709551616", "9" * 40, "-" + "9" * 40,
             "9_223_372_036_854_775_808"]

TOO_MANY = ["5001", "10000", "+5001", "1000000000000000000",
            str(INT64_MAX), "5_001"]

OTHER_ANSWERS = ["n", "N", "Y", "yes", " y", "y ", "", "y\rn", "\ty", "yy",
                 "no", "j", "y\x00", "\u00fd"]


def spell(rng, value):
    """A typed form of `value`: plain mostly, else with a plus sign, leading
    zeros, underscores between digits or blanks around."""
    text = str(abs(value))
    r = rng.random()
    if r < 0.6:
        body = text
    elif r < 0.75:
        body = "0" * rng.randint(1, 25) + text
    else:
        digits = list(text)
        if len(digits) == 1:
            digits = ["0"] * rng.randint(1, 3) + digits
        out = digits[0]
        for d in digits[1:]:
            out += ("_" if rng.random() < 0.4 else "") + d
        body = out
    if value < 0:
        sign = "-"
    elif value == 0 and rng.random() < 0.2:
        sign = rng.choice(["-", "+"])
    else:
        sign = "+" if rng.random() < 0.1 else ""
    line = sign + body
    if rng.random() < 0.15:
        line = "".join(rng.choice(BLANKS) for _ in range(rng.randint(0, 3))) \
            + line \
            + "".join(rng.choice(BLANKS) for _ in range(rng.randint(0, 3)))
    return line


def random_count(rng):
    r = rng.random()
    if r < 0.05:
        return rng.choice([0, -1, -5, -5000, INT64_MIN])
    if r < 0.45:
        return rng.randint(1, 6)
    if r < 0.85:
        return rng.randint(7, 12)
    if r < 0.95:
        return rng.randint(13, 20)
    if r < 0.975:
        return rng.randint(21, 30)
    # Large: long neighbour lists, scanned far past their first entries.
    return rng.randint(33, 90)


def random_matrix(rng, n):
    """Upper-triangle entries in prompt order, as values."""
    pairs = [(i, j) for i in range(n) for j in range(i + 1, n)]
    if n > 30:
        # A few hubs joined to most vertices, sparse elsewhere: long lists
        # at the hubs while the walk stays affordable for the model.
        hubs = set(rng.sample(range(n), rng.randint(1, 4)))
        near = rng.choice([0.6, 0.85, 1.0])
        edge = {(i, j): rng.random() < (near if i in hubs or j in hubs
                                        else 2.5 / n)
                for i, j in pairs}
    else:
        p = rng.choice([0.1, 0.25, 0.4, 0.6, 0.85, 1.0])
        edge = {pq: rng.random() < p for pq in pairs}

    # Most graphs are made even at every vertex, or at all but two, so that
    # long trails with many bridge tests are walked; the rest stay as drawn.
    kind = rng.random()
    if kind < 0.7 and n >= 2:
        degree = [0] * n
        for (i, j), e in edge.items():
            if e:
                degree[i] += 1
                degree[j] += 1
        odd = [v for v in range(n) if degree[v] % 2]
        rng.shuffle(odd)
        keep = 2 if kind < 0.3 and len(odd) >= 2 else 0
        for k in range(0, len(odd) - keep, 2):
            pq = tuple(sorted((odd[k], odd[k + 1])))
            edge[pq] = not edge[pq]

    values = [1 if edge[pq] else 0 for pq in pairs]
    # Now and then entries that are neither 0 nor 1.
    if values and rng.random() < 0.3:
        for _ in range(rng.randint(1, 3)):
            values[rng.randrange(len(values))] = rng.choice(ODD_VALUES)
    return values


def random_session(rng):
    """(input bytes, list of prompt kinds for its lines)."""
    lines, kinds = [], []
    passes = rng.choice([1, 1, 1, 2, 2, 3, 4])
    for k in range(passes):
        n = random_count(rng)
        lines.append(spell(rng, n))
        kinds.append("number")
        for v in random_matrix(rng, n):
            lines.append(spell(rng, v))
            kinds.append("number")
        lines.append("y" if k + 1 < passes else rng.choice(OTHER_ANSWERS))
        kinds.append("answer")

    ending = rng.random()
    if ending < 0.15:
        # End of input at a random prompt.
        cut = rng.randrange(len(lines))
        lines, kinds = lines[:cut], kinds[:cut]
    elif ending < 0.30:
        # A bad line at a random number prompt; the rest of the input stays.
        at = rng.choice([i for i, kind in enumerate(kinds) if kind == "number"])
        lines[at] = rng.choice(MALFORMED)
    elif ending < 0.35:
        # Too many vertices at a random count prompt.
        counts = [0] + [i + 1 for i, kind in enumerate(kinds[:-1])
                        if kind == "answer"]
        at = rng.choice(counts)
        lines[at] = rng.choice(TOO_MANY)

    # Lines end in LF, or now and then all in CR LF, as a file made on
    # Windows would.
    ending = "\r\n" if rng.random() < 0.1 else "\n"
    data = "".join(line + ending for line in lines).encode("utf-8")
    if data and rng.random() < 0.1:
        data = data[:-1]  # a last line without a line ending
    return data


def first_difference(want, got):
    a, b = want.split(b"\n"), got.split(b"\n")
    for i in range(max(len(a), len(b))):
        x = a[i] if i < len(a) else None
        y = b[i] if i < len(b) else None
        if x != y:
            return i + 1, x, y
    return None


def run_program(program, data):
    run = subprocess.run([program], input=data, capture_output=True,
                         timeout=120)
    return run.stdout, run.returncode, run.stderr


def check(index, data, program):
    want_out, want_status = model_run(data)
    got_out, got_status, err = run_program(program, data)
    problems = []
    if got_status != want_status:
        problems.append("exit status: model %d, program %d"
                        % (want_status, got_status))
    if got_out != want_out:
        line, x, y = first_difference(want_out, got_out)
        problems.append("standard output differs at line %d:\n"
                        "    model:   %r\n    program: %r" % (line, x, y))
    problem = error_line_problem(got_status, err)
    if problem:
        problems.append(problem)
    return index, data, want_status, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("page_texts")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=1736)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    set_texts(args.page_texts)
    sys.setrecursionlimit(20000)

    rng = random.Random(args.seed)
    sessions = [random_session(rng) for _ in range(args.count)]

    failures = []
    statuses = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for index, data, status, problems in pool.map(
                lambda ix: check(ix[0], ix[1], args.program),
                enumerate(sessions)):
            if problems:
                failures.append((index, data, problems))
            statuses[status] = statuses.get(status, 0) + 1

    for index, data, problems in failures[:5]:
        print("session %d, input %r" % (index, data))
        for p in problems:
            print("  " + p)
    print("%d sessions (seed %d): %d mismatches; model statuses %s"
          % (len(sessions), args.seed, len(failures),
             dict(sorted(statuses.items()))))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
