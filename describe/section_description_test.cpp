#include "describe/section_description.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/section_designation.h"
#include "geometry/section_testing.h"

namespace describe {
namespace {

// The 16-series figures are all known by hand: the a = 1 line's camber cli ln 2 / (4 pi) at
// mid-chord, its moment -cli / 4 and zero-lift angle -cli / (2 pi); the modified law's 12 % at
// 50 %, radius 1.1019 (0.12 x 4 / 6)^2, trailing edge 0.02 t. The area is the polygon's of a
// fine section (geometry's tests).
TEST(SectionDescription, WordsForPeople) {
  EXPECT_EQ(describeText(geometry::parsedShape("NACA 16-212")),
            "NACA 16-212, a 16-series section\n"
            "  Mean line a = 1, the uniform load; design lift coefficient 0.2.\n"
            "  Thickness 12 % of the chord, the modified law, open trailing edge:\n"
            "    leading-edge radius index 4, maximum thickness at 50 % of the chord.\n"
            "  maximum camber            1.10318 % at 50 %\n"
            "  maximum thickness         12 % at 50 %\n"
            "  leading-edge radius       0.705216 %\n"
            "  trailing-edge thickness   0.24 %\n"
            "  area                      0.0885422 chord squared\n"
            "  design lift coefficient   0.2\n"
            "  Thin-airfoil theory of the mean line:\n"
            "    zero-lift angle         -1.82378 deg\n"
            "    ideal angle             0 deg\n"
            "    ideal lift coefficient  0.2\n"
            "    quarter-chord moment    -0.05\n");
}

// Each family's lines in words: the mean line as its designation defines it, the thickness law.
TEST(SectionDescription, EachFamilyInWords) {
  const struct {
    std::string_view text;
    std::string_view title;
    std::string_view meanLine;
    std::string_view thickness;
  } cases[] = {
      {"2412", "NACA 2412, a four-digit section",
       "Mean line: two parabolas meeting at the maximum camber, 2 % of the chord at 40 %.",
       "Thickness 12 % of the chord, the four-digit thickness law, open trailing edge."},
      {"0009", "NACA 0009, a four-digit section",
       "Mean line: the chord itself (a symmetric section).",
       "Thickness 9 % of the chord, the four-digit thickness law, open trailing edge."},
      {"2015", "NACA 2015, a four-digit section",
       "Mean line: one parabola falling from 2 % of the chord at the leading edge to the "
       "trailing edge.",
       "Thickness 15 % of the chord, the four-digit thickness law, open trailing edge."},
      {"0012-64", "NACA 0012-64, a four-digit modified section",
       "Mean line: the chord itself (a symmetric section).",
       "Thickness 12 % of the chord, the modified law, open trailing edge:\n"
       "    leading-edge radius index 6 (the normal radius), maximum thickness at 40 % of the "
       "chord."},
      {"43012", "NACA 43012, a five-digit section",
       "Mean line 430: a cubic to r = 0.2025, a straight line behind it; design lift "
       "coefficient 0.6.",
       "Thickness 12 % of the chord, the four-digit thickness law, open trailing edge."},
      {"23112", "NACA 23112, a five-digit reflexed section",
       "Mean line 231, reflexed: two cubics meeting at r = 0.217, k2/k1 = 0.00677; design lift "
       "coefficient 0.3.",
       "Thickness 12 % of the chord, the four-digit thickness law, open trailing edge."},
      {"23015-35", "NACA 23015-35, a five-digit modified section",
       "Mean line 230: a cubic to r = 0.2025, a straight line behind it; design lift "
       "coefficient 0.3.",
       "Thickness 15 % of the chord, the modified law, open trailing edge:\n"
       "    leading-edge radius index 3, maximum thickness at 50 % of the chord."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = describeText(geometry::parsedShape(c.text));
    const std::string expected = std::string(c.title) + "\n  " + std::string(c.meanLine) + "\n  " +
                                 std::string(c.thickness) + "\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
  }
  EXPECT_NE(describeText(geometry::parsedShape("2412"))
                .find("  design lift coefficient   none (four-digit mean "
                      "line)\n"),
            std::string::npos);
}

const char* const kKeys[] = {
    "name",
    "family",
    "max_camber",
    "max_camber_position",
    "max_thickness",
    "max_thickness_position",
    "leading_edge_radius",
    "trailing_edge_thickness",
    "area",
    "design_lift_coefficient",
    "zero_lift_angle_deg",
    "ideal_angle_deg",
    "ideal_lift_coefficient",
    "quarter_chord_moment",
};

// One object, its keys in the order given, numbers to ten significant digits: the 2412's
// thin-airfoil figures by hand (-2.07724 deg, -0.0531195), its greatest thickness 1.000288 t at
// 0.29982788, the law's radius (5 t 0.2969)^2 / 2 and trailing edge 0.021 t.
TEST(SectionDescription, JsonOfOneSection) {
  const geometry::ExactShape shapes[] = {geometry::parsedShape("2412")};
  const std::string text = describeJson(shapes, false);
  ASSERT_EQ(text.back(), '\n');
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
  ASSERT_TRUE(json.is_object());
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, std::vector<std::string>(std::begin(kKeys), std::end(kKeys)));
  EXPECT_EQ(json["name"], "NACA 2412");
  EXPECT_EQ(json["family"], "four-digit");
  EXPECT_TRUE(json["design_lift_coefficient"].is_null());
  EXPECT_EQ(json["max_camber"].get<double>(), 0.02);
  EXPECT_EQ(json["max_camber_position"].get<double>(), 0.4);
  EXPECT_EQ(json["max_thickness"].get<double>(), 0.1200345462);
  EXPECT_EQ(json["max_thickness_position"].get<double>(), 0.2998278781);
  EXPECT_EQ(json["leading_edge_radius"].get<double>(), 0.0158669298);
  EXPECT_EQ(json["trailing_edge_thickness"].get<double>(), 0.00252);
  EXPECT_NEAR(json["zero_lift_angle_deg"].get<double>(), -2.07724, 1e-5);
  EXPECT_NEAR(json["quarter_chord_moment"].get<double>(), -0.0531195, 1e-7);
  // The text itself carries no more digits than ten.
  EXPECT_NE(text.find("\"max_thickness\": 0.1200345462,"), std::string::npos);
  EXPECT_NE(text.find("\"trailing_edge_thickness\": 0.00252,"), std::string::npos);
}

// Several sections make an array in their order; none, an empty one. A design lift coefficient
// of 0 (16-012) is a number, not null.
TEST(SectionDescription, JsonOfSeveralSections) {
  const geometry::ExactShape shapes[] = {
      geometry::parsedShape("23012"), geometry::parsedShape("0012-34"),
      geometry::parsedShape("16-012"), geometry::parsedShape("23112"),
      geometry::parsedShape("23015-64")};
  const nlohmann::json json = nlohmann::json::parse(describeJson(shapes, true));
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 5U);
  const char* const names[] = {"NACA 23012", "NACA 0012-34", "NACA 16-012", "NACA 23112",
                               "NACA 23015-64"};
  const char* const families[] = {"five-digit", "four-digit modified", "16-series",
                                  "five-digit reflexed", "five-digit modified"};
  for (std::size_t i = 0; i < json.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(json[i]["name"], names[i]);
    EXPECT_EQ(json[i]["family"], families[i]);
    EXPECT_EQ(json[i].size(), std::size(kKeys));
  }
  EXPECT_EQ(json[0]["design_lift_coefficient"].get<double>(), 0.3);
  EXPECT_TRUE(json[1]["design_lift_coefficient"].is_null());
  ASSERT_TRUE(json[2]["design_lift_coefficient"].is_number());
  EXPECT_EQ(json[2]["design_lift_coefficient"].get<double>(), 0.0);
  EXPECT_EQ(json[1]["leading_edge_radius"].get<double>(), 0.00396684);
  EXPECT_EQ(json[4]["max_thickness"].get<double>(), 0.15);
  EXPECT_EQ(json[4]["max_thickness_position"].get<double>(), 0.4);
  EXPECT_EQ(describeJson({}, true), "[]\n");
  // One section as an array: a command line that named several, the others refused.
  const nlohmann::json one = nlohmann::json::parse(describeJson({shapes, 1}, true));
  ASSERT_TRUE(one.is_array());
  ASSERT_EQ(one.size(), 1U);
  EXPECT_EQ(one[0]["name"], "NACA 23012");
}

}  // namespace
}  // namespace describe
