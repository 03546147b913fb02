// The describe verb, zephra describe DESIGNATION... [--json] [--trailing-edge NAME]: each
// section's family, parameters and figures (found on its exact definition), in words for people
// or as JSON for programs, on standard output, without the dialogue. Its options are rows of the
// program's option reader (driver/option_reader.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/exact_section.h"
#include "output/program_output.h"

namespace driver {

struct DescribeRequest {
  std::vector<std::string_view> designations;  // as typed, in order
  geometry::TrailingEdge trailingEdge = geometry::TrailingEdge::kOpen;
  bool json = false;
  bool help = false;
};

// Reads the command line from "describe" on (arguments[0] is "describe"). Designations and
// options may come in any order; "--" ends the options. Returns false with message ("zephra:
// describe: ..." naming the argument, and a usage line) for a wrong command line or none given.
bool parseDescribeArguments(std::span<const char* const> arguments, DescribeRequest& request,
                            std::string& message);

// Runs the verb: each designation described in order, the words of several sections parted by
// a blank line; with --json one object, or an array when several designations were named. A
// refused designation is named on standard error ("zephra: describe: 2400 has zero
// thickness") and the others are still described. Returns output::kStatusUsage for a wrong
// command line or a refused designation, else output::kStatusNormal; the program's end makes of
// it the run's status (lost output).
int runDescribe(std::span<const char* const> arguments, output::ProgramOutput& output);

// What zephra describe --help prints.
extern const std::string kDescribeHelpText;

}  // namespace driver
