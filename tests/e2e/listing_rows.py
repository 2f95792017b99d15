#!/usr/bin/env python3
"""The rows that the listing of a question file shows.

Prints, 80 columns each, the rows that the exam's listing of the question file given shows from
column 1 of its first row: each item after three blanks, one row per item, long ones wrapping
at column 80. Items follow the reader's rules: up to a comma or CR (with its LF), lone LFs and
NULs dropped, leading blanks and tabs and trailing blanks taken off, 1Ah the end of the file.
The bytes that act on the display are followed as far as the tests use them: the bell draws
nothing, a tab writes blanks up to the next tab stop, 1Ch and 1Dh move one cell right and left;
a quoted item and the bytes that home, clear or move the cursor across rows are not modelled,
and end the run with status 1 and the reason on standard error.
"""

import sys

# The character each code page 437 byte shows: the pictures of the control bytes, the house for
# 7Fh, a blank for FFh (a blank glyph, as 20h), the rest as the code page has them.
CONTROL_PICTURES = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
SHOWN = [" "] + list(CONTROL_PICTURES) + list(bytes(range(32, 256)).decode("cp437"))
SHOWN[127] = "⌂"
SHOWN[255] = " "

COLUMNS = 80


class NotModelled(Exception):
    pass


def items_of(data):
    end = data.find(26)
    if end >= 0:
        data = data[:end]
    n = len(data)
    at = 0
    items = []
    while True:
        while at < n and data[at] == 32:
            at += 1
        if at >= n:
            raise NotModelled("the file ends where an item is expected")
        if data[at] == 34:
            raise NotModelled("quoted items are not modelled")
        item = []
        while at < n:
            byte = data[at]
            at += 1
            if byte == 44:
                break
            if byte == 13:
                if at < n and data[at] == 10:
                    at += 1
                break
            if byte == 10:
                if at < n and data[at] == 13:
                    at += 1
                continue
            if byte != 0:
                item.append(byte)
        while item and item[0] in (32, 9):
            item.pop(0)
        while item and item[-1] == 32:
            item.pop()
        items.append(item)
        if at >= n:
            return items


class Rows:
    """The rows written so far and the one being written, cell by cell from column 1."""

    def __init__(self):
        self.rows = []
        self.cells = {}
        self.column = 1

    def flush(self):
        self.rows.append("".join(self.cells.get(c, " ") for c in range(1, COLUMNS + 1)))
        self.cells = {}
        self.column = 1

    def put(self, character):
        if self.column == COLUMNS + 1:
            self.flush()
        self.cells[self.column] = character
        self.column += 1


def listing_rows(data):
    rows = Rows()
    for item in items_of(data):
        rows.cells, rows.column = {}, 1
        for _ in range(3):
            rows.put(" ")
        for byte in item:
            if byte == 7:
                pass
            elif byte == 9:
                rows.put(" ")
                while (rows.column - 1) % 8 != 0:
                    rows.put(" ")
            elif byte == 28:
                rows.column += 1
            elif byte == 29:
                if rows.column > 1:
                    rows.column -= 1
            elif byte in (11, 12, 30, 31):
                raise NotModelled(f"byte {byte} is not modelled")
            else:
                rows.put(SHOWN[byte])
        rows.flush()
    return rows.rows


def main():
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        rows = listing_rows(data)
    except NotModelled as reason:
        print(f"listing_rows: {reason}", file=sys.stderr)
        sys.exit(1)
    sys.stdout.write("".join(row + "\n" for row in rows))


if __name__ == "__main__":
    main()
