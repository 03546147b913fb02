// The words a drawing prints: a section template's title block, its station labels, the scale
// bars' words and each page's label. Numbers always with a "." decimal point.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "units/length.h"

namespace templates {

// value rounded to decimals places, trailing zeros and a bare point dropped: 2 -> "2",
// 1.5867 -> "1.587" for 3 places, 8.25 -> "8.25".
std::string formatDecimal(double value, int decimals);

// A section template's title block: camber, position, thickness and radius in percent of the
// chord, the chord as the user gave it.
struct TitleBlock {
  std::string name;  // "NACA 2412"
  units::Length chord{100.0, units::Unit::kMillimetre};
  double maxCamber = 0.0;
  double camberPosition = 0.0;
  double thickness = 0.0;
  double leadingEdgeRadius = 0.0;  // 0: a sharp leading edge
  // The family and its parameters, "five-digit: design lift coefficient 0.3, camber at 15 %";
  // empty for a four-digit section, whose camber line says it all.
  std::string family;
};

// "NACA 2412", "chord 200 mm", the family's line when there is one, "maximum camber 2 % of chord
// at 40 % of chord" (for no camber "no camber: a symmetric section"), "thickness 12 % of chord",
// "leading-edge radius 1.587 % of chord" ("sharp leading edge" for 0), "ZEPHRA 2.0". A bare
// chord reads as millimetres.
std::vector<std::string> titleLines(const TitleBlock& title);

// The label under the station tick at tenth (0 to 10) of the chord: "0 %" ... "100 %".
std::string stationLabel(int tenth);

// The scale bars of a drawing in unit: each 50 mm long in 5 parts, or 2 in in 4 parts for
// inches, and the words set inside the L they make.
struct ScaleBar {
  double millimetres = 50.0;
  int segments = 5;
  std::array<std::string, 3> words;  // "50 mm each way:", "check both bars", "before cutting"
};
ScaleBar scaleBarOf(units::Unit unit);

// Where a page lies among the drawing's pages, for its label.
struct PagePlace {
  int page = 1;  // from 1
  int pages = 1;
  bool tiled = false;  // a tile of a part too large for one page
  int part = 0;        // that part's number, 0 when the drawing has one part
  int row = 1;         // the tile's, from 1
  int column = 1;
};

// "NACA 2412" on the only page; "RIBS, page 2 of 5" on one of several; on a tile
// "NACA 2412, page 2 of 3 (row 1, column 2)", and "(part 4, row 1, column 2)" where the drawing
// has several parts.
std::string pageLabel(const std::string& name, const PagePlace& place);

}  // namespace templates
