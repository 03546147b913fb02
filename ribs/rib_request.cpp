#include "ribs/rib_request.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace ribs {

bool parseSpar(std::string_view text, Spar& spar, std::string& message) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  const std::size_t count = fields.size();
  const auto refuse = [&](std::string_view why) {
    message = "--spar " + std::string(text) + ": " + std::string(why);
    return false;
  };
  if (count < 3 || count > 4) return refuse("expected F,W,D[,top|bottom]");
  Spar read;
  read.text = std::string(text);
  const std::string_view f = fields[0];
  const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), read.position);
  if (f.empty() || error != std::errc() || end != f.data() + f.size() ||
      !std::isfinite(read.position)) {
    return refuse("F must be a number, the notch's place as a fraction of the chord");
  }
  if (!units::parseLength(fields[1], read.width)) {
    return refuse("W must be a length above 0 (mm, cm or in; a bare number is mm)");
  }
  if (!units::parseLength(fields[2], read.depth)) {
    return refuse("D must be a length above 0 (mm, cm or in; a bare number is mm)");
  }
  if (count == 4) {
    if (fields[3] == "top") {
      read.side = SparSide::kTop;
    } else if (fields[3] == "bottom") {
      read.side = SparSide::kBottom;
    } else {
      return refuse("the side must be top or bottom");
    }
  }
  spar = read;
  return true;
}

}  // namespace ribs
