#!/usr/bin/env python3
"""Generates codepage/glyphs_cpNNN.cpp, the 8x16 character set of code page 437 or 860.

The glyphs come from the Terminus Font (SIL Open Font License 1.1) as shipped in Debian's
console-setup-linux package. Each code page 437 byte is mapped to its Unicode character and
looked up in the fonts' Unicode tables. Code page 860, the Portuguese one, differs from 437 only
in the accented letters of 80h-9Fh and at A9h, so both tables come from one source. Uni2-Terminus16 is read first; FullGreek-Terminus16
fills in what Uni2 lacks or only approximates (Uni2 shares one glyph between single and double
box drawing lines and between the arrows and the solid triangles). The block elements and the
few characters neither font has are drawn here.

Usage: tools/make_glyphs.py [--codepage 437|860] [-o OUT.cpp] [--fonts DIR]
Needs only the standard library, and the font files only when regenerating.
"""

import argparse
import gzip
import os
import struct
import sys

FONT_FILES = ["Uni2-Terminus16.psf.gz", "FullGreek-Terminus16.psf.gz"]
HEIGHT = 16

# The display forms of the control bytes 01h-1Fh; 7Fh is the house.
LOW_CHARACTERS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

# Bytes that are always blank cells: NUL, space and the no-break space at FFh.
BLANK_BYTES = (0x00, 0x20, 0xFF)


def code_page_to_unicode(codec):
    table = []
    for byte in range(256):
        if byte in BLANK_BYTES:
            table.append(None)
        elif byte < 0x20:
            table.append(LOW_CHARACTERS[byte - 1])
        elif byte == 0x7F:
            table.append("⌂")
        else:
            table.append(bytes([byte]).decode(codec))
    return table


def read_psf(path):
    """Returns (glyph bitmaps, {code point: glyph index}) of an 8-pixel-wide PSF1 or PSF2 font."""
    with gzip.open(path, "rb") as file:
        data = file.read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        if not mode & 0x02:
            sys.exit(f"{path}: no Unicode table")
        offset, size, width = 4, height, 8
        table = data[offset + count * size :]
        entries = psf1_unicode_entries(table, count)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, header_size, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        if not flags & 0x01:
            sys.exit(f"{path}: no Unicode table")
        offset = header_size
        table = data[offset + count * size :]
        entries = psf2_unicode_entries(table, count)
    else:
        sys.exit(f"{path}: not a PSF font")
    if width != 8 or height != HEIGHT:
        sys.exit(f"{path}: glyphs are {width}x{height}, need 8x{HEIGHT}")
    glyphs = [list(data[offset + i * size : offset + i * size + HEIGHT]) for i in range(count)]
    mapping = {}
    for index, code_points in enumerate(entries):
        for code_point in code_points:
            mapping.setdefault(code_point, index)
    return glyphs, mapping


