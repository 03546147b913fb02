"""Whole-program tests of zephra ribs: its DXF read by ezdxf and measured with shapely against
the sections built again here (section_reference), its PDF read by poppler and its SVG by
librsvg and measured at true size, and the command lines it refuses.
"""

import itertools
import math
import os
import re
import stat
import threading
import unittest
import xml.etree.ElementTree as ElementTree

import numpy as np
from shapely.geometry import Point, Polygon, box

import section_reference as ref
import wing_files as files

# The panel: 2415 at 250 mm tapering to 2409 at 150 mm over 600 mm.
TAPER = ["--root", "2415", "--tip", "2409", "--root-chord", "250mm", "--tip-chord", "150mm",
         "--span", "600mm"]
ROOT, TIP = ref.FourDigit("2415"), ref.FourDigit("2409")
# How far a drawn outline may stray from the true one (millimetres at drawn size).
TOLERANCE = 0.02
A4_POINTS = (595.276, 841.89)
POINTS_PER_MILLIMETRE = 72 / 25.4


def draw(folder, arguments, name="ribs.dxf"):
    """Runs zephra ribs with the arguments into folder/name; the run and the path."""
    path = os.path.join(folder, name)
    run = files.run_zephra(["ribs"] + arguments + ["-o", path], folder)
    return run, path


def worst_departures(drawn, reference, offset=0.0):
    """How far the drawn outline strays from lying offset outside the reference polygon's
    boundary (negative offset: inside): the worst over the drawn points and the pieces between
    them, and over the reference's points from the drawn outline."""
    departure = files.boundary_departures(files.densified(drawn), reference) - offset
    target = reference.buffer(offset, resolution=64) if offset else reference
    back = files.boundary_departures(list(target.exterior.coords)[::3], Polygon(drawn))
    return float(np.max(np.abs(departure))), float(np.max(np.abs(back)))


def vertical_thickness(polygon, x_from, x_to, step=0.1):
    best = 0.0
    for x in np.arange(x_from, x_to, step):
        crossings = files.vertical_crossings(polygon, x)
        best = max(best, crossings[-1] - crossings[0])
    return best


