#include "driver/option_reader.h"

#include <getopt.h>

#include <algorithm>
#include <utility>

namespace driver {
namespace {

// getopt_long's code for row i of the long options: past every character.
constexpr int kFirstRowCode = 256;

// getopt_long's code for an operand in place, with optstring's leading '-'.
constexpr int kOperandCode = 1;

// The tables getopt_long reads, made from the rows: the long options (their names copied so
// that each ends in a null) and the short ones. '-' first: operands come back in place as code
// 1, so nothing is reordered; '+' instead: the first operand ends the options. ':' next: a
// missing value is told apart from an unknown option.
struct GetoptTables {
  std::vector<std::string> names;
  std::vector<option> longOptions;
  std::string shortOptions;
};

void makeTables(std::span<const OptionName> options, bool operands, GetoptTables& tables) {
  tables.names.reserve(options.size());
  tables.shortOptions = operands ? "-:" : "+:";
  for (std::size_t row = 0; row < options.size(); ++row) {
    const OptionName& entry = options[row];
    tables.names.emplace_back(entry.name);
    const int hasValue = entry.value.empty() ? no_argument : required_argument;
    tables.longOptions.push_back(option{tables.names.back().c_str(), hasValue, nullptr,
                                        kFirstRowCode + static_cast<int>(row)});
    if (entry.letter != 0) {
      tables.shortOptions.push_back(entry.letter);
      if (hasValue == required_argument) tables.shortOptions.push_back(':');
    }
  }
  tables.longOptions.push_back(option{nullptr, 0, nullptr, 0});
}

// The row of a getopt_long code (a row's code or its letter), -1 for none.
int rowOf(std::span<const OptionName> options, int code) {
  if (code >= kFirstRowCode && code < kFirstRowCode + static_cast<int>(options.size())) {
    return code - kFirstRowCode;
  }
  for (std::size_t row = 0; row < options.size(); ++row) {
    if (code != 0 && options[row].letter == code) return static_cast<int>(row);
  }
  return -1;
}

// The option as the user wrote it where it was short ("-o"), by its full name where long
// ("--output" also for "--out" and "--out=x").
std::string shownName(const OptionName& entry, std::string_view argument) {
  if (argument.starts_with("--") || entry.letter == 0) return "--" + std::string(entry.name);
  return std::string{'-', entry.letter};
}

bool refuse(std::string& problem, std::string_view prefix, std::string_view what) {
  problem.assign(prefix).append(what);
  return false;
}

// An argument getopt_long did not take: an unknown or ambiguous option, or a value given to
// an option that takes none. argument is the one it stopped at; code is the option character
// or row code it names, 0 for an unknown long option.
bool refuseArgument(std::span<const OptionName> options, std::string_view argument, int code,
                    std::string_view prefix, std::string& problem) {
  if (!argument.starts_with("--")) {
    return refuse(problem, prefix,
                  "unknown option '-" + std::string(1, static_cast<char>(code)) + "'");
  }
  const std::string_view given = argument.substr(0, argument.find('='));
  if (const int row = rowOf(options, code); row >= 0) {
    return refuse(problem, prefix,
                  shownName(options[static_cast<std::size_t>(row)], argument) + " takes no value");
  }
  std::string candidates;
  int matches = 0;
  for (const OptionName& entry : options) {
    if (!entry.name.starts_with(given.substr(2))) continue;
    if (!candidates.empty()) candidates.append(", ");
    candidates.append("--").append(entry.name);
    ++matches;
  }
  if (matches > 1) {
    return refuse(problem, prefix, "ambiguous option '" + std::string(given) + "': " + candidates);
  }
  return refuse(problem, prefix, "unknown option '" + std::string(given) + "'");
}

// Whether argument is a '-' and digits alone: a negative number, read as an operand.
bool isNegativeNumber(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' &&
         std::all_of(argument.begin() + 1, argument.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool scanCommandLine(std::span<const char* const> arguments, std::span<const OptionName> options,
                     bool operands, std::string_view prefix, const TakeScanned& take,
                     std::string& problem) {
  GetoptTables tables;
  makeTables(options, operands, tables);
  // getopt_long reads argv from its second entry and, with '-' or '+', neither reorders the
  // entries nor writes to the strings: the casts only meet its declaration. A negative number
  // is shown to it without its '-', so that it comes back as an operand (or as a value), and
  // is given back whole below.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>("zephra"));
  for (const char* argument : arguments) {
    const bool shown = operands && isNegativeNumber(argument);
    argv.push_back(const_cast<char*>(shown ? argument + 1 : argument));
  }
  argv.push_back(nullptr);
  const auto whole = [&](const char* text) -> std::string_view {
    for (const char* argument : arguments) {
      if (text == argument + 1 && operands && isNegativeNumber(argument)) return argument;
    }
    return text;
  };
  const int argc = static_cast<int>(argv.size() - 1);
  optind = 0;  // a fresh start of the whole scan, as glibc defines 0
  opterr = 0;  // the messages are the program's own
  std::string why;
  for (;;) {
    // The argument this step reads; a bundle of short options stays the current one until its
    // last letter is read.
    const int at = std::max(optind, 1);
    const std::string_view current = at < argc ? whole(argv[static_cast<std::size_t>(at)]) : "";
    const int code = getopt_long(argc, argv.data(), tables.shortOptions.c_str(),
                                 tables.longOptions.data(), nullptr);
    if (code == -1) break;
    const std::string_view value = optarg != nullptr ? whole(optarg) : "";
    if (code == kOperandCode) {
      if (!take(-1, value, why)) return refuse(problem, prefix, why);
      continue;
    }
    const int row = rowOf(options, code == ':' ? optopt : code);
    if (code == '?' || row < 0) return refuseArgument(options, current, optopt, prefix, problem);
    const OptionName& entry = options[static_cast<std::size_t>(row)];
    if (!entry.value.empty() && value.empty()) {
      return refuse(problem, prefix,
                    shownName(entry, current) + " needs " + std::string(entry.value));
    }
    if (!take(row, value, why)) return refuse(problem, prefix, why);
  }
  for (int i = std::max(optind, 1); i < argc; ++i) {
    const std::string_view rest = whole(argv[static_cast<std::size_t>(i)]);
    if (!operands) {
      return refuse(problem, prefix, "unexpected argument '" + std::string(rest) + "'");
    }
    if (!take(-1, rest, why)) return refuse(problem, prefix, why);
  }
  return true;
}

bool refuseWithUsage(std::string& message, std::string line, std::string_view usage) {
  message = std::move(line.append("\n").append(usage));
  return false;
}

}  // namespace driver
