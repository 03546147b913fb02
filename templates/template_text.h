// The words a PDF or SVG template prints: the title block's lines, the station labels, the
// scale bar's warning and each page's label. Numbers always with a "." decimal point.
#pragma once

#include <array>
#include <string>

#include "templates/template_drawing.h"

namespace templates {

constexpr int kTitleLineCount = 6;

// value rounded to decimals places, trailing zeros and a bare point dropped: 2 -> "2",
// 1.5867 -> "1.587" for 3 places, 8.25 -> "8.25".
std::string formatDecimal(double value, int decimals);

// "NACA 2412", "chord 200 mm", "maximum camber 2 % of chord at 40 % of chord" (for no camber
// "no camber: a symmetric section"), "thickness 12 % of chord",
// "leading-edge radius 1.587 % of chord", "ZEPHRA 2.0".
std::array<std::string, kTitleLineCount> titleLines(const TitleBlock& title);

// The label under the station tick at tenth (0 to 10) of the chord: "0 %" ... "100 %".
std::string stationLabel(int tenth);

// The scale bar's length and its words: 50 mm, or 2 in for a drawing in inches.
double scaleBarMillimetres(LengthUnit unit);
std::string scaleBarText(LengthUnit unit);

// "NACA 2412, page 2 of 3 (row 1, column 2)"; page, row and column count from 1.
std::string pageLabel(const std::string& name, int page, int pages, int row, int column);

}  // namespace templates