class RibsDxf(unittest.TestCase):
    """The DXF's ribs against the panel built here: the blends, the twist, the sheeting, the
    notches and the kerf, each measured as a distance."""

    def assertFollows(self, drawn, reference, offset=0.0, tolerance=TOLERANCE):
        out, back = worst_departures(drawn, reference, offset)
        self.assertLess(out, tolerance, "drawn points off the reference by %.4f" % out)
        self.assertLess(back, tolerance, "reference points off the drawing by %.4f" % back)

    def test_ruled_and_parametric_blends_follow_their_sections(self):
        # Rib 2 of 3 is mid-span: ruled, 0.5 (250 x 0.15) + 0.5 (150 x 0.09) = 25.5 mm thick;
        # parametric, 2412 at 200 mm, 24.0 mm.
        cases = [("ruled", ref.ruled_rib, 25.5), ("parametric", ref.parametric_rib, 24.0)]
        for blend, build, thickness in cases:
            with self.subTest(blend=blend), files.Scratch() as folder:
                run, path = draw(folder, TAPER + ["--ribs", "3", "--blend", blend])
                self.assertEqual(run.status, 0, run.err)
                self.assertEqual(run.err, "")
                ribs = files.ribs_of(files.Drawing(path))
                self.assertEqual(sorted(ribs), [1, 2, 3])
                for number, rib in ribs.items():
                    s = (number - 1) / 2
                    placed = build(ROOT, TIP, 250.0, 150.0, s)
                    drawn = rib.in_frame(0.25 * placed.chord)
                    with self.subTest(rib=number):
                        self.assertFollows(drawn, Polygon(placed.outline()))
                middle = Polygon(ribs[2].in_frame(50.0))
                self.assertAlmostEqual(vertical_thickness(middle, 40.0, 90.0), thickness,
                                       delta=0.05)

    def test_each_rib_is_turned_nose_down_about_the_twist_axis(self):
        # 4 degrees of washout about 40 % of the chord: rib 2 turned by 2, rib 3 by 4 degrees,
        # counter-clockwise as drawn, the leading edge left and the upper surface up.
        with files.Scratch() as folder:
            run, path = draw(folder, TAPER + ["--ribs", "3", "--washout", "4",
                                              "--twist-axis", "0.4"])
            self.assertEqual(run.status, 0, run.err)
            ribs = files.ribs_of(files.Drawing(path))
            for number, rib in ribs.items():
                s = (number - 1) / 2
                placed = ref.ruled_rib(ROOT, TIP, 250.0, 150.0, s, washout=4.0, axis=0.4)
                drawn = rib.in_frame(0.4 * placed.chord)
                with self.subTest(rib=number):
                    self.assertFollows(drawn, Polygon(placed.outline()))

    def notched(self, folder, extra):
        """A straight 2412 panel of 200 mm ribs, 1.5 mm sheeting, a 6 x 4 mm spar on top at 30 %
        and a 5 x 3 mm spar underneath at 60 %: the first rib's outline in its frame."""
        run, path = draw(folder, ["--root", "2412", "--tip", "2412", "--root-chord", "200",
                                  "--tip-chord", "200mm", "--span", "20cm", "--ribs", "2",
                                  "--sheeting", "1.5mm", "--spar", "0.3,6mm,4mm",
                                  "--spar", "0.6,5,3mm,bottom"] + extra)
        self.assertEqual(run.status, 0, run.err)
        return files.ribs_of(files.Drawing(path))[1].in_frame(50.0)

    def test_sheeting_notches_and_kerf_measured_as_distances(self):
        section = Polygon(ref.Placed([(ref.FourDigit("2412"), 200.0)]).outline())
        sheeted = section.buffer(-1.5, resolution=64)
        top = files.vertical_crossings(sheeted, 60.0)[-1]
        bottom = files.vertical_crossings(sheeted, 120.0)[0]
        cut = sheeted.difference(box(57.0, top - 4.0, 63.0, top + 50.0)).difference(
            box(117.5, bottom - 50.0, 122.5, bottom + 3.0))
        with files.Scratch() as folder:
            plain = self.notched(folder, [])
            kerfed = self.notched(folder, ["--kerf", "0.2mm"])

        # Away from the notches every point of the outline lies 1.5 mm inside the section.
        clear = [p for p in files.densified(plain)
                 if not (56.0 < p[0] < 64.0 or 116.5 < p[0] < 123.5)]
        inset = files.boundary_departures(clear, section)
        self.assertLess(float(np.max(np.abs(inset + 1.5))), TOLERANCE)
        self.assertFollows(plain, cut)
        # The kerf: everything 0.1 mm outside what is to remain.
        self.assertFollows(kerfed, cut, offset=0.1)

        for outline, kerf in ((plain, 0.0), (kerfed, 0.2)):
            with self.subTest(kerf=kerf):
                polygon = Polygon(outline)
                # Depth on the centre line from the (kerf-offset) outline; width across it,
                # narrowed by the kerf; sides square to the chord at two heights.
                self.assertAlmostEqual(top - files.vertical_crossings(polygon, 60.0)[-1] + kerf / 2,
                                       4.0, delta=TOLERANCE)
                self.assertAlmostEqual(files.vertical_crossings(polygon, 120.0)[0] - bottom +
                                       kerf / 2, 3.0, delta=TOLERANCE)
                for notch, centre, width, heights in (
                        ("top", 60.0, 6.0, (top - 3.5, top - 1.0)),
                        ("bottom", 120.0, 5.0, (bottom + 2.5, bottom + 0.5))):
                    edges = []
                    for y in heights:
                        xs = files.horizontal_crossings(polygon, y)
                        left = max(x for x in xs if x < centre)
                        right = min(x for x in xs if x > centre)
                        self.assertAlmostEqual(right - left, width - kerf, delta=TOLERANCE,
                                               msg=notch)
                        self.assertAlmostEqual(0.5 * (left + right), centre, delta=TOLERANCE,
                                               msg=notch)
                        edges.append((left, right))
                    self.assertAlmostEqual(edges[0][0], edges[1][0], delta=0.005, msg=notch)
                    self.assertAlmostEqual(edges[0][1], edges[1][1], delta=0.005, msg=notch)

    def test_inch_chords_make_an_inch_drawing(self):
        with files.Scratch() as folder:
            run, path = draw(folder, ["--root", "2412", "--tip", "0012", "--root-chord", "10in",
                                      "--tip-chord", "6in", "--span", "24in", "--ribs", "3"])
            self.assertEqual(run.status, 0, run.err)
            drawing = files.Drawing(path)
            self.assertEqual(drawing.header("$INSUNITS"), 1)
            ribs = files.ribs_of(drawing)
            for number, rib in ribs.items():
                s = (number - 1) / 2
                placed = ref.ruled_rib(ref.FourDigit("2412"), ref.FourDigit("0012"), 10.0, 6.0, s)
                with self.subTest(rib=number):
                    self.assertFollows(rib.in_frame(0.25 * placed.chord),
                                       Polygon(placed.outline()), tolerance=TOLERANCE / 25.4)

    def test_twenty_ribs_on_their_layers_nested_apart_and_audited_clean(self):
        with files.Scratch() as folder:
            run, path = draw(folder, TAPER + ["--ribs", "20", "--washout", "3", "--sheeting",
                                              "1mm", "--spar", "0.3,5mm,3mm", "--kerf", "0.15"])
            self.assertEqual(run.status, 0, run.err)
            drawing = files.Drawing(path)
        self.assertEqual(drawing.audit_findings, 0)
        self.assertEqual(drawing.header("$INSUNITS"), 4)
        self.assertEqual(drawing.layer_colour("CUT"), 1)
        self.assertEqual(drawing.layer_colour("MARK"), 5)
        self.assertEqual({e.dxf.layer for e in drawing.entities}, {"CUT", "MARK"})
        for entity in drawing.cuts:
            self.assertEqual(entity.dxftype(), "LWPOLYLINE")
            self.assertTrue(entity.closed)
            self.assertIn(entity.dxf.color, (256, 1))  # by layer, or red
        for entity in drawing.marks:
            self.assertIn(entity.dxf.color, (256, 5))
        ribs = files.ribs_of(drawing)
        self.assertEqual(sorted(ribs), list(range(1, 21)))
        polygons = [Polygon(rib.outline) for rib in ribs.values()]
        for a, b in itertools.combinations(range(len(polygons)), 2):
            self.assertFalse(polygons[a].intersects(polygons[b]), "ribs %d and %d" % (a, b))
        # The header's extents are the drawing's.
        xs = [x for e in drawing.cuts + drawing.marks if e.dxftype() == "LWPOLYLINE"
              for x, _ in e.get_points("xy")]
        ys = [y for e in drawing.cuts + drawing.marks if e.dxftype() == "LWPOLYLINE"
              for _, y in e.get_points("xy")]
        low, high = drawing.header("$EXTMIN"), drawing.header("$EXTMAX")
        self.assertLessEqual(low[0], min(xs) + 1e-9)
        self.assertLessEqual(low[1], min(ys) + 1e-9)
        self.assertGreaterEqual(high[0], max(xs) - 1e-9)
        self.assertGreaterEqual(high[1], max(ys) - 1e-9)
        self.assertLess(max(min(xs) - low[0], high[1] - max(ys)), 10.0)

    def test_a_coarse_coordinate_file_is_drawn_smoothly_through_its_points(self):
        # 2412 as a Selig file of 21 points a surface: the rib passes through every point
        # and, between them, keeps to the true section far better than straight joins.
        placed = ref.Placed([(ref.FourDigit("2412"), 1.0)])
        xs = ref.stations(20)
        upper = placed.point(xs[::-1], True)
        lower = placed.point(xs[1:], False)
        lines = ["NACA 2412 (21 points a surface)"]
        for x, y in itertools.chain(zip(*upper), zip(*lower)):
            lines.append("%.6f %.6f" % (x, y))
        true = Polygon(ref.Placed([(ref.FourDigit("2412"), 200.0)]).outline())
        joined = Polygon([(200 * x, 200 * y) for x, y in
                          itertools.chain(zip(*upper), zip(*lower))])
        joined_off = worst_departures(list(joined.exterior.coords)[:-1], true)[1]
        with files.Scratch() as folder:
            with open(os.path.join(folder, "coarse.dat"), "w", encoding="ascii") as file:
                file.write("\n".join(lines) + "\n")
            run, path = draw(folder, ["--root", "coarse.dat", "--tip", "coarse.dat",
                                      "--root-chord", "200", "--tip-chord", "200",
                                      "--span", "300", "--ribs", "2"])
            self.assertEqual(run.status, 0, run.err)
            drawn = files.ribs_of(files.Drawing(path))[1].in_frame(50.0)
        ring = Polygon(drawn).exterior
        for x, y in itertools.chain(zip(*upper), zip(*lower)):
            self.assertLess(ring.distance(Point(200 * x, 200 * y)), 0.005)
        off = worst_departures(drawn, true)[0]
        self.assertLess(off, joined_off / 4, "smooth %.3f, joined %.3f" % (off, joined_off))


