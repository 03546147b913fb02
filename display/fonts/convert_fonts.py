#!/usr/bin/env python3
"""Writes the bitmap fonts that a shrunk picture's text is drawn with (printable ASCII in cells
5 to 7 pixels wide) as C++ include files, from the public-domain fixed fonts of Debian's
xfonts-base package, with a few glyphs drawn for ZEPHRA (DRAWN_5X8). Run once; the build needs
only the .inc files.

Usage: convert_fonts.py [FONT_DIR]

Without FONT_DIR the package is fetched into a temporary directory with `apt-get download` and
unpacked there with `dpkg-deb -x`; nothing is installed.
"""

import gzip
import pathlib
import struct
import sys
import textwrap

FIRST, LAST = 32, 126  # printable ASCII
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
import debian_package  # noqa: E402  (tools/debian_package.py)
PACKAGE = "xfonts-base"
FONT_DIR = "usr/share/fonts/X11/misc"

# The digits, point and minus sign of the 5x8 font, drawn for ZEPHRA over the font's own. Its
# digits are six rows tall, which leaves the upper loop of its 8 a single row, and the 8s of a
# shrunk table were read as 5s and 6s. These are seven rows tall (on the font's baseline, a row above its
# capitals) and four columns wide: 8 has two loops of two rows each, 0 is plain, 3 has a flat
# top and 4 a diagonal, so that neither looks like 8, 9 or d; the point is a square of two on
# the baseline and the minus sign stands across the digits' middle. Rows top first, '#' ink.
DRAWN_5X8 = {
    "0": [".##..", "#..#.", "#..#.", "#..#.", "#..#.", "#..#.", ".##..", "....."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."],
    "2": [".##..", "#..#.", "...#.", "..#..", ".#...", "#....", "####.", "....."],
    "3": ["####.", "...#.", "..#..", ".##..", "...#.", "#..#.", ".##..", "....."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "####.", "...#.", "...#.", "....."],
    "5": ["####.", "#....", "###..", "...#.", "...#.", "#..#.", ".##..", "....."],
    "6": [".##..", "#....", "#....", "###..", "#..#.", "#..#.", ".##..", "....."],
    "7": ["####.", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", "....."],
    "8": [".##..", "#..#.", "#..#.", ".##..", "#..#.", "#..#.", ".##..", "....."],
    "9": [".##..", "#..#.", "#..#.", ".###.", "...#.", "...#.", ".##..", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##..", "....."],
    "-": [".....", ".....", ".....", "####.", ".....", ".....", ".....", "....."],
}

# (cell width, cell height, font file, glyphs drawn over the font's), smallest first.
FONTS = [
    (5, 7, "5x7.pcf.gz", {}),
    (5, 8, "5x8.pcf.gz", DRAWN_5X8),
    (6, 9, "6x9.pcf.gz", {}),
    (6, 12, "6x12.pcf.gz", {}),
    (7, 14, "7x14B.pcf.gz", {}),
]

HEADER = (
    "Glyphs of printable ASCII (0x20 to 0x7e) in {width}x{height}-pixel cells, one byte per pixel "
    "row, top row first, bit 7 the leftmost pixel. Written by convert_fonts.py from {name} of "
    "Debian's {package} package, version {version}, each character looked up through the "
    "font's own encoding. The package's copyright file says of these fonts: \"Public domain "
    "font.  Share and enjoy.\"{drawn} See README.md beside this file."
)
DRAWN_NOTE = (
    " The glyphs of {characters} are not the font's: they are drawn for ZEPHRA in "
    "convert_fonts.py."
)


class Font:
    """A bitmap font as cells: width x height pixels, and a glyph per character code."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.glyphs = {}  # code -> list of rows, each a list of 0/1 of length width


def pcf_font(data):
    """A PCF font (the X server's compiled bitmap fonts) of fixed cell width."""
    if data[0:4] != b"\x01fcp":
        raise ValueError("not a PCF font")
    (count,) = struct.unpack("<i", data[4:8])
    tables = {}
    for index in range(count):
        kind, _, _, offset = struct.unpack("<4i", data[8 + 16 * index : 24 + 16 * index])
        tables[kind] = offset

    def table(kind):
        """The table's format, byte order for struct, and where its data starts."""
        offset = tables[kind]
        (form,) = struct.unpack("<i", data[offset : offset + 4])
        return form, ">" if form & 4 else "<", offset + 4

    metrics_kind, bitmaps_kind, encodings_kind, accelerators_kinds = 4, 8, 32, (256, 2)
    form, order, at = table(metrics_kind)
    metrics = []  # (left bearing, right bearing, advance, ascent, descent)
    if form & 0x100:  # compressed: unsigned bytes offset by 0x80
        (n,) = struct.unpack(order + "h", data[at : at + 2])
        for k in range(n):
            metrics.append(tuple(b - 0x80 for b in data[at + 2 + 5 * k : at + 7 + 5 * k]))
    else:
        (n,) = struct.unpack(order + "i", data[at : at + 4])
        for k in range(n):
            metrics.append(struct.unpack(order + "5h", data[at + 4 + 12 * k : at + 14 + 12 * k]))

    form, order, at = table(bitmaps_kind)
    (n,) = struct.unpack(order + "i", data[at : at + 4])
    offsets = struct.unpack(order + f"{n}i", data[at + 4 : at + 4 + 4 * n])
    bitmaps = data[at + 4 + 4 * n + 16 :]
    pad = 1 << (form & 3)
    msb_bits = bool(form & 8)
    msb_bytes = bool(form & 4)
    unit = 1 << (form >> 4 & 3)

    form, order, at = table(encodings_kind)
    first2, last2, first1, last1, _ = struct.unpack(order + "5h", data[at : at + 10])
    columns = last2 - first2 + 1
    entries = columns * (last1 - first1 + 1)
    indices = struct.unpack(order + f"{entries}H", data[at + 10 : at + 10 + 2 * entries])

    accelerators = next(kind for kind in accelerators_kinds if kind in tables)
    form, order, at = table(accelerators)
    font_ascent, font_descent = struct.unpack(order + "2i", data[at + 8 : at + 16])

    advances = {metrics[i][2] for i in indices if i != 0xFFFF}
    if len(advances) != 1:
        raise ValueError("the font is not of fixed width")
    font = Font(advances.pop(), font_ascent + font_descent)
    for code in range(FIRST, LAST + 1):
        if first1 != 0 or not first2 <= code <= last2:
            continue
        glyph = indices[code - first2]
        if glyph == 0xFFFF:
            continue
        left, right, _, ascent, descent = metrics[glyph]
        if left < 0 or right > font.width or ascent > font_ascent or descent > font_descent:
            raise ValueError(f"the glyph of U+{code:04X} leaves its cell")
        row_bytes = ((right - left + 7) // 8 + pad - 1) // pad * pad
        cell = [[0] * font.width for _ in range(font.height)]
        for y in range(ascent + descent):
            row = bytearray(bitmaps[offsets[glyph] + y * row_bytes :][:row_bytes])
            if not msb_bytes and unit > 1:
                for k in range(0, row_bytes, unit):
                    row[k : k + unit] = row[k : k + unit][::-1]
            for x in range(right - left):
                byte = row[x // 8]
                if (byte >> (7 - x % 8) if msb_bits else byte >> (x % 8)) & 1:
                    cell[font_ascent - ascent + y][left + x] = 1
        font.glyphs[code] = cell
    return font


def draw_over(font, drawn):
    """Puts the drawn glyphs (rows of '#' and '.') in the font's place."""
    for character, rows in drawn.items():
        if len(rows) != font.height or any(len(row) != font.width for row in rows):
            raise ValueError(f"the drawn {character!r} is not {font.width}x{font.height}")
        font.glyphs[ord(character)] = [[1 if pixel == "#" else 0 for pixel in row] for row in rows]


def write_include(font, name, version, drawn, path):
    note = DRAWN_NOTE.format(characters=", ".join(f"'{c}'" for c in drawn)) if drawn else ""
    header = HEADER.format(width=font.width, height=font.height, name=name, package=PACKAGE,
                           version=version, drawn=note)
    lines = [f"// {line}\n" for line in textwrap.wrap(header, 97, break_on_hyphens=False)]
    for code in range(FIRST, LAST + 1):
        if code not in font.glyphs:
            raise ValueError(f"{name} has no glyph for U+{code:04X}")
        lines.append(f"// 0x{code:02x} '{chr(code)}'\n")
        for row in font.glyphs[code]:
            byte = sum(bit << (7 - x) for x, bit in enumerate(row))
            picture = "".join("#" if bit else "." for bit in row)
            lines.append(f"0x{byte:02x},  // {picture}\n")
    path.write_text("".join(lines))


def convert(folder, version):
    for width, height, name, drawn in FONTS:
        font = pcf_font(gzip.decompress((folder / name).read_bytes()))
        if (font.width, font.height) != (width, height):
            raise ValueError(f"{name} has cells of {font.width}x{font.height}")
        draw_over(font, drawn)
        write_include(font, name.removesuffix(".gz"), version, drawn,
                      HERE / f"glyphs_{width}x{height}.inc")


def main():
    if len(sys.argv) > 1:
        convert(pathlib.Path(sys.argv[1]), "unknown")
        return
    with debian_package.unpacked(PACKAGE) as (root, version):
        convert(root / FONT_DIR, version)


if __name__ == "__main__":
    main()
