// The records that carry a section from its computation to the report and the plot: the
// decoded designation with the section's scalar parameters, the seven tables of 1000
// single-precision values (per station, or per leading-edge circle point), and the surface
// points the tables are computed through. Stations and circle points are numbered 1 to 1000,
// as the program speaks of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace geometry {

constexpr int kStationCount = 1000;

// 1000 values, indexed 1 to 1000.
struct StationTable {
  std::array<float, kStationCount> element{};

  // Requires: 1 <= station <= kStationCount.
  float& operator[](int station) { return element[static_cast<std::size_t>(station - 1)]; }
  const float& operator[](int station) const {
    return element[static_cast<std::size_t>(station - 1)];
  }
};

struct SectionParameters {
  std::int32_t camberDigit = 0;     // first digit M
  std::int32_t positionDigit = 0;   // second digit P
  std::int32_t thicknessTens = 0;   // third digit
  std::int32_t thicknessUnits = 0;  // fourth digit
  float maxCamber = 0.0f;           // percent of chord
  float camberPosition = 0.0f;      // fraction of chord, P / 10
  float thickness = 0.0f;           // percent of chord, the last two digits
  float leadingEdgeRadius = 0.0f;   // percent of chord
  float leadingEdgeSlope = 0.0f;    // rise over run; written for accepted designations only
};

struct SectionTables {
  StationTable station;      // fraction of chord, i / 1000 (percent after the plot's rescale)
  StationTable camber;       // mean line, percent of chord
  StationTable upper;        // upper surface at the station, percent of chord
  StationTable lower;        // lower surface at the station, percent of chord
  StationTable circleX;      // leading-edge circle point abscissae, percent of chord
  StationTable circleUpper;  // upper half of the circle at circleX
  StationTable circleLower;  // lower half of the circle at circleX
};

// The thickness distribution and the surface points the tables are resampled from, which lie
// off the stations wherever the mean line is inclined. Percent of chord. Owned by the caller of
// computeSectionTables, which rewrites all of it before reading it.
struct SurfacePoints {
  StationTable halfThickness;
  StationTable upperX;
  StationTable upperY;
  StationTable lowerX;
  StationTable lowerY;
};

// The leading-edge circle's centre, percent of chord.
struct CircleCentre {
  float circleCentreX = 0.0f;
  float circleCentreY = 0.0f;
};

}  // namespace geometry