class RibsPaper(unittest.TestCase):
    """The PDF and the SVG: true size, every rib whole and labelled once, clear of the edges."""

    def setUp(self):
        missing = files.tools_missing("pdfinfo", "pdftotext", "pdftoppm", "rsvg-convert",
                                      "convert")
        if missing:
            self.skipTest("missing " + " ".join(missing))

    def assertLabelledOnce(self, text, count):
        labels = re.findall(r"\bRIB (\d+)\b", text)
        self.assertEqual(sorted(int(n) for n in labels), list(range(1, count + 1)))

    def test_twenty_ribs_nested_on_a4_each_whole_and_labelled_once(self):
        with files.Scratch() as folder:
            run, path = draw(folder, TAPER + ["--ribs", "20", "--spar", "0.3,5mm,3mm",
                                              "--paper", "a4"], "ribs.pdf")
            self.assertEqual(run.status, 0, run.err)
            pages = files.pdf_pages(path)
            self.assertGreater(len(pages), 1)
            for width, height in pages:
                self.assertAlmostEqual(min(width, height), A4_POINTS[0], delta=0.01)
                self.assertAlmostEqual(max(width, height), A4_POINTS[1], delta=0.01)
            text = files.pdf_text(path)
            self.assertLabelledOnce(text, 20)
            self.assertIn("ruled blend", text)
            outlines = 0
            for page in range(1, len(pages) + 1):
                picture = files.render_pdf_page(path, page, dpi=127)  # 5 pixels a millimetre
                ink = files.inked(picture)
                self.assertFalse(ink[:25].any() or ink[-25:].any() or ink[:, :25].any() or
                                 ink[:, -25:].any(), "ink within 5 mm of page %d's edge" % page)
                outlines += len(files.pieces(files.red(picture)))
            # Each rib's outline is one piece of red: none tiled, none touching another.
            self.assertEqual(outlines, 20)

    def test_a_rib_larger_than_a_page_is_tiled_and_still_labelled_once(self):
        with files.Scratch() as folder:
            run, path = draw(folder, ["--root", "4415", "--tip", "2412", "--root-chord",
                                      "400mm", "--tip-chord", "200mm", "--span", "1000", "--ribs", "3", "--blend", "parametric",
                                      "--paper", "a4"], "ribs.pdf")
            self.assertEqual(run.status, 0, run.err)
            self.assertGreaterEqual(len(files.pdf_pages(path)), 3)
            text = files.pdf_text(path)
            self.assertLabelledOnce(text, 3)
            self.assertIn("parametric blend", text)

    def test_svg_at_true_size_cuts_red_and_marks_blue(self):
        with files.Scratch() as folder:
            run, path = draw(folder, TAPER + ["--ribs", "5"], "ribs.svg")
            self.assertEqual(run.status, 0, run.err)
            root = ElementTree.parse(path).getroot()
            picture = files.render_svg(path)
        self.assertTrue(root.get("width").endswith("mm"))
        self.assertTrue(root.get("height").endswith("mm"))
        width = float(root.get("width")[:-2])
        self.assertAlmostEqual(picture.shape[1] / files.PIXELS_PER_MILLIMETRE, width, delta=0.2)
        strokes = {}
        for element in root.iter():
            stroke = element.get("stroke")
            if stroke is not None:
                strokes.setdefault(stroke.lower(), set()).add(element.get("fill", "none"))
        self.assertEqual(strokes.get("#ff0000"), {"none"})
        self.assertIn("#0000ff", strokes)
        texts = " ".join("".join(e.itertext()) for e in root.iter()
                         if e.tag.endswith("text"))
        self.assertLabelledOnce(texts, 5)
        # Each rib's red outline measures its chord (the stroke's width beyond it).
        widths = sorted((right - left + 1) / files.PIXELS_PER_MILLIMETRE
                        for left, _, right, _ in files.pieces(files.red(picture)))
        chords = sorted(250.0 - 25.0 * k for k in range(5))
        self.assertEqual(len(widths), 5)
        for measured, chord in zip(widths, chords):
            self.assertAlmostEqual(measured, chord + 0.2, delta=0.3)


