// Test support for the section's mathematics: a shape read from its designation, the test
// failing (not the process ending) when the designation is refused.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "geometry/section_designation.h"

namespace geometry {

inline ExactShape parsedShape(std::string_view text, TrailingEdge edge = TrailingEdge::kOpen) {
  ExactShape shape;
  std::string why;
  EXPECT_TRUE(parseSection(text, edge, shape, why)) << text << ": " << why;
  return shape;
}

}  // namespace geometry
