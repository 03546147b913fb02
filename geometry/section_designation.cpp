#include "geometry/section_designation.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <system_error>

#include "geometry/section_families.h"

namespace geometry {
namespace {

// The longest designation echoed whole in a refusal; a longer one is cut and marked.
constexpr std::size_t kLongestEcho = 40;

constexpr std::string_view kForms = "2412, 0012-34, 23012, 23112, 23015-64 or 16-212";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return !text.empty();
}

int digitAt(std::string_view text, std::size_t i) { return text[i] - '0'; }

// The designation as written, safe to print: bytes outside printable ASCII become '?'.
std::string echo(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kLongestEcho)) {
    shown.push_back(c >= ' ' && c <= '~' ? c : '?');
  }
  if (text.size() > kLongestEcho) shown += "...";
  if (shown.empty()) shown = "\"\"";
  return shown;
}

// The text without a leading NACA (any case) and the spaces after it.
std::string_view withoutPrefix(std::string_view text) {
  constexpr std::string_view kPrefix = "naca";
  if (text.size() < kPrefix.size()) return text;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kPrefix[i]) return text;
  }
  text.remove_prefix(kPrefix.size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The designation's parts: the digits before a dash, and the two after it (empty without).
struct Parts {
  std::string_view number;
  std::string_view modification;
  bool dashed = false;
};

Parts splitAtDash(std::string_view body) {
  const std::size_t dash = body.find('-');
  if (dash == std::string_view::npos) return {body, {}, false};
  return {body.substr(0, dash), body.substr(dash + 1), true};
}

bool refuse(std::string& why, std::string_view text, std::string_view what) {
  why = echo(text);
  why += what;
  return false;
}

// Checks the two digits after the dash, I and M.
bool readModification(std::string_view text, std::string_view modification, int& radiusIndex,
                      int& thicknessPosition, std::string& why) {
  if (modification.size() != 2 || !allDigits(modification)) {
    return refuse(why, text,
                  ": the modification after the dash is two digits, the leading-edge radius "
                  "index I and the position of maximum thickness M (0012-34)");
  }
  radiusIndex = digitAt(modification, 0);
  thicknessPosition = digitAt(modification, 1);
  if (thicknessPosition < kFirstThicknessPosition || thicknessPosition > kLastThicknessPosition) {
    return refuse(why, text,
                  std::string(": the position of maximum thickness M is 2 to 6 tenths of the "
                              "chord, not ") +
                      static_cast<char>('0' + thicknessPosition));
  }
  return true;
}

// Gives shape, its thickness and trailing edge set, the modified law of I and M.
void setModifiedThickness(int radiusIndex, int thicknessPosition, SectionFamily family,
                          ExactShape& shape) {
  shape.digits.family = family;
  shape.digits.radiusIndex = radiusIndex;
  shape.digits.thicknessPosition = thicknessPosition;
  shape.thicknessKind = ThicknessKind::kModified;
  solveModifiedThickness(shape.thickness, radiusIndex, thicknessPosition, shape.trailingEdge,
                         shape.modified);
}

bool readFourDigit(std::string_view text, const Parts& parts, TrailingEdge trailingEdge,
                   ExactShape& shape, std::string& why) {
  int radiusIndex = 0;
  int thicknessPosition = 0;
  if (parts.dashed &&
      !readModification(text, parts.modification, radiusIndex, thicknessPosition, why)) {
    return false;
  }
  int number = 0;
  std::from_chars(parts.number.data(), parts.number.data() + parts.number.size(), number);
  ExactShape read;
  if (!decodeExactShape(number, trailingEdge, read)) {
    return refuse(why, text, " has zero thickness");
  }
  if (parts.dashed) {
    setModifiedThickness(radiusIndex, thicknessPosition, SectionFamily::kFourDigitModified, read);
  }
  shape = read;
  return true;
}

void appendDigits(std::string& text, int value, int width) {
  char buffer[8];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (int i = static_cast<int>(end.ptr - buffer); i < width; ++i) text.push_back('0');
  text.append(buffer, end.ptr);
}

// The mean lines of a five-digit designation that begins with first, in its own digits: "the
// five-digit mean lines are 410, 420, 430, 440 and 450, the reflexed 421, 431, 441 and 451".
std::string meanLinesOf(int first) {
  std::string plain;
  std::string reflexed;
  for (const FiveDigitLine& line : kFiveDigitLines) {
    std::string& list = line.k2OverK1 > 0.0 ? reflexed : plain;
    if (!list.empty()) list += ", ";
    appendDigits(list, 100 * first + line.digits % 100, 3);
  }
  for (std::string* list : {&plain, &reflexed}) {
    const std::size_t last = list->rfind(", ");
    if (last != std::string::npos) list->replace(last, 2, " and ");
  }
  return "the five-digit mean lines are " + plain + ", the reflexed " + reflexed;
}

bool readFiveDigit(std::string_view text, const Parts& parts, TrailingEdge trailingEdge,
                   ExactShape& shape, std::string& why) {
  const std::string_view digits = parts.number;
  const int first = digitAt(digits, 0);
  const int second = digitAt(digits, 1);
  const int reflexed = digitAt(digits, 2);
  const int thickness = 10 * digitAt(digits, 3) + digitAt(digits, 4);
  if (first == 0) {
    return refuse(why, text,
                  ": a five-digit designation begins with 1 to 9, its design lift coefficient "
                  "in steps of 0.15");
  }
  const std::optional<FiveDigitLine> line = findFiveDigitLine(second, reflexed);
  if (!line) {
    std::string reason = std::string(": no mean line ").append(digits.substr(0, 3)) + " (" +
                         meanLinesOf(first) + ")";
    // 16212 is most likely a 16-series section written without its dash.
    if (first == 1 && second == 6 && !parts.dashed) {
      reason.append("; the 16-series section is 16-").append(digits.substr(2));
    }
    return refuse(why, text, reason);
  }
  if (thickness == 0) return refuse(why, text, " has zero thickness");
  int radiusIndex = 0;
  int thicknessPosition = 0;
  if (parts.dashed &&
      !readModification(text, parts.modification, radiusIndex, thicknessPosition, why)) {
    return false;
  }
  ExactShape read;
  read.thickness = thickness / 100.0;
  read.trailingEdge = trailingEdge;
  setFiveDigitMeanLine(*line, first, read);
  read.digits.first = first;
  read.digits.second = second;
  read.digits.reflexed = reflexed;
  read.digits.thickness = thickness;
  read.digits.family =
      reflexed == 1 ? SectionFamily::kFiveDigitReflexed : SectionFamily::kFiveDigit;
  if (parts.dashed) {
    setModifiedThickness(radiusIndex, thicknessPosition, SectionFamily::kFiveDigitModified, read);
  }
  shape = read;
  return true;
}

bool readSixteenSeries(std::string_view text, std::string_view digits, TrailingEdge trailingEdge,
                       ExactShape& shape, std::string& why) {
  if (digits.size() != 3 || !allDigits(digits)) {
    return refuse(why, text,
                  ": a 16-series designation is 16- and three digits, the design lift "
                  "coefficient in tenths and the thickness (16-212)");
  }
  const int tenths = digitAt(digits, 0);
  const int thickness = 10 * digitAt(digits, 1) + digitAt(digits, 2);
  if (thickness == 0) return refuse(why, text, " has zero thickness");
  ExactShape read;
  read.thickness = thickness / 100.0;
  read.trailingEdge = trailingEdge;
  read.meanLineKind = MeanLineKind::kUniform;
  read.designLift = tenths / 10.0;
  setModifiedThickness(kSixteenRadiusIndex, kSixteenThicknessPosition,
                       SectionFamily::kSixteenSeries, read);
  read.digits.first = tenths;
  read.digits.thickness = thickness;
  shape = read;
  return true;
}

// The designation's characters: "23012", "0012-34", "16-212".
std::string designationDigits(const SectionDigits& digits) {
  std::string text;
  switch (digits.family) {
    case SectionFamily::kFourDigit:
    case SectionFamily::kFourDigitModified:
      appendDigits(text, digits.first, 1);
      appendDigits(text, digits.second, 1);
      break;
    case SectionFamily::kFiveDigit:
    case SectionFamily::kFiveDigitReflexed:
    case SectionFamily::kFiveDigitModified:
      appendDigits(text, digits.first, 1);
      appendDigits(text, digits.second, 1);
      appendDigits(text, digits.reflexed, 1);
      break;
    case SectionFamily::kSixteenSeries:
      text = "16-";
      appendDigits(text, digits.first, 1);
      break;
  }
  appendDigits(text, digits.thickness, 2);
  if (digits.family == SectionFamily::kFourDigitModified ||
      digits.family == SectionFamily::kFiveDigitModified) {
    text.push_back('-');
    appendDigits(text, digits.radiusIndex, 1);
    appendDigits(text, digits.thicknessPosition, 1);
  }
  return text;
}

std::string shortest(double value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, end.ptr};
}

}  // namespace

