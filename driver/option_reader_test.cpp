#include "driver/option_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {
namespace {

// A small command of the kind a verb declares: operands in place, a flag, a value with a
// short form, and a value whose take refuses some.
struct ToyRequest {
  std::vector<std::string_view> operands;
  std::optional<std::string_view> output;
  bool quiet = false;
  int count = 0;
};

bool takeCount(std::string_view value, ToyRequest& request, std::string& why) {
  if (value != "1" && value != "2") {
    why = "--count " + std::string(value) + ": one or two";
    return false;
  }
  request.count = value == "1" ? 1 : 2;
  return true;
}

bool takeOperand(std::string_view value, ToyRequest& request, std::string& why) {
  if (value == "bad") {
    why = "bad is no operand";
    return false;
  }
  request.operands.push_back(value);
  return true;
}

constexpr std::array<OptionRow<ToyRequest>, 4> kRows{{
    {{"output", 'o', "a file name"}, keepValue<&ToyRequest::output>},
    {{"quiet", 'q', kNoValue}, setFlag<&ToyRequest::quiet>},
    {{"count", 0, "a number"}, takeCount},
    {{"counter-weight", 0, kNoValue}, setFlag<&ToyRequest::quiet>},
}};

std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string("[") + argument + "]";
  return text;
}

TEST(OptionReader, FillsTheRequestWithOperandsInTheirPlaces) {
  const struct {
    std::vector<const char*> arguments;
    std::vector<std::string_view> operands;
    std::optional<std::string_view> output;
    bool quiet;
    int count;
  } cases[] = {
      {{"a", "-o", "x", "b"}, {"a", "b"}, "x", false, 0},
      {{"-ox", "a"}, {"a"}, "x", false, 0},              // a value attached to its letter
      {{"-qo", "x"}, {}, "x", true, 0},                  // bundled, the last one taking a value
      {{"--out=x", "--count", "2"}, {}, "x", false, 2},  // an unambiguous abbreviation
      {{"-o", "-", "-5", "-2412"}, {"-5", "-2412"}, "-", false, 0},  // negative numbers
      {{"-o", "-5"}, {}, "-5", false, 0},                            // a negative number as a value
      {{"a", "--", "-q", "--count"}, {"a", "-q", "--count"}, std::nullopt, false, 0},
      {{"-", "--counter-weight"}, {"-"}, std::nullopt, true, 0},    // an exact name wins
      {{"--count=1", "--count", "2"}, {}, std::nullopt, false, 2},  // the later one holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    ToyRequest request;
    std::string problem;
    ASSERT_TRUE(readCommandLine(c.arguments, CommandSyntax<ToyRequest>{"toy: ", kRows, takeOperand},
                                request, problem))
        << problem;
    EXPECT_EQ(request.operands, c.operands);
    EXPECT_EQ(request.output, c.output);
    EXPECT_EQ(request.quiet, c.quiet);
    EXPECT_EQ(request.count, c.count);
  }
}

TEST(OptionReader, NamesWhatIsWrongInOneWording) {
  const struct {
    std::vector<const char*> arguments;
    bool operands;
    const char* problem;
  } cases[] = {
      {{"--bogus"}, true, "toy: unknown option '--bogus'"},
      {{"-x"}, true, "toy: unknown option '-x'"},
      {{"--c", "1"}, true, "toy: ambiguous option '--c': --count, --counter-weight"},
      {{"--count"}, true, "toy: --count needs a number"},
      {{"--count="}, true, "toy: --count needs a number"},
      {{"-o"}, true, "toy: -o needs a file name"},
      {{"--outp"}, true, "toy: --output needs a file name"},
      {{"--quiet=yes"}, true, "toy: --quiet takes no value"},
      {{"--qu=yes"}, true, "toy: --quiet takes no value"},
      {{"--count", "3"}, true, "toy: --count 3: one or two"},
      {{"a", "bad"}, true, "toy: bad is no operand"},
      // Without operands, the first argument that is no option ends the options and is
      // refused, whatever follows; a negative number is an unknown option there.
      {{"-q", "stray", "--bogus"}, false, "toy: unexpected argument 'stray'"},
      {{"--", "-q"}, false, "toy: unexpected argument '-q'"},
      {{"-5"}, false, "toy: unknown option '-5'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    ToyRequest request;
    std::string problem;
    const CommandSyntax<ToyRequest> syntax{"toy: ", kRows, c.operands ? takeOperand : nullptr};
    EXPECT_FALSE(readCommandLine(c.arguments, syntax, request, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
}  // namespace driver
