#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes output/glyphs/glyph_table.art, the 8x16 dot-matrix glyph table, as committed.

The build reads the art file; this script draws it, so that the 134 Vietnamese letters need not
be drawn one by one: it draws the ASCII characters and the pictures of the control codes, and
builds each accented letter from its base letter and marks, following the VISCII 1.1 conversion
table of the system's iconv and the Unicode decompositions. Change a glyph here and rerun the
script; an edit made in the art alone is lost at the next run.

Row rules of the table: capitals and digits rows 4-11 (a capital under a tilde and a breve or
circumflex rows 5-11); lower-case bodies rows 6-11 with ascenders from row 4 and descenders to
row 13; accents rows 0-4 (capitals only have rows 0-3 above them); dot below in row 13. On 9-pin printers (EPSONLX, IBMPRO) rows 7 and 8 print on one
dot line: a glyph must keep its counters and strokes with those rows merged, so a stroke across
the middle covers both rows or leaves the row next to it open. The zero's column words are fixed
and its slash crosses both rows; the front ends send 9-pin printers the dotted zero of
output/glyphs/nine_pin.art, which is drawn by hand, in its place.

Usage: make_glyph_art.py > output/glyphs/glyph_table.art
"""

import subprocess
import sys
import unicodedata

WIDTH, HEIGHT = 8, 16


def art(top, *rows):
    """A 16-row glyph whose given rows start at row `top`."""
    grid = ["." * WIDTH] * HEIGHT
    for i, row in enumerate(rows):
        assert len(row) == WIDTH, row
        grid[top + i] = row
    return grid


def from_columns(words):
    """A glyph from eight 16-bit column words, bit 15 being row 0."""
    return ["".join("#" if words[c] >> (15 - r) & 1 else "." for c in range(WIDTH))
            for r in range(HEIGHT)]


# Capitals, digits and the other characters of cap height sit in rows 4-11.
CAP = {
    "A": from_columns([0x0000, 0x03F0, 0x07F0, 0x0C80, 0x0C80, 0x07F0, 0x03F0, 0x0000]),
    "B": art(4, ".#####..", ".##..##.", ".##..##.", ".#####..", ".#####..", ".##..##.", ".##..##.", ".#####.."),
    "C": art(4, "..####..", ".##..##.", ".##.....", ".##.....", ".##.....", ".##.....", ".##..##.", "..####.."),
    "D": art(4, ".####...", ".##.##..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##.##..", ".####..."),
    "E": art(4, ".######.", ".##.....", ".##.....", ".#####..", ".##.....", ".##.....", ".##.....", ".######."),
    "F": art(4, ".######.", ".##.....", ".##.....", ".#####..", ".##.....", ".##.....", ".##.....", ".##....."),
    "G": art(4, "..####..", ".##..##.", ".##.....", ".##.....", ".##.###.", ".##..##.", ".##..##.", "..#####."),
    "H": art(4, ".##..##.", ".##..##.", ".##..##.", ".######.", ".##..##.", ".##..##.", ".##..##.", ".##..##."),
    "I": art(4, "..####..", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "..####.."),
    "J": art(4, "...####.", "....##..", "....##..", "....##..", "....##..", ".##.##..", ".##.##..", "..###..."),
    "K": art(4, ".##..##.", ".##..##.", ".##.##..", ".####...", ".####...", ".##.##..", ".##..##.", ".##..##."),
    "L": art(4, ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".######."),
    "M": art(4, ".##...##", ".###.###", ".#######", ".##.#.##", ".##...##", ".##...##", ".##...##", ".##...##"),
    "N": art(4, ".##...##", ".###..##", ".####.##", ".##.####", ".##..###", ".##...##", ".##...##", ".##...##"),
    "O": art(4, "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."),
    "P": art(4, ".#####..", ".##..##.", ".##..##.", ".#####..", ".##.....", ".##.....", ".##.....", ".##....."),
    "Q": art(4, "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##.###.", "..####..", "....###."),
    "R": art(4, ".#####..", ".##..##.", ".##..##.", ".#####..", ".####...", ".##.##..", ".##..##.", ".##..##."),
    "S": art(4, "..####..", ".##..##.", ".##.....", "..###...", "...###..", ".....##.", ".##..##.", "..####.."),
    "T": art(4, ".######.", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."),
    "U": art(4, ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."),
    "V": art(4, ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####..", "...##..."),
    "W": art(4, ".##...##", ".##...##", ".##...##", ".##...##", ".##.#.##", ".#######", ".###.###", ".##...##"),
    "X": art(4, ".##..##.", ".##..##.", "..####..", "...##...", "...##...", "..####..", ".##..##.", ".##..##."),
    "Y": art(4, ".##..##.", ".##..##.", ".##..##.", "..####..", "...##...", "...##...", "...##...", "..####.."),
    "Z": art(4, ".######.", ".....##.", "....##..", "...##...", "..##....", ".##.....", ".##.....", ".######."),
    "0": from_columns([0x0000, 0x07E0, 0x0FF0, 0x08D0, 0x0990, 0x0B10, 0x0FF0, 0x07E0]),
    "1": art(4, "...##...", "..###...", ".####...", "...##...", "...##...", "...##...", "...##...", ".######."),
    "2": art(4, "..####..", ".##..##.", ".....##.", "....##..", "...##...", "..##....", ".##.....", ".######."),
    "3": art(4, "..####..", ".##..##.", ".....##.", "...####.", ".....##.", ".....##.", ".##..##.", "..####.."),
    "4": art(4, "....##..", "...###..", "..####..", ".##.##..", ".##.##..", ".######.", "....##..", "...####."),
    "5": art(4, ".######.", ".##.....", ".##.....", ".##.....", ".#####..", ".....##.", ".##..##.", "..####.."),
    "6": art(4, "...###..", "..##....", ".##.....", ".##.....", ".#####..", ".##..##.", ".##..##.", "..####.."),
    "7": art(4, ".######.", ".##..##.", ".....##.", "....##..", "...##...", "...##...", "...##...", "...##..."),
    "8": art(4, "..####..", ".##..##.", ".##..##.", "..####..", "..####..", ".##..##.", ".##..##.", "..####.."),
    "9": art(4, "..####..", ".##..##.", ".##..##.", "..#####.", ".....##.", ".....##.", "....##..", "..###..."),
}

# Lower-case letters: body rows 6-11, ascenders from row 4, descenders down to row 13.
SMALL = {
    "a": art(6, "..####..", ".....##.", ".....##.", "..#####.", ".##..##.", "..###.##"),
    "b": art(4, ".##.....", ".##.....", ".#####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".#####.."),
    "c": art(6, "..#####.", ".##.....", ".##.....", ".##.....", ".##.....", "..#####."),
    "d": art(4, ".....##.", ".....##.", "..#####.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..#####."),
    "e": art(6, "..####..", ".##..##.", ".##..##.", ".######.", ".##.....", "..####.."),
    "f": art(4, "...###..", "..##.##.", "..##....", ".#####..", "..##....", "..##....", "..##....", ".####..."),
    "g": art(6, "..#####.", ".##..##.", ".##..##.", ".##..##.", "..#####.", ".....##.", ".##..##.", "..####.."),
    "h": art(4, ".##.....", ".##.....", ".#####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##."),
    "i": art(4, "...##...", "........", "..###...", "...##...", "...##...", "...##...", "...##...", "..####.."),
    "j": art(4, ".....##.", "........", "....###.", ".....##.", ".....##.", ".....##.", ".....##.", ".....##.", ".##..##.", "..####.."),
    "k": art(4, ".##.....", ".##.....", ".##..##.", ".##.##..", ".####...", ".####...", ".##.##..", ".##..##."),
    "l": art(4, "..###...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "....###."),
    "m": art(6, ".##.##..", ".#######", ".##.#.##", ".##.#.##", ".##.#.##", ".##...##"),
    "n": art(6, ".#####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##."),
    "o": art(6, "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."),
    "p": art(6, ".#####..", ".##..##.", ".##..##.", ".##..##.", ".#####..", ".##.....", ".##.....", ".##....."),
    "q": art(6, "..#####.", ".##..##.", ".##..##.", ".##..##.", "..#####.", ".....##.", ".....##.", ".....##."),
    "r": art(6, ".##.##..", ".###.##.", ".##.....", ".##.....", ".##.....", ".##....."),
    "s": art(6, "..#####.", ".##.....", ".##.....", "..####..", ".....##.", ".#####.."),
    "t": art(4, "..##....", "..##....", ".#####..", "..##....", "..##....", "..##....", "..##.##.", "...###.."),
    "u": art(6, ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..###.##"),
    "v": art(6, ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####..", "...##..."),
    "w": art(6, ".##...##", ".##...##", ".##.#.##", ".##.#.##", ".#######", "..##.##."),
    "x": art(6, ".##..##.", "..####..", "...##...", "...##...", "..####..", ".##..##."),
    # The tail bends left so that the dot below of y fits beside it in row 13.
    "y": art(6, ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..#####.", ".....##.", "...##...", ".##....."),
    "z": art(6, ".######.", "....##..", "...##...", "..##....", ".##.....", ".######."),
}

PUNCT = {
    "!": art(4, "...##...", "..####..", "..####..", "...##...", "...##...", "........", "...##...", "...##..."),
    '"': art(4, ".##..##.", ".##..##.", "..#..#.."),
    "#": art(4, "..##.##.", "..##.##.", ".#######", "..##.##.", "..##.##.", ".#######", "..##.##.", "..##.##."),
    "$": art(4, "...##...", "..#####.", ".##.....", "..####..", ".....##.", ".....##.", ".#####..", "...##..."),
    "%": art(4, ".##...#.", ".##..##.", "....##..", "...##...", "...##...", "..##....", ".##..##.", ".#...##."),
    "&": art(4, "..###...", ".##.##..", ".##.##..", "..###...", ".####...", ".##.##.#", ".##..##.", "..###.##"),
    "'": art(4, "...##...", "...##...", "..##...."),
    "(": art(4, "....##..", "...##...", "..##....", "..##....", "..##....", "..##....", "...##...", "....##.."),
    ")": art(4, "..##....", "...##...", "....##..", "....##..", "....##..", "....##..", "...##...", "..##...."),
    "*": art(6, ".##..##.", "..####..", "########", "..####..", ".##..##."),
    "+": art(6, "...##...", "...##...", ".######.", "...##...", "...##..."),
    ",": art(10, "...##...", "...##...", "..##...."),
    "-": art(8, ".######."),
    ".": art(10, "...##...", "...##..."),
    "/": art(4, "......##", ".....##.", "....##..", "...##...", "..##....", ".##.....", "##......"),
    ":": art(6, "...##...", "...##...", "........", "........", "...##...", "...##..."),
    ";": art(6, "...##...", "...##...", "........", "........", "...##...", "...##...", "..##...."),
    "<": art(5, ".....##.", "....##..", "...##...", "..##....", "...##...", "....##..", ".....##."),
    "=": art(6, ".######.", "........", "........", ".######."),
    ">": art(5, ".##.....", "..##....", "...##...", "....##..", "...##...", "..##....", ".##....."),
    "?": art(4, "..####..", ".##..##.", ".....##.", "....##..", "...##...", "...##...", "........", "...##..."),
    "@": art(4, "..####..", ".##..##.", ".##.###.", ".##.#.#.", ".##.#.#.", ".##.###.", ".##.....", "..####.."),
    "[": art(4, "..####..", "..##....", "..##....", "..##....", "..##....", "..##....", "..##....", "..####.."),
    "\\": art(4, "##......", ".##.....", "..##....", "...##...", "....##..", ".....##.", "......##"),
    "]": art(4, "..####..", "....##..", "....##..", "....##..", "....##..", "....##..", "....##..", "..####.."),
    "^": art(4, "...##...", "..####..", ".##..##."),
    "_": from_columns([0x0004] * 8),
    "`": art(4, "..##....", "...##...", "....##.."),
    "{": art(4, "....###.", "...##...", "...##...", ".###....", "...##...", "...##...", "...##...", "....###."),
    "|": art(4, "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."),
    "}": art(4, ".###....", "...##...", "...##...", "....###.", "...##...", "...##...", "...##...", ".###...."),
    "~": art(4, "..###.##", ".##.###."),
}

# Pictures of the control codes that are not VISCII letters, and of DEL.
PICTURES = {
    0x01: ("\u263a", art(3, ".######.", "#......#", "#.#..#.#", "#......#", "#.####.#", "#..##..#", "#......#", ".######.")),
    0x03: ("\u2665", art(4, ".##.##..", "#######.", "#######.", "#######.", ".#####..", "..###...", "...#....")),
    0x04: ("\u2666", art(4, "...#....", "..###...", ".#####..", "#######.", ".#####..", "..###...", "...#....")),
    0x07: ("\u2022", art(6, "..##....", ".####...", ".####...", "..##....")),
    0x08: ("\u25d8", art(2, "########", "########", "########", "########", "###..###", "##....##", "##....##", "###..###",
                             "########", "########", "########", "########")),
    0x09: ("\u25cb", art(5, "..####..", ".##..##.", ".#....#.", ".#....#.", ".##..##.", "..####..")),
    0x0A: ("\u25d9", art(2, "########", "########", "########", "##....##", "#..##..#", "#.####.#", "#.####.#", "#..##..#",
                             "##....##", "########", "########", "########")),
    0x0B: ("\u2642", art(3, "....####", "......##", ".....#.#", "..####.#", ".##..##.", "##....##", "##....##", ".##..##.", "..####..")),
    0x0C: ("\u2640", art(3, "..####..", ".##..##.", ".##..##.", ".##..##.", "..####..", "...##...", ".######.", "...##...", "...##...")),
    0x0D: ("\u266a", art(3, "..######", "..##..##", "..######", "..##....", "..##....", "..##....", ".###....", "####....", ".##.....")),
    0x0E: ("\u266b", art(3, ".#######", ".##...##", ".#######", ".##...##", ".##...##", ".##..###", "###.####", "###..##.", "##......")),
    0x0F: ("\u263c", art(4, "...##...", "##.##.##", "..####..", "###..###", "###..###", "..####..", "##.##.##", "...##...")),
    0x10: ("\u25ba", art(3, "#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......")),
    0x11: ("\u25c4", art(3, "......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.")),
    0x12: ("\u2195", art(3, "...##...", "..####..", ".######.", "...##...", "...##...", "...##...", ".######.", "..####..", "...##...")),
    0x13: ("\u203c", art(4, ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "........", ".##..##.", ".##..##.")),
    0x15: ("\u00a7", art(3, "..####..", ".##..##.", "..##....", "..####..", ".##..##.", ".##..##.", "..####..", "....##..", ".##..##.", "..####..")),
    0x16: ("\u25ac", art(9, "#######.", "#######.", "#######.")),
    # The base line sits right under the arrow tip; its columns hold the byte 1A in the lower
    # half, which the renderer has to split.
    0x17: ("\u21a8", art(2, "...##...", "..####..", ".######.", "...##...", "...##...", "...##...", "...##...", "...##...",
                             "...##...", ".######.", "..####..", "...##...", ".######.")),
    0x18: ("\u2191", art(3, "...##...", "..####..", ".######.", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...")),
    0x1A: ("\u2192", art(5, "....##..", ".....##.", "#######.", ".....##.", "....##..")),
    0x1B: ("\u2190", art(5, "..##....", ".##.....", "#######.", ".##.....", "..##....")),
    0x1C: ("\u221f", art(6, "##......", "##......", "##......", "#######.")),
    0x1D: ("\u2194", art(5, "..#..#..", ".##..##.", "########", ".##..##.", "..#..#..")),
    0x1F: ("\u25bc", art(5, "########", ".######.", "..####..", "...##...")),
    0x7F: ("\u2302", art(4, "...#....", "..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "#######.")),
}

# Marks, as (first row, rows). Every mark stands clear of the letter and of the other mark by at
# least one white dot, diagonals included, except in the fixed entries 02 and C1.
# Capitals have rows 0-3 above them: a single mark is put as low as it stands clear; a breve or
# circumflex with a tone moves left into rows 1-2 and the tone stands to its right; under a
# tilde the capital is a row shorter (see CAP_SHORT). Lower-case letters have rows 0-4 and a
# white row 5: single marks sit in rows 2-4, a breve or circumflex in rows 3-4 with the tone in
# rows 0-1 (an acute beside a circumflex in rows 0-2). Every dot below is in row 13, below the
# white row 12 and below every dot of its letter.
CAP_TONE = {
    "acute": (1, ["...##...", "..##....", ".##....."]),
    "grave": (1, ["...##...", "....##..", ".....##."]),
    "hook": (1, ["...###..", ".....#..", "....#..."]),
    "tilde": (2, ["..##..#.", ".#..##.."]),
}
CAP_BASE_MARK = {
    "circumflex": (1, ["...##...", "..#..#..", ".#....#."]),
    "breve": (2, [".#....#.", "..####.."]),
}
CAP_STACKED_BASE_MARK = {
    "circumflex": (1, ["..##....", ".#..#..."]),
    "breve": (1, [".#..#...", "..##...."]),
}
# A capital with a tilde over its breve or circumflex is one row shorter (rows 5-11), so that
# the marks have rows 0-3 and a white row 4 above it. The tilde stands at the top right, the
# breve or circumflex at the lower left, a white dot apart: stacked on top of each other in
# four rows they would touch, and a tilde on a breve closes into a ring.
CAP_SHORT = {
    "A": art(5, "...##...", "..####..", ".##..##.", ".##..##.", ".######.", ".##..##.", ".##..##."),
    "E": art(5, ".######.", ".##.....", ".##.....", ".#####..", ".##.....", ".##.....", ".######."),
    "O": art(5, "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."),
}
CAP_UNDER_TILDE = {
    "circumflex": (2, [".##.....", "#..#...."]),
    "breve": (2, ["#..#....", ".##....."]),
}
CAP_TILDE_ABOVE = (0, ["...##..#", ".....##."])
# The acute beside a breve or circumflex is three rows tall and rises above it, steeper than
# the tilde's rise, so that the pair never reads as a tilde.
CAP_TONE_BESIDE = {
    "acute": (0, [".......#", "......#.", "......#."]),
    "grave": (0, ["......#.", ".......#"]),
    "hook": (0, ["......##", ".......#", "......#."]),
    "tilde": (0, ["..##..#.", ".#..##.."]),
}
SMALL_TONE = {
    "acute": (2, ["....##..", "...##...", "..##...."]),
    "grave": (2, ["..##....", "...##...", "....##.."]),
    "hook": (2, ["..###...", "....#...", "...#...."]),
    "tilde": (3, ["..##..#.", ".#..##.."]),
}
SMALL_BASE_MARK = {
    "circumflex": (3, ["...##...", "..#..#..", ]),
    "breve": (3, [".#....#.", "..####.."]),
}
# Over a small circumflex the acute stands at the top right, three rows tall, and the
# circumflex moves one column left, a white column from it: two short marks stacked in rows
# 0-4 read as a tilde.
SMALL_CIRCUMFLEX_BESIDE_ACUTE = (3, ["..##....", ".#..#..."])
SMALL_ACUTE_BESIDE = (0, [".......#", "......#.", "......#."])
SMALL_TONE_OVER = {
    "acute": (0, ["....##..", "...##..."]),
    "grave": (0, ["...##...", "....##.."]),
    "hook": (0, ["..###...", "....#..."]),
    "tilde": (0, ["..##..#.", ".#..##.."]),
}
DOT_BELOW = (13, ["...##..."])
# A horn stands out from the top right of O and U.
HORN = {
    "O": (3, ["......##", "..#####."]),
    "U": (3, [".......#", ".##..###"]),
    "o": (5, ["......##", "..#####."]),
    "u": (5, [".......#", ".##..###"]),
}

# Entries whose column words are fixed, marks and all.
FIXED = {
    0x02: ("LATIN CAPITAL LETTER A WITH BREVE AND HOOK ABOVE",
           from_columns([0x0000, 0x23F0, 0x17F0, 0x9C80, 0xBC80, 0xD7F0, 0x23F0, 0x0000])),
    0xC1: ("LATIN CAPITAL LETTER A WITH ACUTE",
           from_columns([0x0000, 0x13F0, 0x37F0, 0x6C80, 0x4C80, 0x07F0, 0x03F0, 0x0000])),
}

COMBINING = {"\u0300": "grave", "\u0301": "acute", "\u0303": "tilde", "\u0309": "hook",
             "\u0323": "dot", "\u0302": "circumflex", "\u0306": "breve", "\u031b": "horn"}


def put(grid, mark, allow_overlap=False):
    top, rows = mark
    grid = list(grid)
    for i, row in enumerate(rows):
        old = grid[top + i]
        new = "".join("#" if a == "#" or b == "#" else "." for a, b in zip(old, row))
        grid[top + i] = new
    return grid


def touches(grid, mark):
    """Whether a mark would cover or sit right next to a dot of grid, diagonals included."""
    top, rows = mark
    for i, row in enumerate(rows):
        for c, dot in enumerate(row):
            if dot != "#":
                continue
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    r, cc = top + i + dr, c + dc
                    if 0 <= r < HEIGHT and 0 <= cc < WIDTH and grid[r][cc] == "#":
                        return True
    return False


def put_clear(grid, mark):
    """Puts a single mark as low as its given row allows without touching the letter, so that
    a mark over a flat top (E, O, U, I) keeps a free row between it and the letter."""
    top, rows = mark
    while top > 0 and touches(grid, (top, rows)):
        top -= 1
    # Where even row 0 is too low (a tone over the horn of O and U), the mark loses its
    # lowest row.
    while len(rows) > 2 and touches(grid, (top, rows)):
        rows = rows[:-1]
    return put(grid, (top, rows))


def letter(base, marks):
    """Draws a base letter with its Vietnamese marks."""
    capital = base.isupper()
    glyph = CAP[base] if capital else SMALL[base]
    if base == "i" and set(marks) & {"grave", "acute", "hook", "tilde"}:
        glyph = art(0, *glyph[:4], "........", *glyph[5:])  # the tone replaces the dot of i
    mark_base = next((m for m in marks if m in ("circumflex", "breve")), None)
    tone = next((m for m in marks if m in ("grave", "acute", "hook", "tilde")), None)
    if "horn" in marks:
        glyph = put(glyph, HORN[base])
    if mark_base and tone:
        if capital and tone == "tilde":
            glyph = put(CAP_SHORT[base], CAP_UNDER_TILDE[mark_base])
            glyph = put(glyph, CAP_TILDE_ABOVE)
        elif capital:
            glyph = put(glyph, CAP_STACKED_BASE_MARK[mark_base])
            glyph = put(glyph, CAP_TONE_BESIDE[tone])
        elif mark_base == "circumflex" and tone == "acute":
            glyph = put(glyph, SMALL_CIRCUMFLEX_BESIDE_ACUTE)
            glyph = put(glyph, SMALL_ACUTE_BESIDE)
        else:
            glyph = put(glyph, SMALL_BASE_MARK[mark_base])
            glyph = put(glyph, SMALL_TONE_OVER[tone])
    elif mark_base:
        glyph = put_clear(glyph, (CAP_BASE_MARK if capital else SMALL_BASE_MARK)[mark_base])
    elif tone:
        glyph = put_clear(glyph, (CAP_TONE if capital else SMALL_TONE)[tone])
    if "dot" in marks:
        if base == "y":
            # The tail ends a row higher, in row 12, and the dot stands under the stem, right of
            # the tail's end and below it: in one row with the tail it reads as a forked tail.
            glyph = art(0, *glyph[:12], "..###...", "......##", *glyph[14:])
        else:
            glyph = put(glyph, DOT_BELOW)
    return glyph


def viscii(code):
    out = subprocess.run(["iconv", "-f", "VISCII", "-t", "UTF-8"], input=bytes([code]),
                         capture_output=True, check=True).stdout.decode("utf-8")
    assert len(out) == 1, (code, out)
    return out


def glyph_for(code):
    """The name and drawing of one code."""
    if code == 0x00:
        return "NULL", art(0)
    if code in FIXED:
        return FIXED[code]
    if code in PICTURES:
        char, glyph = PICTURES[code]
        return unicodedata.name(char), glyph
    char = viscii(code)
    name = unicodedata.name(char)
    if char == " ":
        return name, art(0)
    if char in CAP:
        return name, CAP[char]
    if char in SMALL:
        return name, SMALL[char]
    if char in PUNCT:
        return name, PUNCT[char]
    if char == "\u0110":  # D with stroke: the bar crosses the stem
        return name, put(CAP["D"], (7, ["####...."]))
    if char == "\u0111":  # d with stroke: the ascender rises a row above the bar it crosses
        return name, put(SMALL["d"], (3, [".....##.", "...#####"]))
    decomposed = unicodedata.normalize("NFD", char)
    return name, letter(decomposed[0], [COMBINING[m] for m in decomposed[1:]])


def main():
    out = sys.stdout
    out.write("# glypho's dot-matrix glyph table: 256 glyphs of 8 by 16 dots, in code order.\n")
    out.write("# Codes 80-FF and 02 05 06 14 19 1E are the VISCII 1.1 letters; 01-1F and 7F are\n")
    out.write("# pictures otherwise; 21-7E are ASCII. Rows: capitals and digits 4-11 (5-11 under a\n")
    out.write("# tilde and a breve or circumflex); lower-case bodies 6-11, ascenders from 4,\n")
    out.write("# descenders to 13; accents 0-4; dot below 13.\n")
    out.write("# 9-pin printers print rows 7 and 8 on one dot line; every glyph reads right so\n")
    out.write("# but the zero, whose slash prints as a bar there: the front ends send those\n")
    out.write("# printers the 9-pin glyphs of nine_pin.art in place of these.\n")
    out.write("# Drawn by tools/make_glyph_art.py; change the glyphs there and rerun it.\n")
    for code in range(256):
        name, glyph = glyph_for(code)
        assert len(glyph) == HEIGHT and all(len(r) == WIDTH for r in glyph), hex(code)
        out.write("\nglyph %02X %s\n" % (code, name))
        for row in glyph:
            out.write(row + "\n")


if __name__ == "__main__":
    main()
