#include "geometry/polygon_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace geometry {
namespace {

double area(const std::vector<FillVertex>& loop) {
  Loop points;
  for (const FillVertex& vertex : loop) points.push_back(vertex.point);
  return 0.5 * doubleArea(points);
}

bool hasPoint(const std::vector<FillVertex>& loop, double x, double y) {
  return std::any_of(loop.begin(), loop.end(), [&](const FillVertex& v) {
    return std::abs(v.point.x - x) < 1e-12 && std::abs(v.point.y - y) < 1e-12;
  });
}

// Shapes whose filled outline is known by hand: its loops, their areas and the corners the
// crossings make.
TEST(PolygonFill, KeepsWhatTheLoopsEncloseAPositiveNumberOfTimes) {
  std::vector<std::vector<FillVertex>> filled;
  // One square: itself.
  const Loop square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  ASSERT_TRUE(fillPositive(std::span<const Loop>(&square, 1), filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 4.0);
  EXPECT_EQ(filled[0].size(), 4u);

  // Two overlapping squares: the union, 4 + 4 - 1, with the two crossings (2, 1) and (1, 2).
  const Loop both[] = {square, Loop{{1, 1}, {3, 1}, {3, 3}, {1, 3}}};
  ASSERT_TRUE(fillPositive(both, filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 7.0);
  EXPECT_EQ(filled[0].size(), 8u);
  EXPECT_TRUE(hasPoint(filled[0], 2, 1));
  EXPECT_TRUE(hasPoint(filled[0], 1, 2));

  // A notch: the square less a clockwise rectangle reaching in from above, 4 - 1 x 0.5.
  const Loop notched[] = {square, Loop{{0.5, 1.5}, {0.5, 3}, {1.5, 3}, {1.5, 1.5}}};
  ASSERT_TRUE(fillPositive(notched, filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 3.5);
  EXPECT_EQ(filled[0].size(), 8u);
  EXPECT_TRUE(hasPoint(filled[0], 0.5, 2));
  EXPECT_TRUE(hasPoint(filled[0], 1.5, 1.5));
  // Where the outline turns at a crossing it comes in on one edge and leaves on the other.
  for (const FillVertex& v : filled[0]) {
    if (std::abs(v.point.x - 0.5) < 1e-12 && std::abs(v.point.y - 2) < 1e-12) {
      EXPECT_EQ(v.otherLoop, 1);  // in up the rectangle's left side, a third of the way
      EXPECT_EQ(v.otherEdge, 0);
      EXPECT_DOUBLE_EQ(v.otherAlong, 1.0 / 3.0);
      EXPECT_EQ(v.loop, 0);  // out along the square's top, leftwards, from 3/4 of the way
      EXPECT_EQ(v.edge, 2);
      EXPECT_DOUBLE_EQ(v.along, 0.75);
    }
  }

  // A bow tie: two triangles wound opposite ways; only the counter-clockwise one is kept.
  const Loop bow{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  ASSERT_TRUE(fillPositive(std::span<const Loop>(&bow, 1), filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 1.0);
  EXPECT_TRUE(hasPoint(filled[0], 1, 1));

  // A loop inside another, both counter-clockwise: winding 2 inside is still kept, one loop.
  const Loop nested[] = {square, Loop{{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}};
  ASSERT_TRUE(fillPositive(nested, filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 4.0);

  // A clockwise loop inside: a hole, its own loop clockwise.
  const Loop holed[] = {square, Loop{{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}}};
  ASSERT_TRUE(fillPositive(holed, filled));
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_DOUBLE_EQ(area(filled[0]) + area(filled[1]), 3.0);
  EXPECT_DOUBLE_EQ(std::min(area(filled[0]), area(filled[1])), -1.0);

  // A clockwise loop alone encloses nothing.
  const Loop backwards{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  ASSERT_TRUE(fillPositive(std::span<const Loop>(&backwards, 1), filled));
  EXPECT_TRUE(filled.empty());
}

// A loop whose edges pass exactly through another's vertices, and an edge that folds back
// over itself through a small clockwise loop, as an inward offset round a sharp nose does.
TEST(PolygonFill, HandlesEdgesThroughVerticesAndSmallFolds) {
  std::vector<std::vector<FillVertex>> filled;
  const Loop square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  // A triangle whose sides run through the square's corners (2, 0) and (2, 2): the union is
  // 4 + 4 less the 2 they share.
  const Loop throughCorners[] = {square, Loop{{1, -1}, {3, 1}, {1, 3}}};
  ASSERT_TRUE(fillPositive(throughCorners, filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_DOUBLE_EQ(area(filled[0]), 6.0);

  // The top edge runs up to (0.8, 2.1), back to (1.2, 2.1) and down to (0, 2), crossing
  // itself at (1, 2 + 1/12): the small clockwise loop above the crossing goes, and the square
  // keeps the triangle of base 2 and height 1/12 under it.
  const Loop folded{{0, 0}, {2, 0}, {2, 2}, {0.8, 2.1}, {1.2, 2.1}, {0, 2}};
  ASSERT_TRUE(fillPositive(std::span<const Loop>(&folded, 1), filled));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_NEAR(area(filled[0]), 4.0 + 1.0 / 12.0, 1e-12);
  EXPECT_EQ(filled[0].size(), 5u);
  EXPECT_TRUE(hasPoint(filled[0], 1, 2 + 1.0 / 12.0));
}

}  // namespace
}  // namespace geometry
