"""Whole-program tests of zephra foam: its G-code read by npm's gcode-parser and by a strict
reading of the tests' own, each move's wire followed from its towers into both faces of the
block and measured with shapely against the faces built again here (section_reference): on the
kerf outline, paired by station, in the pass's order, with the lead-in outside; the preview of
both faces; the command lines it refuses.
"""

import math
import os
import re
import unittest

import numpy as np
from shapely.geometry import LineString, Point, Polygon

import section_reference as ref
import wing_files as files

ROOT, TIP = ref.FourDigit("2415"), ref.FourDigit("2409")
PANEL = ["--root", "2415", "--tip", "2409", "--root-chord", "250mm", "--tip-chord", "150mm",
         "--span", "600mm"]
SWEPT = PANEL + ["--sweep", "40mm", "--washout", "3", "--twist-axis", "0.3", "--kerf", "1.2mm"]
# How far the wire may stray from a face's kerf outline (millimetres).
TOLERANCE = 0.02
MOVE = re.compile(r"G1 X(-?\d+\.\d+) Y(-?\d+\.\d+) U(-?\d+\.\d+) V(-?\d+\.\d+) F(\d+(\.\d+)?)")


def cut(folder, arguments, name="core.gcode"):
    path = os.path.join(folder, name)
    run = files.run_zephra(["foam"] + arguments + ["-o", path], folder)
    return run, path


def strict_reading(text):
    """The file read line by line as the tests demand it: comments in parentheses, then G21 or
    G20 and G90, then only G1 moves with X Y U V and F, then M2 last. Returns the unit ("G21" or
    "G20"), the comments and the moves [(x, y, u, v, f)]; raises AssertionError otherwise."""
    lines = text.split("\n")
    assert lines[-1] == "", "the file ends with a line end"
    lines = lines[:-1]
    comments = []
    while lines and lines[0].startswith("("):
        assert lines[0].endswith(")") and lines[0].count("(") == 1, lines[0]
        comments.append(lines.pop(0)[1:-1])
    assert lines[0] in ("G21", "G20") and lines[1] == "G90", lines[:2]
    unit = lines[0]
    assert lines[-1] == "M2", lines[-1]
    moves = []
    for line in lines[2:-1]:
        match = MOVE.fullmatch(line)
        assert match, "not a G1 X Y U V F move: %r" % line
        moves.append(tuple(float(match.group(k)) for k in range(1, 6)))
    return unit, comments, moves


def parsed_moves(path):
    """The moves as gcode-parser reads them: each G1's X Y U V F, in order."""
    moves = []
    for record in files.parse_gcode(path):
        words = dict((letter, value) for letter, value in record["words"])
        if words.get("G") == 1:
            moves.append(tuple(words[letter] for letter in "XYUVF"))
    return moves


class Faces:
    """The block's two faces built here: the root at its chord, leading edge at the origin;
    the tip at its chord, its leading edge moved aft by the sweep, turned nose down by the
    washout about its twist axis; and each face's region (the section's outline closed by the
    trailing edge's face)."""

    def __init__(self, root_chord, tip_chord, sweep=0.0, washout=0.0, axis=0.25):
        self.root = ref.Placed([(ROOT, root_chord)], 0.0, 0.0, axis)
        self.tip = ref.Placed([(TIP, tip_chord)], sweep, washout, axis)
        self.regions = (Polygon(self.root.outline()), Polygon(self.tip.outline()))


def face_points(moves, span, gap, millimetres_per_unit=1.0):
    """Where each move's wire crosses the root face (z = 0) and the tip face (z = span): the
    wire runs from the root tower (X, Y) at z = -gap to the tip tower (U, V) at span + gap."""
    root, tip = [], []
    length = span + 2.0 * gap
    for x, y, u, v, _ in moves:
        x, y, u, v = (c * millimetres_per_unit for c in (x, y, u, v))
        a, b = gap / length, (span + gap) / length
        root.append((x + a * (u - x), y + a * (v - y)))
        tip.append((x + b * (u - x), y + b * (v - y)))
    return root, tip


