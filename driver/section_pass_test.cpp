#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "driver/dialogue.h"
#include "driver/session.h"
#include "driver/testing/memory_session.h"
#include "graphics/video_adapter.h"
#include "plot/section_plot.h"

namespace driver {
namespace {

// A pass up to its wait, as the dialogue runs it.
void drawPass(MemorySession& memory, std::int32_t designation) {
  memory.session->designation = designation;
  drawSectionPass(*memory.session);
}

bool lit(const graphics::VideoAdapter& adapter, int x, int y) {
  return adapter.pixels[static_cast<std::size_t>(y * adapter.width + x)] != 0;
}

TEST(SectionPass, PointsOf2412OnTheVga) {
  auto memory = memorySession("2\n");
  drawPass(*memory, 2412);
  const graphics::VideoAdapter& adapter = memory->session->adapter;
  ASSERT_EQ(adapter.width, 640);
  // Physical pixels worked out by hand from the stated 2412 ordinates: x = w 0.479 + 0.5
  // truncated, y = 240 - (the same for y).
  const struct {
    const char* what;
    int x, y;
  } expected[] = {
      {"frame top-left", 0, 0},
      {"frame top-right", 479, 0},
      {"frame bottom-left", 0, 479},
      {"frame bottom-right", 479, 479},
      {"chord line start", 0, 240},
      {"chord line end", 479, 240},
      {"upper at 50 % (7.2425)", 240, 206},
      {"lower at 50 % (-3.3462)", 240, 255},
      {"mean line at 50 % (1.9444)", 240, 231},
      {"upper at 30 % (7.8786)", 144, 203},
      {"lower at 30 % (-4.1286)", 144, 259},
      {"upper at 10 % (5.6306)", 48, 213},
      {"circle bottom (1.5796, -1.4367)", 7, 246},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.what);
    EXPECT_TRUE(lit(adapter, e.x, e.y));
  }
  // Nothing of the plot right of the frame's column on the chord line.
  EXPECT_FALSE(lit(adapter, 480, 240));
  // The view origin stays at the chord line's left end.
  EXPECT_EQ(adapter.origin.x, 0);
  EXPECT_EQ(adapter.origin.y, 240);
}

TEST(SectionPass, PointsOffTheScreenAreDropped) {
  auto memory = memorySession("2\n");
  drawPass(*memory, 9999);  // upper surface above the top, circle right of the screen
  const graphics::VideoAdapter& adapter = memory->session->adapter;
  for (std::size_t i = static_cast<std::size_t>(adapter.width * adapter.height);
       i < adapter.pixels.size(); ++i) {
    ASSERT_EQ(adapter.pixels[i], 0) << i;
  }
}

TEST(SectionPass, RepeatedRefusalsRescaleStationsSafely) {
  std::string answers;
  for (int i = 0; i < 40; ++i) answers += "2\n\n";
  auto memory = memorySession(answers);
  memory->session->designation = 2412;
  runSectionPass(*memory->session);
  memory->session->designation = 2400;
  for (int i = 0; i < 39; ++i) runSectionPass(*memory->session);
  // 2412's station 500, in percent after its own pass, then 39 times 100 more: far beyond
  // every integer type, and infinite in single precision.
  EXPECT_TRUE(std::isinf(memory->session->tables.station[500]));
  EXPECT_EQ(plot::toWorld(memory->session->tables.station[500]), -32768);
  EXPECT_EQ(memory->errors.str(), "");
}

}  // namespace
}  // namespace driver
