// A chord length as the user gives it: a number and the unit it was written in. Coordinate
// files carry the number alone (the file is in that unit); drawings that must know real sizes
// read the unit too.
#pragma once

namespace geometry {

enum class LengthUnit {
  kNone,  // no unit written: fractions of chord, or whatever unit the user means
  kMillimetre,
  kCentimetre,
  kInch,
};

struct ChordLength {
  double length = 1.0;  // every coordinate is multiplied by it
  LengthUnit unit = LengthUnit::kNone;
};

}  // namespace geometry