bool parseSection(std::string_view text, TrailingEdge trailingEdge, ExactShape& shape,
                  std::string& why) {
  const std::string_view body = withoutPrefix(text);
  if (body.starts_with("16-"))
    return readSixteenSeries(text, body.substr(3), trailingEdge, shape, why);
  const Parts parts = splitAtDash(body);
  if (!allDigits(parts.number) || (parts.number.size() != 4 && parts.number.size() != 5)) {
    return refuse(why, text, std::string(" is not a NACA designation (").append(kForms) + " are)");
  }
  if (parts.number.size() == 4) return readFourDigit(text, parts, trailingEdge, shape, why);
  return readFiveDigit(text, parts, trailingEdge, shape, why);
}

std::string sectionName(const ExactShape& shape) {
  return "NACA " + designationDigits(shape.digits);
}

std::string sectionFileStem(const ExactShape& shape) {
  return "naca" + designationDigits(shape.digits);
}

std::string sectionParameters(const ExactShape& shape) {
  const SectionDigits& digits = shape.digits;
  std::string text;
  switch (digits.family) {
    case SectionFamily::kFourDigit:
    case SectionFamily::kFourDigitModified:
      if (digits.first == 0) {
        text = "symmetric";
      } else {
        text = "camber ";
        appendDigits(text, digits.first, 1);
        text += " % at ";
        appendDigits(text, 10 * digits.second, 1);
        text += " %";
      }
      break;
    case SectionFamily::kFiveDigit:
    case SectionFamily::kFiveDigitReflexed:
    case SectionFamily::kFiveDigitModified:
      text = "design lift coefficient " + shortest(shape.designLift) + ", camber at ";
      appendDigits(text, 5 * digits.second, 1);
      text += " %";
      // The reflexed family says so in its name; a modified section's family does not.
      if (digits.reflexed == 1 && digits.family == SectionFamily::kFiveDigitModified) {
        text += ", reflexed";
      }
      break;
    case SectionFamily::kSixteenSeries:
      return "design lift coefficient " + shortest(shape.designLift);
  }
  if (digits.family == SectionFamily::kFourDigitModified ||
      digits.family == SectionFamily::kFiveDigitModified) {
    text += ", I = ";
    appendDigits(text, digits.radiusIndex, 1);
    text += ", M = ";
    appendDigits(text, digits.thicknessPosition, 1);
  }
  return text;
}

}  // namespace geometry
