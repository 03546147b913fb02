// The one reader of the program's command lines, the dialogue's and every verb's. Options are
// read as getopt_long reads them: a value as "--name VALUE" or "--name=VALUE" (or "-x VALUE",
// "-xVALUE"), a long name shortened while it stays unambiguous, short options bundled ("-hV"),
// a later option overriding an earlier one, "--" ending the options. What is wrong with an
// option has one wording for every command: an unknown option, an ambiguous abbreviation with
// its candidates, a missing (or empty) value, and a value given to an option that takes none.
//
// A command declares its options as a table of rows, each with the function that takes the
// option's value into the command's request, and gets the request filled:
//
//   constexpr std::array<OptionRow<ExportRequest>, 3> kRows{{
//       {{"output", 'o', "a file name"}, keepValue<&ExportRequest::outputFile>},
//       {{"points", 0, "a number"}, takePoints},  // bool takePoints(value, request, why)
//       {{"help", 'h', kNoValue}, setFlag<&ExportRequest::help>},
//   }};
//   constexpr CommandSyntax<ExportRequest> kSyntax{"zephra: export: ", kRows, takeDesignation};
//   readCommandLine(arguments, kSyntax, request, problem);
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// An option's names and its value.
struct OptionName {
  std::string_view name;  // the long name, without "--": "points"
  char letter = 0;        // the short form ('o' for -o), 0 for none
  // What the value is, as "--points needs ..." says it: "a number", "a folder", "a name: a4,
  // letter, a3". Empty: the option takes no value.
  std::string_view value;
};

// Takes the value of one option ("" for an option without a value) into request. Returns
// false for a value it refuses, with why holding what is wrong, after the command's prefix
// ("--points 2: the points on each surface must be ...").
template <typename Request>
using TakeValue = bool (*)(std::string_view value, Request& request, std::string& why);

// The value of an option that takes none.
constexpr std::string_view kNoValue;

template <typename Request>
struct OptionRow {
  OptionName option;
  TakeValue<Request> take = nullptr;
};

template <typename Request>
struct CommandSyntax {
  std::string_view prefix;  // before every message: "zephra: ", "zephra: export: "
  std::span<const OptionRow<Request>> options;
  // Takes each operand (an argument that is no option) in its place among the options, and
  // every argument after "--"; an argument of a '-' and digits alone is an operand too (a
  // negative number, not a bundle of options). nullptr: the command takes no operands, and the
  // first argument that is no option is refused ("unexpected argument 'stray'").
  TakeValue<Request> operand = nullptr;
};

// Row functions for the usual options: a flag set, and a value kept as typed (in a
// std::string_view or a std::optional<std::string_view> member).
template <typename Member>
struct MemberOf;
template <typename Request, typename Field>
struct MemberOf<Field Request::*> {
  using RequestType = Request;
};

template <auto kMember>
bool setFlag(std::string_view /*value*/, typename MemberOf<decltype(kMember)>::RequestType& request,
             std::string& /*why*/) {
  request.*kMember = true;
  return true;
}

template <auto kMember>
bool keepValue(std::string_view value, typename MemberOf<decltype(kMember)>::RequestType& request,
               std::string& /*why*/) {
  request.*kMember = value;
  return true;
}

// One table of the rows of two: options a family of commands shares, then a command's own.
template <typename Request, std::size_t n, std::size_t m>
std::array<OptionRow<Request>, n + m> joinRows(const std::array<OptionRow<Request>, n>& first,
                                               const std::array<OptionRow<Request>, m>& second) {
  std::array<OptionRow<Request>, n + m> rows{};
  std::copy(first.begin(), first.end(), rows.begin());
  std::copy(second.begin(), second.end(), rows.begin() + n);
  return rows;
}

// What the scan below hands the command: option row's value, or an operand (row -1).
using TakeScanned = std::function<bool(int row, std::string_view value, std::string& why)>;

// Reads arguments (those after the program's name, or after the verb's) against options,
// handing each option's value and each operand to take in order. Returns false with problem
// holding one line, the prefix and what was wrong ("zephra: unknown option '--bogus'"), for a
// wrong option or whatever take refused. operands: whether the command takes operands.
bool scanCommandLine(std::span<const char* const> arguments, std::span<const OptionName> options,
                     bool operands, std::string_view prefix, const TakeScanned& take,
                     std::string& problem);

// Reads arguments by syntax into request. Returns false with problem holding the one line that
// names what was wrong. The argument strings must outlive the request when it keeps views of
// them.
template <typename Request>
bool readCommandLine(std::span<const char* const> arguments, const CommandSyntax<Request>& syntax,
                     Request& request, std::string& problem) {
  std::vector<OptionName> names;
  names.reserve(syntax.options.size());
  for (const OptionRow<Request>& row : syntax.options) names.push_back(row.option);
  return scanCommandLine(
      arguments, names, syntax.operand != nullptr, syntax.prefix,
      [&](int row, std::string_view value, std::string& why) {
        return row < 0 ? syntax.operand(value, request, why)
                       : syntax.options[static_cast<std::size_t>(row)].take(value, request, why);
      },
      problem);
}

// Sets message to line, then usage (the command's usage lines, each ended by '\n'), and
// returns false: how a verb refuses a wrong command line. line is taken by value, so it may be
// message itself.
bool refuseWithUsage(std::string& message, std::string line, std::string_view usage);

// Reads a verb's command line (arguments[0] is the verb's name) by syntax into request, as
// readCommandLine does; a wrong one leaves message with the line that names what was wrong and
// the verb's usage lines after it (refuseWithUsage).
template <typename Request>
bool readVerbLine(std::span<const char* const> arguments, const CommandSyntax<Request>& syntax,
                  std::string_view usage, Request& request, std::string& message) {
  if (readCommandLine(arguments.subspan(arguments.empty() ? 0 : 1), syntax, request, message)) {
    return true;
  }
  return refuseWithUsage(message, message, usage);
}

}  // namespace driver
