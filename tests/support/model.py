"""A second, deliberately plain account of what eulerkreis does.

Given the bytes on standard input, model_run() returns the bytes the program
writes to standard output and its exit status: 0 after a normal end, 1 after
an input failure (standard output then ends with the prompt that was
waiting). It is kept simple on purpose: Python lists for the neighbour
lists, list.remove/append for taking an edge out and putting it back, two
full reachability counts per edge test, and the walk as a recursive scan by
position over the live list. Speed does not matter here, agreement does.

The fixed sentences are the program's own (set_texts() takes them from the
page_texts tool, built from the program's page code): what the model
checks is where they go and every number between them.
"""

import json
import re
import subprocess
import sys

INT64_MIN = -(1 << 63)
INT64_MAX = (1 << 63) - 1
MAX_VERTICES = 5000

# Blanks allowed around a whole number, and its accepted shape.
_BLANKS = b" \t\r\v\f"
_WHOLE = re.compile(rb"[+-]?[0-9]+(?:_[0-9]+)*\Z")


TEXTS = None


def set_texts(page_texts_tool):
    """Takes the fixed texts from the page_texts tool's JSON."""
    global TEXTS
    TEXTS = json.loads(subprocess.run([page_texts_tool], check=True,
                                      stdout=subprocess.PIPE).stdout)


class InputFailure(Exception):
    """Ends the run with status 1; nothing more goes to standard output."""


def parse_whole(line):
    """The value of a line holding a whole number; InputFailure otherwise."""
    text = line.strip(_BLANKS)
    if not _WHOLE.match(text):
        raise InputFailure("not a whole number: %r" % line)
    value = int(text.replace(b"_", b""))
    if not INT64_MIN <= value <= INT64_MAX:
        raise InputFailure("out of range: %r" % line)
    return value


class Lines:
    """Standard input as lines, each without its "\\n" or "\\r\\n"; a last
    line without "\\n" is still a line."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def next(self):
        if self.pos >= len(self.data):
            raise InputFailure("end of input")
        end = self.data.find(b"\n", self.pos)
        if end < 0:
            line, self.pos = self.data[self.pos:], len(self.data)
        else:
            line, self.pos = self.data[self.pos:end], end + 1
            if line.endswith(b"\r"):
                line = line[:-1]
        return line


def bracketed(items):
    return "[" + ", ".join(items) + "]"


class Graph:
    def __init__(self, vertices):
        self.V = vertices
        self.graph = {}

    def adj(self, u):
        return self.graph.setdefault(u, [])

    def addEdge(self, u, v):
        self.adj(u).append(v)
        self.adj(v).append(u)

    def rmvEdge(self, u, v):
        if v in self.adj(u):
            self.adj(u).remove(v)
        if u in self.adj(v):
            self.adj(v).remove(u)

    def DFSCount(self, v, visited):
        # Iterative, so that long paths need no deep Python recursion; the
        # result is the same number the recursive count gives.
        visited[v] = True
        count = 1
        stack = [v]
        while stack:
            x = stack.pop()
            for i in self.adj(x):
                if not visited[i]:
                    visited[i] = True
                    count += 1
                    stack.append(i)
        return count

    def isValidNextEdge(self, u, v):
        if len(self.adj(u)) == 1:
            return True
        count1 = self.DFSCount(u, [False] * self.V)
        self.rmvEdge(u, v)
        count2 = self.DFSCount(u, [False] * self.V)
        self.addEdge(u, v)
        return not count1 > count2

    def printEulerTour(self, out):
        u = 0
        for i in range(self.V):
            if len(self.adj(i)) % 2 == 1:
                u = i
                break
        self.printEulerUtil(u, out)

    def printEulerUtil(self, u, out):
        k = 0
        while k < len(self.adj(u)):
            v = self.adj(u)[k]
            k += 1
            if not self.isValidNextEdge(u, v):
                continue
            out.append("%d%s%d\n" % (u, TEXTS["texts"]["TrailArrow"], v))
            self.rmvEdge(u, v)
            self.printEulerUtil(v, out)


def one_pass(lines, out):
    t = TEXTS
    out.append(t["count_prompt"])
    n = parse_whole(lines.next())
    if n > MAX_VERTICES:
        raise InputFailure("too many vertices")
    size = max(n, 0)
    a = [[0] * size for _ in range(size)]
    for i in range(size):
        for j in range(i + 1, size):
            out.append(t["entry_prompt"].format(i=i, j=j))
            a[i][j] = a[j][i] = parse_whole(lines.next())

    out.append(t["matrix_heading"])
    rows = [bracketed(str(x) for x in row) for row in a]
    out.append(bracketed(rows) + "\n")
    for row in rows:
        out.append(row + "\n")

    g = [sum(row) for row in a]
    out.append(t["degrees_heading"] + bracketed(str(x) for x in g) + "\n")
    anzahl = sum(1 for x in g if x % 2 != 0)
    if anzahl == 0:
        out.append(t["circuit"] + t["circuit_heading"])
    elif anzahl == 2:
        out.append(t["path"] + t["path_heading"])
    else:
        out.append(t["neither"].format(anzahl=anzahl))

    if anzahl in (0, 2):
        graph = Graph(n)
        for i in range(size):
            for j in range(i + 1, size):
                if a[i][j] == 1:
                    graph.addEdge(i, j)
        graph.printEulerTour(out)

    out.append(t["closing_question"])
    ans = lines.next()
    out.append(t["after_answer"])
    return ans


def model_run(data):
    """(stdout bytes, exit status) of a run on the input bytes `data`."""
    lines = Lines(data)
    out = []
    status = 0
    try:
        ans = b"y"
        while ans == b"y":
            ans = one_pass(lines, out)
    except InputFailure:
        status = 1
    return "".join(out).encode("ascii"), status


def main():
    # Handy by hand: python3 model.py PAGE_TEXTS_TOOL < input
    set_texts(sys.argv[1])
    sys.setrecursionlimit(100000)
    stdout, status = model_run(sys.stdin.buffer.read())
    sys.stdout.buffer.write(stdout)
    sys.exit(status)


if __name__ == "__main__":
    main()
