// Coordinate files read back: the Selig and Lednicer files of the public airfoil databases, a
// name line and then "x y" pairs, Lednicer's with the two surfaces' point counts after the
// name. Blank lines, comment lines (starting with #), CRLF line ends, tabs and commas between
// the numbers are taken as they come; anything else is refused naming the file and the line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "coordinates/coordinate_text.h"

namespace coordinates {

// More points than any database file holds: a larger file is refused rather than read.
constexpr std::size_t kMaxTablePoints = 100000;

struct TablePoint {
  double x = 0.0;
  double y = 0.0;
  int line = 0;  // the file's line it was read from, counted from 1
};

struct CoordinateTable {
  std::string name;  // the name line, without its line end and surrounding blanks
  Layout layout = Layout::kSelig;
  // The points as one loop in Selig's order: from one surface's trailing edge round the
  // leading edge to the other's. A Lednicer file's first surface is reversed to come first,
  // and its second surface's first point left out where it repeats the leading edge.
  std::vector<TablePoint> points;
};

// Reads a coordinate file's text; fileName is only for messages. Lednicer is recognised by a
// first data line of two whole numbers, each at least 2, that count the points which follow.
// Returns false, with message ("wing.dat, line 7: expected two numbers, x and y, found
// 'abc'"), for text that is neither layout; table is then unspecified.
bool parseCoordinateText(std::string_view text, std::string_view fileName, CoordinateTable& table,
                         std::string& message);

// Reads the file at path and parses it as parseCoordinateText does. A file that cannot be
// read gives message "cannot read wing.dat: " and the system's reason.
bool readCoordinateFile(const std::filesystem::path& path, CoordinateTable& table,
                        std::string& message);

}  // namespace coordinates