def surface_of(placed, point):
    """Which part of the face the wire's point lies off, and its station: the surface nearest
    it ("upper" or "lower", with the station) or the trailing edge's face ("face", 1)."""
    x, y = placed.unturn(*point)
    untwisted = ref.Placed(placed.terms, placed.lead, 0.0)
    upper = ref.nearest_station(untwisted, x, y, True)
    lower = ref.nearest_station(untwisted, x, y, False)
    ux, uy = untwisted.point(np.array([1.0]), True)
    lx, ly = untwisted.point(np.array([1.0]), False)
    edge = LineString([(ux[0], uy[0]), (lx[0], ly[0])]).distance(Point(x, y))
    if edge < min(upper[1], lower[1]) - 1e-6:
        return "face", 1.0
    return ("upper", upper[0]) if upper[1] <= lower[1] else ("lower", lower[0])


class FoamGcode(unittest.TestCase):
    """The G-code as two parsers read it, and the wire it moves measured in both faces."""

    def setUp(self):
        if files.tools_missing("node") or not files.gcode_parser_installed():
            self.skipTest("node or the gcode-parser package (tools/install-deps) missing")

    def read(self, path):
        with open(path, encoding="ascii") as file:
            unit, comments, moves = strict_reading(file.read())
        # gcode-parser reads the same words.
        self.assertEqual(parsed_moves(path), moves)
        return unit, comments, moves

    def test_every_move_meets_both_faces_on_their_kerf_outlines(self):
        # Sweep and washout, towers at the faces and 100 mm outside them, a feed of 350.
        for gap in (0.0, 100.0):
            with self.subTest(gap=gap), files.Scratch() as folder:
                run, path = cut(folder, SWEPT + ["--tower-gap", "%gmm" % gap, "--feed", "350"])
                self.assertEqual(run.status, 0, run.err)
                self.assertEqual(run.err, "")
                unit, comments, moves = self.read(path)
                self.assertEqual(unit, "G21")
                self.assertEqual({f for *_, f in moves}, {350.0})
                heading = " ".join(comments)
                for words in ("NACA 2415", "NACA 2409", "250 mm", "150 mm", "kerf 1.2 mm"):
                    self.assertIn(words, heading)
                faces = Faces(250.0, 150.0, 40.0, 3.0, 0.3)
                self.assertOnKerfOutlines(moves, faces, 600.0, gap, 0.6)
                if gap:
                    # The towers stand off the faces: X Y is not the root face's point.
                    root, _ = face_points(moves, 600.0, gap)
                    self.assertGreater(max(abs(m[0] - r[0]) for m, r in zip(moves, root)), 1.0)

    def assertOnKerfOutlines(self, moves, faces, span, gap, half_kerf, per_unit=1.0):
        root, tip = face_points(moves, span, gap, per_unit)
        for name, points, region in (("root", root, faces.regions[0]),
                                     ("tip", tip, faces.regions[1])):
            # The pass is everything between the way in and the way out.
            pass_points = points[1:-1]
            ends = np.array([region.exterior.distance(Point(p)) for p in pass_points])
            self.assertFalse(any(region.contains(Point(p)) for p in pass_points), name)
            self.assertLess(float(np.max(np.abs(ends - half_kerf))), TOLERANCE, name)
            # Between two moves the wire sweeps a straight piece in each face.
            between = []
            for a, b in zip(pass_points, pass_points[1:]):
                for t in (0.25, 0.5, 0.75):
                    between.append(region.exterior.distance(
                        Point(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))))
            self.assertLess(float(np.max(np.abs(np.array(between) - half_kerf))), TOLERANCE,
                            name)

    def test_one_pass_trailing_edge_first_paired_by_station(self):
        with files.Scratch() as folder:
            run, path = cut(folder, SWEPT + ["--tower-gap", "100mm"])
            self.assertEqual(run.status, 0, run.err)
            _, _, moves = self.read(path)
        faces = Faces(250.0, 150.0, 40.0, 3.0, 0.3)
        root, tip = face_points(moves, 600.0, 100.0)
        # Back out to where it started.
        self.assertEqual(moves[0], moves[-1])
        order = []
        for k in range(1, len(moves) - 1):
            at_root = surface_of(faces.root, root[k])
            at_tip = surface_of(faces.tip, tip[k])
            # The same station of the same surface on both faces.
            self.assertEqual(at_root[0], at_tip[0], "move %d" % k)
            self.assertAlmostEqual(at_root[1], at_tip[1], delta=2e-5, msg="move %d" % k)
            order.append(at_root)
        # The trailing edge's face, the upper surface from the trailing edge to the nose, the
        # lower surface back, the face again: never turning back along a surface.
        parts = [part for k, (part, _) in enumerate(order) if k == 0 or order[k - 1][0] != part]
        self.assertEqual(parts, ["face", "upper", "lower", "face"])
        upper = [f for part, f in order if part == "upper"]
        lower = [f for part, f in order if part == "lower"]
        self.assertTrue(all(a >= b - 1e-9 for a, b in zip(upper, upper[1:])))
        self.assertTrue(all(a <= b + 1e-9 for a, b in zip(lower, lower[1:])))
        self.assertLess(upper[-1], 1e-4)
        self.assertLess(lower[0], 1e-4)
        self.assertGreater(upper[0], 0.999)
        self.assertGreater(lower[-1], 0.999)

    def test_the_lead_in_and_out_stay_outside_the_outline(self):
        for lead_in in ("10mm", "25mm"):
            with self.subTest(lead_in=lead_in), files.Scratch() as folder:
                run, path = cut(folder, SWEPT + ["--lead-in", lead_in])
                self.assertEqual(run.status, 0, run.err)
                _, _, moves = self.read(path)
                faces = Faces(250.0, 150.0, 40.0, 3.0, 0.3)
                root, tip = face_points(moves, 600.0, 0.0)
                for points, region, placed in ((root, faces.regions[0], faces.root),
                                               (tip, faces.regions[1], faces.tip)):
                    start, entry, leave = points[0], points[1], points[-2]
                    # Measured in each face from the start to where the wire meets the outline.
                    self.assertAlmostEqual(math.dist(start, entry), float(lead_in[:-2]),
                                           delta=0.001)
                    self.assertEqual(entry, leave)
                    # Aft of the trailing edge, and never nearer the section than half the kerf.
                    self.assertGreater(placed.unturn(*start)[0], placed.unturn(*entry)[0])
                    way = LineString([start, entry])
                    self.assertGreater(way.distance(region), 0.6 - TOLERANCE)

    def test_inch_chords_cut_in_inches(self):
        with files.Scratch() as folder:
            run, path = cut(folder, ["--root", "2415", "--tip", "2409", "--root-chord", "10in",
                                     "--tip-chord", "6in", "--span", "24in", "--kerf", "0.05in",
                                     "--tower-gap", "4in", "--feed", "254"])
            self.assertEqual(run.status, 0, run.err)
            unit, _, moves = self.read(path)
        self.assertEqual(unit, "G20")
        self.assertEqual({f for *_, f in moves}, {10.0})  # 254 mm a minute is 10 in
        faces = Faces(254.0, 152.4)
        self.assertOnKerfOutlines(moves, faces, 609.6, 101.6, 0.635, per_unit=25.4)

    def test_standard_output_takes_the_same_file(self):
        with files.Scratch() as folder:
            run, path = cut(folder, SWEPT)
            self.assertEqual(run.status, 0, run.err)
            with open(path, encoding="ascii") as file:
                whole = file.read()
            run = files.run_zephra(["foam"] + SWEPT + ["-o", "-"], folder)
            self.assertEqual(run.status, 0, run.err)
            self.assertEqual(run.out, whole)
            self.assertEqual(os.listdir(folder), ["core.gcode"])

    def test_points_sets_the_stations_of_each_surface(self):
        with files.Scratch() as folder:
            run, path = cut(folder, PANEL + ["--points", "12", "--kerf", "1mm"])
            self.assertEqual(run.status, 0, run.err)
            _, _, moves = self.read(path)
        faces = Faces(250.0, 150.0)
        root, _ = face_points(moves, 600.0, 0.0)
        stations = {"upper": set(), "lower": set()}
        for point in root[1:-1]:
            part, f = surface_of(faces.root, point)
            if part != "face":
                stations[part].add(round(f, 6))
        # The nose is one station of both surfaces, the trailing edge's corner another.
        self.assertEqual(len(stations["upper"] | {0.0, 1.0}), 12)
        self.assertEqual(len(stations["lower"] | {0.0, 1.0}), 12)


