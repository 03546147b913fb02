"""For the wing verbs' tests: the built zephra run as a user runs it, in a scratch folder of its
own, and the readers its files are measured with, none of which shares code with the program:
ezdxf for the DXF drawings, poppler's pdfinfo, pdftotext and pdftoppm and librsvg's
rsvg-convert (its picture read through ImageMagick's convert) for the pages, shapely for what the outlines enclose, npm's gcode-parser for the
G-code. Pictures are read at 10 pixels a millimetre.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile

import ezdxf
import numpy as np
from shapely.geometry import LineString, Point, Polygon

ZEPHRA = os.environ.get("ZEPHRA", "zephra")
HERE = os.path.dirname(os.path.abspath(__file__))
PIXELS_PER_MILLIMETRE = 10
DOTS_PER_INCH = 254


class Run:
    def __init__(self, status, out, err):
        self.status, self.out, self.err = status, out, err


def run_zephra(arguments, folder):
    """zephra with the arguments, in folder, standard input closed."""
    done = subprocess.run([ZEPHRA] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120, check=False)
    return Run(done.returncode, done.stdout.decode(), done.stderr.decode())


def without(arguments, option):
    """The arguments but option and the value after it."""
    at = arguments.index(option)
    return arguments[:at] + arguments[at + 2:]


def check_refusals(test, verb, cases, run_case):
    """Each case (arguments, what the first line must name) refused as a verb's wrong input
    is: status 2, nothing on standard output, the first line on standard error "zephra: VERB:
    ..." naming the argument, and nothing left in the scratch folder. run_case(folder,
    arguments) runs one."""
    with Scratch() as folder:
        for arguments, named in cases:
            with test.subTest(arguments=" ".join(arguments)):
                run = run_case(folder, arguments)
                test.assertEqual(run.status, 2)
                test.assertEqual(run.out, "")
                first = run.err.splitlines()[0]
                test.assertTrue(first.startswith("zephra: %s: " % verb), first)
                test.assertIn(named, first)
                test.assertEqual(os.listdir(folder), [])


class Scratch:
    """A fresh folder, removed with everything in it at the end of the with block."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="zephra-wing-")
        return self.path

    def __exit__(self, *_):
        shutil.rmtree(self.path, ignore_errors=True)


def tools_missing(*names):
    return [name for name in names if shutil.which(name) is None]


# DXF drawings, as ezdxf reads them.

class Drawing:
    """A DXF file: its document, the audit's findings, and its entities by kind."""

    def __init__(self, path):
        self.document = ezdxf.readfile(path)
        auditor = self.document.audit()
        self.audit_findings = len(auditor.fixes) + len(auditor.errors)
        space = self.document.modelspace()
        self.entities = list(space)
        self.cuts = [e for e in self.entities if e.dxf.layer == "CUT"]
        self.marks = [e for e in self.entities if e.dxf.layer == "MARK"]

    def header(self, name):
        return self.document.header.get(name)

    def layer_colour(self, name):
        return self.document.layers.get(name).color

    def cut_outlines(self):
        """Each CUT polyline's points, as it stands in the file."""
        return [[(x, y) for x, y in e.get_points("xy")] for e in self.cuts]

    def mark_lines(self):
        """Every MARK polyline or line as a list of points."""
        lines = []
        for e in self.marks:
            if e.dxftype() == "LWPOLYLINE":
                lines.append([(x, y) for x, y in e.get_points("xy")])
            elif e.dxftype() == "LINE":
                lines.append([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])
        return lines

    def mark_texts(self):
        """(text, x, y) of every MARK text, at its insertion point."""
        found = []
        for e in self.marks:
            if e.dxftype() == "TEXT":
                found.append((e.dxf.text, e.dxf.insert.x, e.dxf.insert.y))
            elif e.dxftype() == "MTEXT":
                found.append((e.plain_text(), e.dxf.insert.x, e.dxf.insert.y))
        return found


class Rib:
    """One rib found in a drawing: its cut outline, and its own frame found from its marks (the
    horizontal chord line across it at y = 0 and the tick at the twist axis), so that points
    in the drawing can be taken to the rib's frame without knowing where the layout put it."""

    def __init__(self, outline, label, chord_y, pivot_x):
        self.outline = outline
        self.label = label
        self.chord_y = chord_y
        self.pivot_x = pivot_x

    def in_frame(self, axis_x):
        """The outline in the rib's frame, given where its twist axis lies on its chord."""
        dx = axis_x - self.pivot_x
        return [(x + dx, y - self.chord_y) for x, y in self.outline]


def ribs_of(drawing):
    """Every rib of a ribs drawing, by its label "RIB i", each label given once, as
    {number: Rib}; its frame from its marks."""
    outlines = drawing.cut_outlines()
    polygons = [Polygon(o) for o in outlines]
    lines = drawing.mark_lines()
    ribs = {}
    for text, x, y in drawing.mark_texts():
        match = re.fullmatch(r"RIB (\d+)", text.strip())
        assert match, text
        number = int(match.group(1))
        assert number not in ribs, "RIB %d labelled twice" % number
        nearest = min(range(len(polygons)), key=lambda k: polygons[k].distance(Point(x, y)))
        polygon = polygons[nearest]
        left, bottom, right, top = polygon.bounds
        chord_y = pivot_x = None
        for line in lines:
            (x1, y1), (x2, y2) = line[0], line[-1]
            if len(line) == 2 and abs(y1 - y2) < 1e-9 and bottom < y1 < top and \
                    abs(min(x1, x2) - left) < 1e-6 and abs(max(x1, x2) - right) < 1e-6:
                chord_y = y1
            if len(line) == 2 and abs(x1 - x2) < 1e-9 and \
                    polygon.contains(Point(x1, 0.5 * (y1 + y2))):
                pivot_x = x1
        assert chord_y is not None and pivot_x is not None, "RIB %d has no frame" % number
        ribs[number] = Rib(outlines[nearest], text.strip(), chord_y, pivot_x)
    return ribs


