// What a full-size template shows, as a plain record: the section's closed outline, its mean
// line and leading-edge circle in the drawing's own unit (millimetres or inches, the chord
// line from (0, 0) to (chord, 0), y up), the parameters its title block prints, and the paper
// a tiled PDF is printed on. The template files are drawn from this record alone.
#pragma once

#include <string>
#include <vector>

namespace templates {

// The unit of every length in a drawing, and of a DXF file's coordinates.
enum class LengthUnit { kMillimetre, kInch };

// The unit the chord was given in, as the title block prints it. A centimetre chord is drawn in
// millimetres.
enum class ChordUnit { kMillimetre, kCentimetre, kInch };

enum class Paper { kA4, kLetter, kA3 };

struct DrawingPoint {
  double x = 0.0;
  double y = 0.0;
};

// The title block's figures; camber, position, thickness and radius in percent of the chord.
struct TitleBlock {
  std::string name;  // "NACA 2412", also the page labels' name
  double chord = 100.0;
  ChordUnit chordUnit = ChordUnit::kMillimetre;
  double maxCamber = 0.0;
  double camberPosition = 0.0;
  double thickness = 0.0;
  double leadingEdgeRadius = 0.0;
};

struct TemplateDrawing {
  LengthUnit unit = LengthUnit::kMillimetre;
  double chord = 100.0;               // in unit
  std::vector<DrawingPoint> outline;  // closed: the last point joins the first
  std::vector<DrawingPoint> meanLine;
  DrawingPoint circleCentre;
  double circleRadius = 0.0;
  TitleBlock title;
  Paper paper = Paper::kA4;
};

// 1 for millimetres, 25.4 for inches.
constexpr double millimetresPer(LengthUnit unit) { return unit == LengthUnit::kInch ? 25.4 : 1.0; }

}  // namespace templates
