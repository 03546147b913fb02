#include "coordinates/coordinate_read.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

namespace coordinates {
namespace {

// Larger than any coordinate file: the read stops there rather than filling memory.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
// The most characters of a wrong line quoted in a message.
constexpr std::size_t kQuotedLine = 40;
// Lednicer's counts: at least a leading and a trailing edge a surface.
constexpr double kLeastSurfaceCount = 2.0;

struct TextLine {
  std::string_view text;  // without its line end
  int number = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One number, the whole token, finite; a leading '+' is allowed.
bool readNumber(std::string_view token, double& value) {
  if (token.starts_with('+')) token.remove_prefix(1);
  if (token.empty() || token.front() == '+' ||
      (token.front() == '-' && token.size() > 1 && token[1] == '+')) {
    return false;
  }
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

bool hasBlank(std::string_view text) { return std::any_of(text.begin(), text.end(), isBlank); }

// Exactly two numbers: "x y", "x, y" or "x,y".
bool readPair(std::string_view text, double& first, double& second) {
  std::string_view x;
  std::string_view y;
  const std::size_t comma = text.find(',');
  if (comma != std::string_view::npos) {
    if (text.find(',', comma + 1) != std::string_view::npos) return false;
    x = trimmed(text.substr(0, comma));
    y = trimmed(text.substr(comma + 1));
  } else {
    const auto blank = std::find_if(text.begin(), text.end(), isBlank);
    if (blank == text.end()) return false;
    const auto split = static_cast<std::size_t>(blank - text.begin());
    x = text.substr(0, split);
    y = trimmed(text.substr(split));
  }
  if (hasBlank(x) || hasBlank(y)) return false;
  return readNumber(x, first) && readNumber(y, second);
}

std::string lineMessage(std::string_view fileName, int line, std::string_view what) {
  std::string message(fileName);
  message += ", line ";
  message += std::to_string(line);
  message += ": ";
  message += what;
  return message;
}

std::string quoted(std::string_view text) {
  std::string quote = "'";
  for (const char c : text.substr(0, kQuotedLine)) {
    const auto byte = static_cast<unsigned char>(c);
    quote += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  if (text.size() > kQuotedLine) quote += "...";
  quote += "'";
  return quote;
}

bool isWhole(double value) { return value >= kLeastSurfaceCount && value == std::floor(value); }

void appendSurface(std::span<const TablePoint> surface, bool reversed,
                   std::vector<TablePoint>& loop) {
  if (reversed) {
    for (std::size_t i = surface.size(); i-- > 0;) loop.push_back(surface[i]);
  } else {
    for (const TablePoint& point : surface) loop.push_back(point);
  }
}

}  // namespace

bool parseCoordinateText(std::string_view text, std::string_view fileName, CoordinateTable& table,
                         std::string& message) {
  // The lines that carry something: the name line first, then the data.
  std::vector<TextLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.starts_with('#')) continue;
    lines.push_back({line, number});
  }
  if (lines.empty()) {
    message = std::string(fileName) + ": no name line and no points";
    return false;
  }
  table.points.clear();
  double x = 0.0;
  double y = 0.0;
  std::size_t first = 1;
  // A file may begin with its first point and no name.
  if (readPair(lines[0].text, x, y)) {
    table.name.clear();
    first = 0;
  } else {
    table.name = std::string(lines[0].text);
  }
  if (lines.size() - first > kMaxTablePoints + 1) {
    message = lineMessage(fileName, lines[first + kMaxTablePoints].number,
                          "more than " + std::to_string(kMaxTablePoints) + " points");
    return false;
  }
  std::vector<TablePoint> points;
  points.reserve(lines.size() - first);
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (!readPair(lines[i].text, x, y)) {
      message = lineMessage(fileName, lines[i].number,
                            "expected two numbers, x and y, found " + quoted(lines[i].text));
      return false;
    }
    points.push_back({x, y, lines[i].number});
  }
  if (points.empty()) {
    message = std::string(fileName) + ": no points after the name line";
    return false;
  }
  const TablePoint counts = points.front();
  if (first == 1 && isWhole(counts.x) && isWhole(counts.y)) {
    // Lednicer: the counts, then each surface from the leading edge to the trailing edge.
    const double listed = counts.x + counts.y;
    if (listed != static_cast<double>(points.size() - 1)) {
      message = lineMessage(
          fileName, counts.line,
          "the surfaces' point counts " + std::to_string(static_cast<long>(counts.x)) + " and " +
              std::to_string(static_cast<long>(counts.y)) + " do not add up to the " +
              std::to_string(points.size() - 1) + " points that follow");
      return false;
    }
    const auto upperCount = static_cast<std::size_t>(counts.x);
    const std::span<const TablePoint> upper(points.data() + 1, upperCount);
    std::span<const TablePoint> lower(points.data() + 1 + upperCount,
                                      points.size() - 1 - upperCount);
    if (lower.front().x == upper.front().x && lower.front().y == upper.front().y) {
      lower = lower.subspan(1);
    }
    table.layout = Layout::kLednicer;
    appendSurface(upper, true, table.points);
    appendSurface(lower, false, table.points);
    return true;
  }
  table.layout = Layout::kSelig;
  table.points = std::move(points);
  return true;
}

bool readCoordinateFile(const std::filesystem::path& path, CoordinateTable& table,
                        std::string& message) {
  const std::string name = path.string();
  const auto fail = [&](int error) {
    message = "cannot read " + name + ": " + std::strerror(error);
    return false;
  };
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) return fail(EISDIR);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                             std::fclose);
  if (file == nullptr) return fail(errno);
  std::string text;
  std::array<char, 65536> buffer;  // filled by each read before it is used
  while (true) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    text.append(buffer.data(), got);
    if (text.size() > kMaxFileBytes) {
      message = name + ": larger than any coordinate file (over " +
                std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB)";
      return false;
    }
    if (got < buffer.size()) break;
  }
  if (std::ferror(file.get()) != 0) return fail(errno != 0 ? errno : EIO);
  return parseCoordinateText(text, name, table, message);
}

}  // namespace coordinates
