#!/usr/bin/env python3
"""The end-to-end cases of cases.txt, run on the built program.

    harness.py PROGRAM check NAME   run one case and judge it
    harness.py PROGRAM update PAGE_TEXTS README MANUAL
                                    write every expected output anew
    harness.py PROGRAM check-docs PAGE_TEXTS README MANUAL
                                    check the documents' examples

check: the exit status must be the table's, standard output must equal the
expected file byte for byte, and standard error must be empty after status
0 and otherwise one "eulerkreis: " line (holding the table's text, if any).

update: runs every case and writes what the program printed to its
expected file; cases that share a file must agree, and every status must
still be the table's. The README's example session (the block after
"## Example session") and the manual page's (under BEISPIEL) are written
anew from a run on cases/triangle.in: the prompts as the program writes
them, each followed by the line the user typed, as a terminal shows it;
so are the verdict lines the manual page quotes.

check-docs: fails where update would change the README or the manual page.
"""

import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from checks import error_line_problem, status_problem  # noqa: E402

CASES = os.path.join(HERE, "cases")
TIMEOUT = 60


class Case:
    def __init__(self, fields):
        self.name = fields[0]
        self.status = int(fields[1])
        self.output = fields[0] if fields[2] == "-" else fields[2]
        self.stderr = fields[3].encode() if len(fields) > 3 else b""

    @property
    def input_path(self):
        return os.path.join(CASES, self.name + ".in")

    @property
    def output_path(self):
        return os.path.join(CASES, self.output + ".out")


def read_table():
    cases = {}
    with open(os.path.join(HERE, "cases.txt"), encoding="ascii") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            case = Case(line.split(None, 3))
            cases[case.name] = case
    return cases


def run(program, case):
    with open(case.input_path, "rb") as stdin:
        done = subprocess.run([program], stdin=stdin, capture_output=True,
                              timeout=TIMEOUT)
    return done.returncode, done.stdout, done.stderr


def check(program, case):
    status, out, err = run(program, case)
    problems = [p for p in (status_problem(status, case.status),
                            error_line_problem(status, err)) if p]
    if case.stderr and case.stderr not in err:
        problems.append("standard error lacks %r: %r" % (case.stderr, err))
    with open(case.output_path, "rb") as f:
        want = f.read()
    if out != want:
        a, b = want.split(b"\n"), out.split(b"\n")
        line = next(i for i in range(max(len(a), len(b)))
                    if i >= len(a) or i >= len(b) or a[i] != b[i])
        problems.append(
            "standard output differs from %s at line %d:\n  want: %r\n"
            "  got:  %r" % (os.path.basename(case.output_path), line + 1,
                            a[line] if line < len(a) else None,
                            b[line] if line < len(b) else None))
    for p in problems:
        print(p)
    return not problems


def terminal_view(output, typed, texts):
    """`output` with each typed line shown after the prompt it answers."""
    prompts = [re.escape(texts["count_prompt"]),
               re.escape(texts["entry_prompt"]).replace(
                   r"\{i\}", "[0-9]+").replace(r"\{j\}", "[0-9]+"),
               re.escape(texts["closing_question"])]
    pattern = re.compile("|".join(prompts))
    shown, at = [], 0
    typed = list(typed)
    for match in pattern.finditer(output):
        shown.append(output[at:match.end()] + typed.pop(0) + "\n")
        at = match.end()
    shown.append(output[at:])
    return "".join(shown)


def groff(line):
    """One line of text as the manual page's source writes it."""
    if not line:
        # man squeezes empty lines; a no-break space alone keeps each one.
        return "\\[u00A0]"
    line = line.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + line if line[0] in ".'" else line


def replace_block(text, anchor, start, end, body, where):
    """`text` with what lies between the first `start` after `anchor` and
    the next `end` replaced by `body`."""
    at = text.find(anchor)
    begin = text.find(start, at) + len(start) if at >= 0 else -1
    stop = text.find(end, begin)
    if at < 0 or begin < len(start) or stop < 0:
        sys.exit("%s: no block after %r" % (where, anchor))
    return text[:begin] + body + text[stop:]


def documents(program, page_texts, readme, manual):
    """{path: text} of the README and the manual page as they should read:
    the example session as a terminal shows it, and the verdict lines the
    manual page quotes, all from this build."""
    texts = json.loads(subprocess.run([page_texts], check=True,
                                      stdout=subprocess.PIPE).stdout)
    case = read_table()["triangle"]
    with open(case.input_path, "rb") as f:
        data = f.read()
    out = subprocess.run([program], input=data, capture_output=True,
                         timeout=TIMEOUT, check=True).stdout.decode("ascii")
    view = terminal_view(out, data.decode("ascii").splitlines(), texts)
    docs = {}
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    docs[readme] = replace_block(text, "## Example session\n", "```\n",
                                 "```\n", view, readme)
    with open(manual, encoding="utf-8") as f:
        text = f.read()
    # The page ends its example at the answer.
    lines = view.rstrip("\n").split("\n")
    example = "".join(groff(line) + "\n" for line in lines)
    text = replace_block(text, ".SH BEISPIEL", ".EX\n", ".EE\n", example,
                         manual)
    for anchor, verdict in [
            ("Bei keinem solchen Knoten:", texts["circuit"]),
            ("Bei genau zweien:", texts["path"]),
            ("Sonst, hier f\\(:ur vier solche Knoten",
             texts["neither"].format(anzahl=4))]:
        text = replace_block(text, anchor, ".EX\n", ".EE\n",
                             "".join(groff(line) + "\n"
                                     for line in verdict.splitlines()),
                             manual)
    docs[manual] = text
    return docs


def docs_differ(program, page_texts, readme, manual):
    """The documents whose example or quoted lines are not the program's."""
    stale = []
    for path, text in documents(program, page_texts, readme,
                                manual).items():
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                stale.append(path)
    return stale


def update(program, page_texts, readme, manual):
    written, ok = {}, True
    for case in read_table().values():
        status, out, _ = run(program, case)
        if status != case.status:
            print("%s: status %d, the table says %d (left as it is)"
                  % (case.name, status, case.status))
            ok = False
        if case.output_path in written and written[case.output_path] != out:
            print("%s: output differs from the other cases writing %s"
                  % (case.name, case.output))
            ok = False
            continue
        written[case.output_path] = out
    for path, out in written.items():
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == out:
                    continue
        with open(path, "wb") as f:
            f.write(out)
        print("written: " + os.path.relpath(path))
    for path, text in documents(program, page_texts, readme,
                                manual).items():
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("written: " + os.path.relpath(path))
    return ok


def main():
    if len(sys.argv) >= 4 and sys.argv[2] == "check":
        sys.exit(0 if check(sys.argv[1], read_table()[sys.argv[3]]) else 1)
    if len(sys.argv) == 6 and sys.argv[2] == "update":
        sys.exit(0 if update(*sys.argv[1:2], *sys.argv[3:]) else 1)
    if len(sys.argv) == 6 and sys.argv[2] == "check-docs":
        stale = docs_differ(sys.argv[1], *sys.argv[3:])
        for path in stale:
            print("%s: the example or the quoted lines are not what the "
                  "program writes; make update-expected" % path)
        sys.exit(1 if stale else 0)
    sys.exit(__doc__)


if __name__ == "__main__":
    main()