class FoamPreview(unittest.TestCase):
    """-o FILE.svg and FILE.pdf draw both faces' wire paths at true size."""

    def setUp(self):
        missing = files.tools_missing("rsvg-convert", "convert", "pdfinfo", "pdftotext")
        if missing:
            self.skipTest("missing " + " ".join(missing))

    def test_both_faces_drawn_at_true_size(self):
        faces = Faces(250.0, 150.0, 40.0, 3.0, 0.3)
        widths = sorted(region.buffer(0.6, resolution=64).bounds[2] -
                        region.buffer(0.6, resolution=64).bounds[0] for region in faces.regions)
        with files.Scratch() as folder:
            run, path = cut(folder, SWEPT, "core.svg")
            self.assertEqual(run.status, 0, run.err)
            picture = files.render_svg(path)
            boxes = files.pieces(files.red(picture))
            self.assertEqual(len(boxes), 2)
            measured = sorted((right - left + 1) / files.PIXELS_PER_MILLIMETRE
                              for left, _, right, _ in boxes)
            for drawn, width in zip(measured, widths):
                self.assertAlmostEqual(drawn, width + 0.2, delta=0.3)  # the stroke beyond it
            run, pdf = cut(folder, SWEPT + ["--paper", "a4"], "core.pdf")
            self.assertEqual(run.status, 0, run.err)
            text = files.pdf_text(pdf)
            for words in ("ROOT FACE", "TIP FACE"):
                self.assertEqual(text.count(words), 1, words)
            self.assertIn("NACA 2415 to NACA 2409 foam core", text)
            self.assertIn("kerf 1.2 mm", text)


