"""The programs' texts for the scripted tests, read from the page_texts tool
(built from the programs' own table of texts, dialogue/texts.def), so that
no test keeps a copy of a sentence.

    texts = Texts(PAGE_TEXTS_TOOL)
    texts("EndOfInput", "a( 0 , 1 )")   # a text with its {} filled in
    texts.error_line("Dialogue", message)
    texts.errno["ENOSPC"]                # the words for an errno
"""

import json
import re
import subprocess


class Texts:
    def __init__(self, tool):
        table = json.loads(subprocess.run([tool], check=True,
                                          stdout=subprocess.PIPE).stdout)
        self.texts = table.pop("texts")
        self.errno = table.pop("errno")
        self.page = table  # the page's pieces as the page code writes them

    def __call__(self, name, *values):
        return self.texts[name].format(*values)

    def vertices(self, items):
        """A part's vertices as the page names them: "Knoten 0, 2 und 3"."""
        words = [str(x) for x in items]
        joined = words[0] if len(words) < 2 else (
            self.texts["ListComma"].join(words[:-1]) + self.texts["ListAnd"] + words[-1])
        return self("Vertices", joined)

    def __getitem__(self, name):
        return self.texts[name]

    def error_line(self, program, message):
        """The line a program writes to standard error; `program` is
        "Dialogue" or "Picture"."""
        return self("ErrorLine", self.texts[program], message)

    def pattern(self, name):
        """A regular expression for the text with anything in each {}."""
        return ".*".join(re.escape(p) for p in self.texts[name].split("{}"))

    def line(self, name):
        """A heading or prompt as its own line shows: without the line
        breaks around it and the blank after it."""
        return self.texts[name].strip("\n").rstrip(" ")
