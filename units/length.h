// Lengths as the command line and the dialogue give them: a number and the unit it was written
// in. One table holds every unit the program knows, with its suffix and its size in
// millimetres; coordinate files, drawings, title blocks and every verb read lengths through it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace units {

enum class Unit {
  kNone,  // no unit written: a coordinate file's fractions of chord, or the use's own default
  kMillimetre,
  kCentimetre,
  kInch,
};

struct UnitRow {
  Unit unit;
  std::string_view suffix;  // as written after the number: "mm", "cm", "in"
  double millimetres;       // the size of one unit
};

inline constexpr std::array kUnitTable{
    UnitRow{Unit::kMillimetre, "mm", 1.0},
    UnitRow{Unit::kCentimetre, "cm", 10.0},
    UnitRow{Unit::kInch, "in", 25.4},
};

struct Length {
  double value = 0.0;
  Unit unit = Unit::kNone;
};

// Reads a positive finite number, in the C locale's form whatever the program's locale, with
// no unit or one of the table's suffixes right after it ("200mm", "8in", "1.5"). Returns false,
// leaving length as it was, for anything else: an empty text, a sign, spaces, a number not
// above 0, an infinity or NaN, an unknown suffix.
bool parseLength(std::string_view text, Length& length);

// The same with an optional sign, 0 included ("-20mm", "+5", "0"): a length that is a distance
// or an offset, whose sign the caller gives a meaning. Returns false, leaving length as it was,
// for anything else.
bool parseSignedLength(std::string_view text, Length& length);

// "mm, cm or in": every suffix of the table, for messages and help.
std::string suffixList();

// The suffix of unit ("mm", "cm", "in"), and "" for kNone.
std::string_view suffixOf(Unit unit);

// The size of one unit in millimetres; kNone counts as bare, which each use states.
double millimetresPer(Unit unit, Unit bare = Unit::kMillimetre);

// The length in millimetres, a bare number taken as bare.
double inMillimetres(const Length& length, Unit bare = Unit::kMillimetre);

// The length with its unit, bare taken for kNone: the unit of length.unit unless that is
// kNone.
Length withUnit(const Length& length, Unit bare);

// The unit a drawing or a machine states its lengths in where length was given for it: inches
// for a length in inches, else millimetres (centimetres and a bare number included).
Unit drawingUnitOf(const Length& length);

// The length in another unit (requires: to is not kNone).
double convert(const Length& length, Unit to, Unit bare = Unit::kMillimetre);

// "200 mm", "7.874 in": the shortest decimal form that reads back as the same double, a space
// and the suffix (the suffix alone is left off for kNone).
std::string formatLength(const Length& length);

}  // namespace units