class FoamRefusals(unittest.TestCase):
    """What cannot be cut is refused, the first line naming the option; status 2, no file."""

    def test_refused_command_lines(self):
        def without(option):
            return files.without(PANEL, option)

        cases = [
            (PANEL + ["--kerf", "-1"], "--kerf -1"),
            (PANEL + ["--tower-gap", "-5mm"], "--tower-gap -5"),
            (PANEL + ["--lead-in", "-2"], "--lead-in -2"),
            (without("--span") + ["--span", "0"], "--span 0"),
            (without("--root-chord") + ["--root-chord", "0in"], "--root-chord 0"),
            (without("--tip-chord") + ["--tip-chord", "0"], "--tip-chord 0"),
            (without("--tip-chord"), "--tip-chord is needed"),
            (without("--tip"), "--tip is needed"),
            (without("--tip") + ["--tip", "2400"], "--tip"),
            (PANEL + ["--feed", "0"], "--feed 0"),
            (PANEL + ["--feed", "fast"], "--feed fast"),
            (PANEL + ["--feed", "1e300"], "--feed 1e+300: must be from 1 to 100000"),
            (without("--span") + ["--span", "1e-300", "--tower-gap", "100"],
             "--tower-gap 100 mm: the towers would stand over 100 m"),
            (PANEL + ["--points", "10001"], "--points 10001"),
            (PANEL + ["--washout", "1deg"], "--washout 1deg"),
            (PANEL + ["--twist-axis", "-0.1"], "--twist-axis -0.1"),
            (PANEL + ["--sweep", "40 mm"], "--sweep 40 mm"),
            (PANEL + ["--sweep", "-1e300"], "--sweep -1e+300 mm: longer than the 100 m"),
            (PANEL + ["--ribs", "3"], "unknown option '--ribs'"),
        ]
        files.check_refusals(self, "foam", cases,
                             lambda folder, arguments: cut(folder, arguments)[0])
        with files.Scratch() as folder:
            run, _ = cut(folder, PANEL, "core.dxf")
            self.assertEqual(run.status, 2)
            self.assertIn("-o " + os.path.join(folder, "core.dxf"), run.err.splitlines()[0])
            run = files.run_zephra(["foam"] + PANEL, folder)
            self.assertEqual(run.status, 2)
            self.assertIn("-o FILE.gcode is needed", run.err.splitlines()[0])
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()