def psf1_unicode_entries(table, count):
    entries, current, in_sequence = [], [], False
    for (value,) in struct.iter_unpack("<H", table[: len(table) // 2 * 2]):
        if value == 0xFFFF:
            entries.append(current)
            current, in_sequence = [], False
            if len(entries) == count:
                break
        elif value == 0xFFFE:
            in_sequence = True  # combining sequences follow; single code points are enough
        elif not in_sequence:
            current.append(value)
    return entries


def psf2_unicode_entries(table, count):
    entries = []
    for record in table.split(b"\xff")[:count]:
        single = record.split(b"\xfe")[0]
        entries.append([ord(c) for c in single.decode("utf-8", errors="ignore")])
    return entries


def rows(pattern):
    """Turns a picture of 16 strings of 8 '#'/'.' into row bytes."""
    assert len(pattern) == HEIGHT and all(len(line) == 8 for line in pattern)
    return [int(line.replace("#", "1").replace(".", "0"), 2) for line in pattern]


def picture(top, body):
    """Pads a picture with blank rows: `top` blank rows above, the rest below."""
    lines = ["........"] * top + body
    return rows(lines + ["........"] * (HEIGHT - len(lines)))


def alternating(first, second):
    return [first if row % 2 == 0 else second for row in range(HEIGHT)]


# Drawn here rather than taken from a font: the block elements, so that halves are exact
# halves and the shades are regular dot patterns, and the triangles no Terminus file has.
DRAWN = {
    0x10: picture(3, [
        "#.......",
        "##......",
        "###.....",
        "####....",
        "#####...",
        "######..",
        "#####...",
        "####....",
        "###.....",
        "##......",
        "#.......",
    ]),
    0x11: picture(3, [
        "......#.",
        ".....##.",
        "....###.",
        "...####.",
        "..#####.",
        ".######.",
        "..#####.",
        "...####.",
        "....###.",
        ".....##.",
        "......#.",
    ]),
    0xB0: alternating(0x88, 0x22),
    0xB1: alternating(0xAA, 0x55),
    0xB2: alternating(0x77, 0xDD),
    0xDB: [0xFF] * HEIGHT,
    0xDC: [0x00] * 8 + [0xFF] * 8,
    0xDD: [0xF0] * HEIGHT,
    0xDE: [0x0F] * HEIGHT,
    0xDF: [0xFF] * 8 + [0x00] * 8,
}


def pick_glyphs(fonts, characters):
    """For each byte, the first font that has a glyph of its own for the byte's character."""
    glyphs, sources = [], []
    for byte, character in enumerate(characters):
        if character is None:
            glyphs.append([0] * HEIGHT)
            sources.append("blank")
            continue
        if byte in DRAWN:
            glyphs.append(DRAWN[byte])
            sources.append("drawn")
            continue
        for name, (bitmaps, mapping) in fonts:
            index = mapping.get(ord(character))
            if index is None:
                continue
            # A glyph shared with another code page 437 character is the font standing in
            # for one it lacks (e.g. a single line for a double one): look further.
            shared = any(
                other is not None and other != character and mapping.get(ord(other)) == index
                for other in characters
            )
            if not shared:
                glyphs.append(bitmaps[index])
                sources.append(name)
                break
        else:
            sys.exit(f"byte {byte:02X}h ({character}) is in no font and not drawn")
    return glyphs, sources


def describe(byte, character):
    if character is None:
        return "blank"
    if character == "\\":
        return "backslash"
    return f"U+{ord(character):04X} {character}"


def write_source(path, glyphs, characters, variable):
    out = [
        "// Generated by tools/make_glyphs.py from the Terminus Font (SIL Open Font License 1.1,",
        "// see TERMINUS-LICENSE.txt beside this file). Do not edit: change the script instead.",
        "",
        '#include "codepage/glyphs.h"',
        "",
        "namespace provarium {",
        "",
        "// Two lines of eight rows per glyph, top row first.",
        "// clang-format off",
        f"const GlyphTable {variable}{{{{",
    ]
    for byte, glyph in enumerate(glyphs):
        out.append(f"    // {byte:02X}h {describe(byte, characters[byte])}")
        values = [f"0x{value:02X}" for value in glyph]
        out.append("    {{" + ", ".join(values[:8]) + ",")
        out.append("      " + ", ".join(values[8:]) + "}},")
    out += ["}};", "// clang-format on", "", "}  // namespace provarium", ""]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(out))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--codepage", choices=["437", "860"], default="437")
    parser.add_argument("-o", "--output")
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    args = parser.parse_args()
    output = args.output or os.path.join(here, "..", "host", "codepage",
                                         f"glyphs_cp{args.codepage}.cpp")
    variable = "kGlyphs" if args.codepage == "437" else "kGlyphsCp860"

    fonts = []
    for file_name in FONT_FILES:
        path = os.path.join(args.fonts, file_name)
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: apt-get install console-setup-linux")
        fonts.append((file_name, read_psf(path)))
    characters = code_page_to_unicode(f"cp{args.codepage}")
    glyphs, sources = pick_glyphs(fonts, characters)
    write_source(output, glyphs, characters, variable)
    for source in sorted(set(sources)):
        picked = [f"{b:02X}" for b, s in enumerate(sources) if s == source]
        print(f"{source}: {len(picked)}" + (f" ({' '.join(picked)})" if len(picked) < 80 else ""))


if __name__ == "__main__":
    main()
