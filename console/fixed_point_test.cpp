#include "console/fixed_point.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace console {
namespace {

std::string fixed(float value, int width, int decimals) {
  std::array<char, 132> field{};
  renderFixed(value, decimals, std::span<char>(field.data(), static_cast<std::size_t>(width)));
  return std::string(field.data(), static_cast<std::size_t>(width));
}

std::string integer(std::int32_t value, int width) {
  std::array<char, 132> field{};
  renderInteger(value, std::span<char>(field.data(), static_cast<std::size_t>(width)));
  return std::string(field.data(), static_cast<std::size_t>(width));
}

struct FixedCase {
  float value;
  int width;
  int decimals;
  const char* expected;
};

TEST(FixedPoint, RendersFieldsFromTheExactExpansion) {
  // Exact float values in the comments were worked out with an arbitrary-precision decimal.
  const FixedCase cases[] = {
      {0.5f, 6, 3, "  .500"},
      {2.0f, 4, 0, "  2."},
      {0.3f, 4, 0, "  0."},
      {0.0f, 4, 0, "  0."},
      {0.0f, 5, 3, " .000"},
      {-0.0f, 5, 3, " .000"},
      {-0.123f, 5, 3, "-.123"},
      // 0.0949999988...: the 9 dropped after .0949 rounds up.
      {0.095f, 6, 4, " .0950"},
      // 49.994998931884765625: no rounding to 7 digits first (that would give 50.00).
      {49.995f, 6, 2, " 49.99"},
      // 1.0625 exactly: a tie rounds away from zero.
      {1.0625f, 6, 3, " 1.063"},
      {-1.0625f, 6, 3, "-1.063"},
      {0.25f, 3, 1, " .3"},
      {2.5f, 3, 0, " 3."},
      {0.5f, 3, 0, " 1."},
      {-0.5f, 3, 0, "-1."},
      // 0.0500000007...: the first dropped digit 5 decides; 0.3499999940... stays .3.
      {0.05f, 3, 1, " .1"},
      {0.35f, 3, 1, " .3"},
      {0.15f, 3, 1, " .2"},
      // 1.58700001239776611328125, 4.13399982452392578125, -3.007999897003173828125.
      {1.587f, 6, 3, " 1.587"},
      {4.134f, 7, 3, "  4.134"},
      {-3.008f, 7, 3, " -3.008"},
      // 9.99989986419677734375 carries into a new integer digit.
      {9.9999f, 5, 2, "10.00"},
      // Only 7 significant digits: 12345678 keeps 1234567, the dropped 8 rounds it up, and
      // the positions after it show 0.
      {12345678.0f, 12, 2, " 12345680.00"},
      {1234567.5f, 10, 1, " 1234568.0"},
      {1.23456789f, 11, 9, "1.234568000"},
      // The largest float, 340282346638528859811704183484516925440.
      {std::numeric_limits<float>::max(), 41, 0, " 340282300000000000000000000000000000000."},
      // The smallest float, 1.40129846432481707...E-45, to 50 decimals: 44 zeros, 140130.
      {std::numeric_limits<float>::denorm_min(), 51, 50,
       ".00000000000000000000000000000000000000000000140130"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << " in fixed(" << c.width << "." << c.decimals << ")");
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected);
  }
}

TEST(FixedPoint, KeepsTheMinusSignOnlyFromTenToMinusDecimalsPlusOne) {
  const FixedCase cases[] = {
      // -0.00039999998989...: at least 10^-4, so the sign stays although the digits are 0.
      {-0.0004f, 7, 3, "  -.000"},
      {-0.00004f, 7, 3, "   .000"},
      // The float nearest 0.0001 is 0.0000999999974737875...: just below the limit; the next
      // float up, 0.000100000004749745130..., is just above it.
      {-0x1.a36e2ep-14f, 7, 3, "   .000"},
      {-0x1.a36e30p-14f, 7, 3, "  -.000"},
      {-0.0006f, 7, 3, "  -.001"},
      // d = 0: the limit is 0.1.
      {-0.3f, 4, 0, " -0."},
      {-0.05f, 4, 0, "  0."},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << " in fixed(" << c.width << "." << c.decimals << ")");
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected);
  }
}

TEST(FixedPoint, FillsWithAsterisksWhatDoesNotFit) {
  const FixedCase cases[] = {
      {100.0f, 5, 2, "*****"},
      {100.0f, 6, 2, "100.00"},
      {-0.123f, 4, 3, "****"},
      {9.9999f, 4, 2, "****"},
      {std::numeric_limits<float>::max(), 39, 0, "***************************************"},
      {std::numeric_limits<float>::infinity(), 5, 2, "*****"},
      {-std::numeric_limits<float>::infinity(), 5, 2, "*****"},
      {std::numeric_limits<float>::quiet_NaN(), 6, 3, "******"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << " in fixed(" << c.width << "." << c.decimals << ")");
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected);
  }
}

TEST(FixedPoint, RendersIntegerFieldsRightAligned) {
  struct IntegerCase {
    std::int32_t value;
    int width;
    const char* expected;
  };
  const IntegerCase cases[] = {
      {2412, 11, "       2412"},
      {-5, 11, "         -5"},
      {0, 1, "0"},
      {0, 3, "  0"},
      {2147483647, 10, "2147483647"},
      {-2147483647 - 1, 11, "-2147483648"},
      {-2147483647 - 1, 10, "**********"},
      {123, 2, "**"},
      {-1, 2, "-1"},
      {-1, 1, "*"},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in int(" << c.width << ")");
    EXPECT_EQ(integer(c.value, c.width), c.expected);
  }
}

}  // namespace
}  // namespace console

namespace console {
namespace {

// The integer shortcut must agree with the rendering from the whole decimal expansion: on
// random bit patterns, and on the values next to every tie of a table's field.
TEST(FixedPoint, IntegerShortcutAgreesWithExactExpansion) {
  std::mt19937 random(20261223);
  std::uniform_int_distribution<std::uint32_t> anyBits;
  std::uniform_int_distribution<int> anyDecimals(0, 12);
  std::array<char, 60> fast{};
  std::array<char, 60> exact{};
  auto check = [&](float value, int decimals) {
    renderFixed(value, decimals, fast);
    renderFixedExactly(value, decimals, exact);
    ASSERT_EQ(std::string_view(fast.data(), fast.size()),
              std::string_view(exact.data(), exact.size()))
        << "value " << std::hexfloat << value << " decimals " << decimals;
  };
  for (int i = 0; i < 100000; ++i) {
    check(std::bit_cast<float>(anyBits(random)), anyDecimals(random));
  }
  for (int decimals = 0; decimals <= 4; ++decimals) {
    for (int k = -5000; k <= 5000; ++k) {
      const float tie = static_cast<float>((k + 0.5) / std::pow(10.0, decimals));
      for (float value : {std::nextafter(tie, -INFINITY), tie, std::nextafter(tie, INFINITY)}) {
        check(value, decimals);
      }
    }
  }
}

}  // namespace
}  // namespace console
