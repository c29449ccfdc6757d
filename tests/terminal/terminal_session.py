#!/usr/bin/env python3
"""The README's example session, typed key by key into the real program.

Runs eulerkreis in a detached tmux session of a fixed size, waits before
each key until the prompt stands on the screen with the cursor right after
it (so the prompt was written before the program began to wait), types the
answer one key at a time, and at the end compares the whole screen with the
fenced block under "Example session" in README.md, then the exit status.

Usage: terminal_session.py PROGRAM README PAGE_TEXTS
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "support"))
from texts import Texts  # noqa: E402

WIDTH, HEIGHT = 100, 50
WAIT_SECONDS = 10


def prompt_pattern(texts):
    """A prompt as the screen shows it, then what was typed after it."""
    entry = re.escape(texts["EntryName"] + texts["EntryPromptEnd"]).replace(
        re.escape("{}"), r"-?\d+")
    prompts = [re.escape(texts["CountPrompt"]), entry,
               re.escape(texts["ClosingQuestion"].lstrip("\n"))]
    return re.compile("(" + "|".join(prompts) + ")(.*)")


def fail(message):
    sys.exit("terminal_session: " + message)


def readme_session(path):
    """The lines of the first fenced block after the "Example session"
    heading."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^## Example session\n.*?^```\n(.*?)^```$", text,
                  re.M | re.S)
    if not m:
        fail("no fenced block under '## Example session' in " + path)
    return m.group(1).split("\n")[:-1]


class Tmux:
    def __init__(self, socket):
        self.base = ["tmux", "-S", socket, "-f", "/dev/null"]

    def __call__(self, *args):
        return subprocess.run(self.base + list(args), check=True,
                              capture_output=True, text=True,
                              timeout=WAIT_SECONDS).stdout

    def screen(self):
        # -N keeps trailing blanks, so a prompt's closing blank shows.
        return self("capture-pane", "-p", "-N", "-t", "run").split("\n")[
            :HEIGHT]

    def cursor(self):
        x, y = self("display-message", "-p", "-t", "run",
                    "#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)


def wait_for(tmux, what, check):
    """Polls check(screen, cursor) until it holds; fails after a while,
    showing the screen."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        screen, cursor = tmux.screen(), tmux.cursor()
        if check(screen, cursor):
            return screen
        if time.monotonic() > deadline:
            fail("timed out waiting for %s; cursor at %r, screen:\n%s" %
                 (what, cursor, "\n".join(screen).rstrip()))
        time.sleep(0.05)


def main():
    if len(sys.argv) != 4:
        fail("usage: terminal_session.py PROGRAM README PAGE_TEXTS")
    program, readme = sys.argv[1], sys.argv[2]
    prompt = prompt_pattern(Texts(sys.argv[3]))
    if shutil.which("tmux") is None:
        fail("tmux is not installed (setup/need test installs it)")

    expected = readme_session(readme)
    steps = []  # (prompt, what the user types)
    for line in expected:
        m = prompt.fullmatch(line)
        if m:
            steps.append(m.groups())
    typed = [keys for _, keys in steps]
    if typed != ["3", "1", "1", "1", "n"]:
        fail("the README's session is no longer the triangle: %r" % typed)

    with tempfile.TemporaryDirectory() as tmp:
        tmux = Tmux(os.path.join(tmp, "socket"))
        # The shell reports the status and then keeps the pane open, so the
        # final screen can be read.
        command = 'sh -c \'"$0"; echo "status=$?"; exec sleep 600\' ' + \
            "'" + program + "'"
        tmux("new-session", "-d", "-s", "run", "-x", str(WIDTH), "-y",
             str(HEIGHT), command)
        try:
            for prompt, keys in steps:
                def at_prompt(screen, cursor, prompt=prompt):
                    x, y = cursor
                    return x == len(prompt) and screen[y] == prompt
                wait_for(tmux, "the prompt %r with the cursor after it" %
                         prompt, at_prompt)
                for key in keys:
                    tmux("send-keys", "-t", "run", "-l", key)
                tmux("send-keys", "-t", "run", "Enter")

            status_row = len(expected)
            screen = wait_for(
                tmux, "the exit status",
                lambda screen, _: screen[status_row].startswith("status="))
        finally:
            subprocess.run(tmux.base + ["kill-server"], capture_output=True)

    got = [row.rstrip(" ") for row in screen]
    want = expected + ["status=0"] + [""] * (HEIGHT - len(expected) - 1)
    if got != want:
        diff = ["row %2d: expected %r, got %r" % (k, w, g)
                for k, (w, g) in enumerate(zip(want, got)) if w != g]
        fail("the final screen differs from the README:\n" + "\n".join(diff))
    print("terminal_session: %d prompts answered, screen matches the README,"
          " status 0" % len(steps))


if __name__ == "__main__":
    main()
