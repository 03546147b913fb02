#include "geometry/section_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "geometry/designation.h"

namespace geometry {
namespace {

struct Computed {
  SectionParameters parameters;
  SectionTables tables;
  SurfacePoints surface;
};

void compute(std::int32_t designation, Computed& computed) {
  decodeDesignation(designation, computed.parameters);
  computeSectionTables(computed.parameters, computed.tables, computed.surface);
}

struct StationValues {
  int station;
  double camber;
  double upper;
  double lower;
};

// The values stated for 2412, to four decimals.
TEST(SectionTables, Matches2412AtStatedStations) {
  Computed computed;
  compute(2412, computed);
  const StationValues expected[] = {{100, 0.8750, 5.6306, -3.7620},
                                    {300, 1.8750, 7.8786, -4.1286},
                                    {400, 2.0000, 7.8030, -3.8030},
                                    {500, 1.9444, 7.2425, -3.3462},
                                    {950, 0.3194, 1.1341, -0.4822}};
  for (const StationValues& e : expected) {
    SCOPED_TRACE(e.station);
    EXPECT_NEAR(computed.tables.station[e.station], e.station / 1000.0, 1e-7);
    EXPECT_NEAR(computed.tables.camber[e.station], e.camber, 5e-5);
    EXPECT_NEAR(computed.tables.upper[e.station], e.upper, 5e-5);
    EXPECT_NEAR(computed.tables.lower[e.station], e.lower, 5e-5);
  }
  // At x = p the forward formula gives the maximum camber itself.
  EXPECT_EQ(computed.tables.camber[400], 2.0f);
}

// Published ordinates of the NACA 0012 section, percent of chord.
TEST(SectionTables, SymmetricSectionMatchesPublishedOrdinates) {
  Computed computed;
  compute(12, computed);
  const struct {
    int station;
    double ordinate;
  } published[] = {{25, 2.615},  {50, 3.555},  {75, 4.200},  {100, 4.683}, {150, 5.345},
                   {200, 5.737}, {250, 5.941}, {300, 6.002}, {400, 5.803}, {500, 5.294},
                   {600, 4.563}, {700, 3.664}, {800, 2.623}, {900, 1.448}, {950, 0.807}};
  for (const auto& p : published) {
    SCOPED_TRACE(p.station);
    EXPECT_NEAR(computed.tables.upper[p.station], p.ordinate, 0.01);
    EXPECT_EQ(computed.tables.lower[p.station], -computed.tables.upper[p.station]);
  }
  for (int i = 1; i <= kStationCount; ++i) ASSERT_EQ(computed.tables.camber[i], 0.0f) << i;
  EXPECT_NEAR(computed.tables.upper[3], 0.9528, 5e-5);
}

// The mean line reaches the maximum camber M exactly at its position p, and nowhere exceeds it.
TEST(SectionTables, MeanLineTopsAtTheMaximumCamberAtItsPosition) {
  for (std::int32_t m = 1; m <= 9; ++m) {
    for (std::int32_t p = 1; p <= 9; ++p) {
      const std::int32_t designation = 1000 * m + 100 * p + 12;
      SCOPED_TRACE(designation);
      auto computed = std::make_unique<Computed>();
      compute(designation, *computed);
      EXPECT_EQ(computed->tables.camber[100 * p], static_cast<float>(m));
      for (int i = 1; i <= kStationCount; ++i) {
        ASSERT_LE(computed->tables.camber[i], static_cast<float>(m)) << i;
      }
    }
  }
}

TEST(SectionTables, TrailingEdgeHasZeroCamber) {
  for (std::int32_t designation : {12, 2412, 4415, 9999, 5994, 2012, 1}) {
    SCOPED_TRACE(designation);
    Computed computed;
    compute(designation, computed);
    EXPECT_EQ(computed.tables.station[1000], 1.0f);
    EXPECT_EQ(computed.tables.camber[1000], 0.0f);
  }
}

TEST(SectionTables, TrailingEdgeKeepsFiniteThickness) {
  // Without camber the surfaces at the trailing edge stand 5 T 0.0021 off the chord
  // (0.126 for T = 12).
  for (std::int32_t designation : {1, 12, 21, 99}) {
    SCOPED_TRACE(designation);
    Computed computed;
    compute(designation, computed);
    const double half = 5.0 * designation * 0.0021;
    EXPECT_NEAR(computed.tables.upper[1000], half, half * 1e-6);
    EXPECT_NEAR(computed.tables.lower[1000], -half, half * 1e-6);
  }
}

TEST(SectionTables, CamberWithoutPositionFollowsAftFormula) {
  Computed computed;
  compute(2012, computed);
  // p = 0: M (1 - x^2), highest at the leading edge.
  EXPECT_NEAR(computed.tables.camber[1], 1.999998, 1e-6);
  EXPECT_NEAR(computed.tables.camber[500], 1.5, 1e-6);
}

TEST(SectionTables, ThickCamberedSectionsStayFinite) {
  // In 5994 two neighbouring lower-surface points share their abscissa; the resampling
  // must not divide by their zero distance.
  for (std::int32_t designation : {5994, 9199, 9999, 9899}) {
    SCOPED_TRACE(designation);
    Computed computed;
    compute(designation, computed);
    for (int i = 1; i <= kStationCount; ++i) {
      ASSERT_TRUE(std::isfinite(computed.tables.upper[i])) << i;
      ASSERT_TRUE(std::isfinite(computed.tables.lower[i])) << i;
    }
  }
}

TEST(InterpolateLinear, TakesBothAbscissaeThenBothOrdinates) {
  EXPECT_FLOAT_EQ(interpolateLinear(1.5f, 1.0f, 2.0f, 10.0f, 20.0f), 15.0f);
  // The line through the pair is extended beyond it.
  EXPECT_FLOAT_EQ(interpolateLinear(3.0f, 1.0f, 2.0f, 10.0f, 20.0f), 30.0f);
  EXPECT_FLOAT_EQ(interpolateLinear(0.0f, 1.0f, 2.0f, 10.0f, 20.0f), 0.0f);
  // Coinciding abscissae give the first ordinate rather than infinity.
  EXPECT_EQ(interpolateLinear(5.0f, 2.0f, 2.0f, 7.0f, 9.0f), 7.0f);
}

}  // namespace
}  // namespace geometry

namespace geometry {
namespace {

// Each computation depends on its own arguments alone: a section computed after another, with
// the same surface record, on another thread, or beside another, comes out the same.
TEST(SectionTables, ResultsDependOnTheArgumentsAlone) {
  auto alone = std::make_unique<Computed>();
  compute(4415, *alone);
  auto afterAnother = std::make_unique<Computed>();
  compute(9999, *afterAnother);
  compute(4415, *afterAnother);
  EXPECT_EQ(afterAnother->tables.upper.element, alone->tables.upper.element);
  EXPECT_EQ(afterAnother->tables.lower.element, alone->tables.lower.element);

  auto first = std::make_unique<Computed>();
  auto second = std::make_unique<Computed>();
  std::thread one([&] {
    for (int k = 0; k < 50; ++k) compute(4415, *first);
  });
  std::thread two([&] {
    for (int k = 0; k < 50; ++k) compute(2412, *second);
  });
  one.join();
  two.join();
  EXPECT_EQ(first->tables.upper.element, alone->tables.upper.element);
  EXPECT_EQ(first->tables.camber.element, alone->tables.camber.element);
  auto reference = std::make_unique<Computed>();
  compute(2412, *reference);
  EXPECT_EQ(second->tables.lower.element, reference->tables.lower.element);
}

}  // namespace
}  // namespace geometry
