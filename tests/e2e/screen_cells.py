#!/usr/bin/env python3
"""Which cells of a coloured tmux capture show a picture.

Reads the capture (`tmux capture-pane -p -e -N`, SGR sequences only) on standard input and
prints one line a row, one character a cell: `#` where the cell shows a picture (a box drawing
or block character, or a blank on a background colour), `.` elsewhere. A background of black or the
terminal's default counts as none. The colours run on from one row to the next, as tmux
writes only their changes.
"""

import sys

BLACK_PAPERS = {"40", "5;0", "5;16", "2;0;0;0"}


def is_block(character):
    """The characters the host draws pictures with: the box drawing lines and block elements
    (U+2500 to U+259F) and the sextants and other block pieces of U+1FB00 to U+1FBFF."""
    code = ord(character)
    return 0x2500 <= code <= 0x259F or 0x1FB00 <= code <= 0x1FBFF


def sgr_fields(params):
    fields = params.replace(":", ";").split(";")
    if fields and fields[-1] == "":
        fields.pop()
    return fields or ["0"]


def follow_sgr(params, paper):
    """The background colour after the SGR sequence with these parameters."""
    fields = sgr_fields(params)
    at = 0

    def field(k):
        return fields[k] if k < len(fields) else ""

    while at < len(fields):
        code = fields[at] or "0"
        if code in ("0", "49"):
            paper = ""
        elif code == "38":
            at += 2 if field(at + 1) == "5" else 4
        elif code == "48":
            if field(at + 1) == "5":
                paper = "5;" + field(at + 2)
                at += 2
            else:
                paper = "2;" + ";".join(field(at + k) for k in (2, 3, 4))
                at += 4
        elif (len(code) == 2 and code[0] == "4" and code[1] in "01234567") or (
            len(code) == 3 and code[:2] == "10" and code[2] in "01234567"
        ):
            paper = code
        at += 1
    return "" if paper in BLACK_PAPERS else paper


def drawn_rows(lines):
    paper = ""
    for line in lines:
        row = []
        at = 0
        while at < len(line):
            character = line[at]
            if character == "\x1b":
                end = line.find("m", at + 2)
                params = line[at + 2 :] if end < 0 else line[at + 2 : end]
                paper = follow_sgr(params, paper)
                at += 3 + len(params)
                continue
            drawn = is_block(character) or (character == " " and paper != "")
            row.append("#" if drawn else ".")
            at += 1
        yield "".join(row)


def main():
    text = sys.stdin.buffer.read().decode("utf-8", "surrogateescape")
    for row in drawn_rows(text.split("\n")):
        print(row)


if __name__ == "__main__":
    main()
