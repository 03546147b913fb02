#!/usr/bin/env python3
"""Writes the adapter's character-cell glyphs (printable ASCII, 8x8, 8x14 and 8x16) as C++
include files, from the public-domain console fonts Uni2-VGA8, Uni2-VGA14 and Uni2-VGA16 of
Debian's console-setup-linux package. Run once; the build needs only the .inc files.

Usage: convert_fonts.py [FONT_DIR]

Without FONT_DIR the package is fetched into a temporary directory with `apt-get download`
and unpacked there with `dpkg-deb -x`; nothing is installed.
"""

import gzip
import pathlib
import sys

FONTS = [("Uni2-VGA8", 8), ("Uni2-VGA14", 14), ("Uni2-VGA16", 16)]
FIRST, LAST = 32, 126  # printable ASCII
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
import debian_package  # noqa: E402  (tools/debian_package.py)

LICENCE = """\
// Glyph rows of printable ASCII (0x20 to 0x7e) in 8-pixel-wide character cells, one byte per
// pixel row, top row first, bit 7 the leftmost pixel. Written by convert_fonts.py from the
// console font {name} of Debian's console-setup-linux package (version {version}), each
// character looked up through the font's Unicode table. The package's copyright file says:
// "All console fonts are public domain by nature." See README.md beside this file.
"""


def psf1_glyphs(data):
    """Returns (height, glyphs, unicode map) of a PSF1 font with a Unicode table."""
    if data[0:2] != b"\x36\x04":
        raise ValueError("not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    if not mode & 0x02:
        raise ValueError("the font has no Unicode table")
    glyphs = [data[4 + i * height : 4 + (i + 1) * height] for i in range(count)]
    table = data[4 + count * height :]
    mapping = {}
    glyph = 0
    position = 0
    in_sequences = False
    while glyph < count:
        value = table[position] | table[position + 1] << 8
        position += 2
        if value == 0xFFFF:
            glyph += 1
            in_sequences = False
        elif value == 0xFFFE:
            in_sequences = True  # combining sequences follow: not single characters
        elif not in_sequences:
            mapping.setdefault(value, glyph)
    return height, glyphs, mapping


def write_include(name, version, height, glyphs, mapping, path):
    lines = [LICENCE.format(name=name, version=version)]
    for code in range(FIRST, LAST + 1):
        if code not in mapping:
            raise ValueError(f"{name} has no glyph for U+{code:04X}")
        glyph = glyphs[mapping[code]]
        if len(glyph) != height:
            raise ValueError(f"{name}: short glyph for U+{code:04X}")
        lines.append(f"// 0x{code:02x} '{chr(code)}'\n")
        for row in glyph:
            bits = "".join("#" if row & (0x80 >> bit) else "." for bit in range(8))
            lines.append(f"0x{row:02x},  // {bits}\n")
    path.write_text("".join(lines))


def convert(font_dir, version):
    for name, height in FONTS:
        data = gzip.decompress((font_dir / f"{name}.psf.gz").read_bytes())
        font_height, glyphs, mapping = psf1_glyphs(data)
        if font_height != height:
            raise ValueError(f"{name} is {font_height} rows high, not {height}")
        write_include(name, version, height, glyphs, mapping, HERE / f"glyphs_8x{height}.inc")


def main():
    if len(sys.argv) > 1:
        convert(pathlib.Path(sys.argv[1]), "unknown")
        return
    with debian_package.unpacked("console-setup-linux") as (root, version):
        convert(root / "usr/share/consolefonts", version)


if __name__ == "__main__":
    main()