def boundary_departures(points, reference):
    """The distance of each point from the boundary of the reference polygon, signed: positive
    outside it, negative inside."""
    ring = reference.exterior
    signed = []
    for x, y in points:
        p = Point(x, y)
        distance = ring.distance(p)
        signed.append(-distance if reference.contains(p) else distance)
    return np.array(signed)


def densified(outline, pieces=4):
    """The outline's vertices and points between them (pieces to each side), closed."""
    points = []
    for k, (x1, y1) in enumerate(outline):
        x2, y2 = outline[(k + 1) % len(outline)]
        for j in range(pieces):
            t = j / pieces
            points.append((x1 + t * (x2 - x1), y1 + t * (y2 - y1)))
    return points


def vertical_crossings(polygon, x):
    """The y of every crossing of the line at x with the polygon's boundary, rising."""
    low, high = polygon.bounds[1] - 1, polygon.bounds[3] + 1
    cut = polygon.exterior.intersection(LineString([(x, low), (x, high)]))
    return sorted(p.y for p in getattr(cut, "geoms", [cut]) if not p.is_empty)


def horizontal_crossings(polygon, y):
    low, high = polygon.bounds[0] - 1, polygon.bounds[2] + 1
    cut = polygon.exterior.intersection(LineString([(low, y), (high, y)]))
    return sorted(p.x for p in getattr(cut, "geoms", [cut]) if not p.is_empty)


# Pages and pictures.

def pdf_pages(pdf):
    """[(width, height)] of every page, in points, from pdfinfo."""
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "100000", pdf], capture_output=True,
                          text=True, check=True).stdout
    return [(float(w), float(h)) for w, h in
            re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+) pts", info)]


def pdf_text(pdf, page=None):
    """The text of every page, or of one (from 1)."""
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return subprocess.run(["pdftotext", "-layout"] + pages + [pdf, "-"], capture_output=True,
                          text=True, check=True).stdout


def read_ppm(data):
    """A binary PPM (P6) as an array of rows of RGB pixels."""
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(match.group(1)), int(match.group(2))
    pixels = np.frombuffer(data, dtype=np.uint8, offset=match.end(), count=width * height * 3)
    return pixels.reshape(height, width, 3)


def render_pdf_page(pdf, page, dpi=DOTS_PER_INCH):
    data = subprocess.run(["pdftoppm", "-r", str(dpi), "-f", str(page), "-l",
                           str(page), pdf], capture_output=True, check=True).stdout
    return read_ppm(data)


def render_svg(svg):
    """The SVG as librsvg renders it on white, its PNG turned into PPM by ImageMagick."""
    png = subprocess.run(["rsvg-convert", "-d", str(DOTS_PER_INCH), "-p", str(DOTS_PER_INCH),
                          "-b", "white", svg], capture_output=True, check=True).stdout
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                         capture_output=True, check=True).stdout
    return read_ppm(ppm)


def inked(picture):
    """Pixels with some channel well below white."""
    return picture.min(axis=2) < 200


def red(picture):
    """The cut lines' colour, #ff0000, and its antialiased edge on white."""
    r, g, b = (picture[:, :, k].astype(int) for k in range(3))
    return (r > 200) & (g < 180) & (b < 180) & (abs(g - b) < 40)


def blue(picture):
    r, g, b = (picture[:, :, k].astype(int) for k in range(3))
    return (b > 200) & (r < 180) & (g < 180) & (abs(r - g) < 40)


def pieces(mask):
    """The boxes (left, top, right, bottom, in pixels) of the mask's connected pieces, eight
    neighbours."""
    rows, columns = np.nonzero(mask)
    todo = set(zip(rows.tolist(), columns.tolist()))
    boxes = []
    while todo:
        start = todo.pop()
        stack = [start]
        top = bottom = start[0]
        left = right = start[1]
        while stack:
            r, c = stack.pop()
            top, bottom = min(top, r), max(bottom, r)
            left, right = min(left, c), max(right, c)
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    n = (r + dr, c + dc)
                    if n in todo:
                        todo.remove(n)
                        stack.append(n)
        boxes.append((left, top, right, bottom))
    return boxes


# G-code, as npm's gcode-parser reads it.

def parse_gcode(path):
    """The parser's records of the file: [{"line": ..., "words": [[letter, value], ...]}]."""
    reader = os.path.join(HERE, "gcode-reader", "read_gcode.js")
    done = subprocess.run(["node", reader, path], capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def gcode_parser_installed():
    return os.path.isdir(os.path.join(HERE, "gcode-reader", "node_modules", "gcode-parser"))