class RibsFiles(unittest.TestCase):
    """The drawing goes where -o names, as the program's files do: a FIFO takes the bytes."""

    def test_a_fifo_takes_the_same_drawing_as_a_file(self):
        arguments = TAPER + ["--ribs", "4", "--sheeting", "1mm"]
        with files.Scratch() as folder:
            run, path = draw(folder, arguments)
            self.assertEqual(run.status, 0, run.err)
            with open(path, "rb") as file:
                whole = file.read()
            fifo = os.path.join(folder, "cutter.dxf")
            os.mkfifo(fifo)
            received = []

            def read_all():
                with open(fifo, "rb") as pipe:
                    received.append(pipe.read())

            reader = threading.Thread(target=read_all)
            reader.start()
            run, _ = draw(folder, arguments, "cutter.dxf")
            reader.join(timeout=60)
            self.assertEqual(run.status, 0, run.err)
            self.assertEqual(received, [whole])
            self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))


class RibsRefusals(unittest.TestCase):
    """What cannot be cut is refused naming the argument, with status 2 and no file."""

    def test_refused_command_lines(self):
        panel = TAPER + ["--ribs", "5"]

        def without(option):
            return files.without(panel, option)

        cases = [
            (TAPER + ["--ribs", "1"], "--ribs 1"),
            (TAPER + ["--ribs", "x"], "--ribs x"),
            (without("--root-chord") + ["--root-chord", "0"], "--root-chord 0"),
            (without("--tip-chord") + ["--tip-chord", "0mm"], "--tip-chord 0"),
            (without("--span") + ["--span", "-2"], "--span -2"),
            (without("--span"), "--span is needed"),
            (without("--root-chord") + ["--root-chord", "1e15"],
             "--root-chord 1e+15 mm: longer than the 100 m"),
            (without("--root"), "--root is needed"),
            (without("--ribs"), "--ribs is needed"),
            (panel + ["--sheeting", "7mm"], "--sheeting 7 mm"),
            (panel + ["--sheeting", "-1"], "--sheeting -1"),
            (panel + ["--spar", "0.3,6mm,30mm"], "--spar 0.3,6mm,30mm"),
            (panel + ["--spar", "1.2,6mm,3mm"], "--spar 1.2,6mm,3mm"),
            (panel + ["--spar", "0.3,6mm"], "--spar 0.3,6mm"),
            (panel + ["--spar", "0.3,6mm,3mm,side"], "--spar 0.3,6mm,3mm,side"),
            (panel + ["--kerf", "-0.2"], "--kerf -0.2"),
            (panel + ["--blend", "smooth"], "--blend smooth"),
            (without("--root") + ["--root", "23012", "--blend", "parametric"],
             "--blend parametric"),
            (without("--root") + ["--root", "2400"], "--root"),
            (without("--root") + ["--root", "missing.dat"], "--root"),
            (panel + ["--points", "2"], "--points 2"),
            (panel + ["--washout", "lots"], "--washout lots"),
            (panel + ["--twist-axis", "1.5"], "--twist-axis 1.5"),
            (panel + ["--paper", "b5"], "--paper b5"),
            (panel + ["--bogus"], "unknown option '--bogus'"),
            (panel + ["stray"], "unexpected argument 'stray'"),
        ]
        files.check_refusals(self, "ribs", cases,
                             lambda folder, arguments: draw(folder, arguments, "ribs.pdf")[0])

    def test_the_file_name_must_say_the_drawing_and_a_refusal_keeps_an_old_file(self):
        with files.Scratch() as folder:
            for name in ("ribs.png", "ribs"):
                with self.subTest(name=name):
                    run, _ = draw(folder, TAPER + ["--ribs", "3"], name)
                    self.assertEqual(run.status, 2)
                    self.assertIn("-o " + os.path.join(folder, name), run.err.splitlines()[0])
            run = files.run_zephra(["ribs"] + TAPER + ["--ribs", "3"], folder)
            self.assertEqual(run.status, 2)
            self.assertIn("-o FILE.pdf, FILE.svg or FILE.dxf is needed", run.err)
            old = os.path.join(folder, "ribs.dxf")
            with open(old, "w", encoding="ascii") as file:
                file.write("last week's ribs\n")
            run, _ = draw(folder, TAPER + ["--ribs", "0"])
            self.assertEqual(run.status, 2)
            with open(old, encoding="ascii") as file:
                self.assertEqual(file.read(), "last week's ribs\n")
            self.assertEqual(os.listdir(folder), ["ribs.dxf"])


if __name__ == "__main__":
    unittest.main()
