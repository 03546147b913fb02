#include "console/fixed_point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace console {

namespace {

// The exact decimal expansion of a float magnitude, one digit per power of ten. A float is
// m x 2^e with m below 2^24 and e from -149 to 104, so its digits lie between 10^-149 and 10^38;
// two more powers on top leave room for a carry.
constexpr int kLowestPower = -150;
constexpr int kHighestPower = 40;
constexpr int kSignificantDigits = 7;
constexpr int kNoDigit = kLowestPower - 1;

struct DecimalExpansion {
  std::array<std::uint8_t, kHighestPower - kLowestPower + 1> digits{};  // [power - kLowestPower]
};

std::uint8_t& digitAt(DecimalExpansion& expansion, int power) {
  return expansion.digits[static_cast<std::size_t>(power - kLowestPower)];
}

// An integer as little-endian decimal digits: m x 5^149 has at most 113 of them.
struct DecimalInteger {
  std::array<std::uint8_t, 120> digits{};
  int length = 0;
};

void multiplyBy(DecimalInteger& number, int factor) {
  int carry = 0;
  for (int index = 0; index < number.length; ++index) {
    const int product = number.digits[index] * factor + carry;
    number.digits[index] = static_cast<std::uint8_t>(product % 10);
    carry = product / 10;
  }
  while (carry > 0) {
    number.digits[number.length] = static_cast<std::uint8_t>(carry % 10);
    ++number.length;
    carry /= 10;
  }
}

// Fills expansion with the digits of |value|. Requires: value finite.
void expandExactly(float value, DecimalExpansion& expansion) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFFu);
  std::uint32_t mantissa = bits & 0x7FFFFFu;
  int exponent = -149;  // subnormal: mantissa x 2^-149
  if (biasedExponent != 0) {
    mantissa |= 0x800000u;
    exponent = biasedExponent - 150;
  }
  if (mantissa == 0) return;
  while ((mantissa & 1u) == 0 && exponent < 0) {
    mantissa >>= 1;
    ++exponent;
  }
  DecimalInteger number;
  for (std::uint32_t rest = mantissa; rest > 0; rest /= 10) {
    number.digits[number.length] = static_cast<std::uint8_t>(rest % 10);
    ++number.length;
  }
  // m x 2^-k = m x 5^k x 10^-k: the digits of m x 5^k, the point moved k places left.
  const int factor = exponent >= 0 ? 2 : 5;
  const int times = exponent >= 0 ? exponent : -exponent;
  for (int step = 0; step < times; ++step) multiplyBy(number, factor);
  const int lowest = exponent >= 0 ? 0 : exponent;
  for (int index = 0; index < number.length; ++index) {
    digitAt(expansion, lowest + index) = number.digits[index];
  }
}

int highestDigit(DecimalExpansion& expansion) {
  for (int power = kHighestPower; power >= kLowestPower; --power) {
    if (digitAt(expansion, power) != 0) return power;
  }
  return kNoDigit;
}

// Keeps the digits down to power cut and rounds on the first digit dropped, away from zero.
void roundAt(DecimalExpansion& expansion, int cut) {
  const bool roundUp = cut - 1 >= kLowestPower && digitAt(expansion, cut - 1) >= 5;
  for (int power = kLowestPower; power < cut; ++power) digitAt(expansion, power) = 0;
  if (!roundUp) return;
  for (int power = cut; power <= kHighestPower; ++power) {
    std::uint8_t& digit = digitAt(expansion, power);
    if (digit < 9) {
      ++digit;
      return;
    }
    digit = 0;
  }
}

void fillAsterisks(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

// Right-aligns text in field, or fills it with asterisks when it is too long.
void placeRight(std::string_view text, std::span<char> field) {
  if (text.size() > field.size()) {
    fillAsterisks(field);
    return;
  }
  const std::size_t blanks = field.size() - text.size();
  std::fill_n(field.begin(), blanks, ' ');
  std::copy(text.begin(), text.end(), field.begin() + static_cast<std::ptrdiff_t>(blanks));
}

// Powers of ten that 64 bits hold.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

int decimalLength(std::uint64_t number) {
  int length = 1;
  while (length < 20 && number >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  return length;
}

// The same rendering for the values of everyday tables, in 64-bit integers: |value| x
// 10^(decimals+1), truncated, is exact when the float's m x 2^e times that power fits in 64
// bits, and its last digit is the first digit dropped at the decimals-th decimal. Returns false,
// writing nothing, when the value is out of this range.
bool renderFixedInIntegers(float value, int decimals, std::span<char> field) {
  if (decimals > 10) return false;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFFu);
  std::uint64_t mantissa = bits & 0x7FFFFFu;
  int exponent = -149;
  if (biasedExponent != 0) {
    mantissa |= 0x800000u;
    exponent = biasedExponent - 150;
  }
  // m < 2^24 and 10^11 < 2^37: the product has room for a left shift up to 2^3.
  if (exponent < -63 || exponent > 3) return false;
  const std::uint64_t scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(decimals + 1)];
  const std::uint64_t truncated = exponent < 0 ? scaled >> -exponent : scaled << exponent;

  // truncated holds the digits down to 10^-(decimals+1); keep at most 7 significant ones.
  const int length = decimalLength(truncated);
  const int dropped = std::max(1, length - kSignificantDigits);  // digits dropped, >= 1
  const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(dropped)];
  std::uint64_t kept = truncated / unit;
  if ((truncated / (unit / 10)) % 10 >= 5) ++kept;
  // In units of 10^-decimals: the kept digits followed by the zeros past the 7th.
  const std::uint64_t rounded = kept * (unit / 10);

  // Sign, at most 20 integer digits, the point and at most 10 decimals.
  std::array<char, 1 + 20 + 1 + 10> text{};
  std::size_t textLength = 0;
  if (std::signbit(value) && truncated != 0) text[textLength++] = '-';
  const std::uint64_t decimalUnit = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const std::uint64_t integerPart = rounded / decimalUnit;
  if (integerPart != 0) {
    const int integerDigits = decimalLength(integerPart);
    for (int digit = integerDigits - 1; digit >= 0; --digit) {
      text[textLength++] = static_cast<char>(
          '0' + (integerPart / kPowersOfTen[static_cast<std::size_t>(digit)]) % 10);
    }
  } else if (decimals == 0) {
    text[textLength++] = '0';
  }
  text[textLength++] = '.';
  const std::uint64_t fraction = rounded % decimalUnit;
  for (int digit = decimals - 1; digit >= 0; --digit) {
    text[textLength++] =
        static_cast<char>('0' + (fraction / kPowersOfTen[static_cast<std::size_t>(digit)]) % 10);
  }
  placeRight(std::string_view(text.data(), textLength), field);
  return true;
}

}  // namespace

void renderFixed(float value, int decimals, std::span<char> field) {
  if (!std::isfinite(value)) {
    fillAsterisks(field);
    return;
  }
  decimals = std::clamp(decimals, 0, 100);
  if (!renderFixedInIntegers(value, decimals, field)) renderFixedExactly(value, decimals, field);
}

void renderFixedExactly(float value, int decimals, std::span<char> field) {
  if (!std::isfinite(value)) {
    fillAsterisks(field);
    return;
  }
  decimals = std::clamp(decimals, 0, 100);
  DecimalExpansion expansion;
  expandExactly(value, expansion);
  const int leading = highestDigit(expansion);
  // A minus sign only for magnitudes of at least 10^-(decimals+1): smaller ones show as zero.
  const bool minus = std::signbit(value) && leading != kNoDigit && leading >= -(decimals + 1);
  if (leading != kNoDigit) {
    roundAt(expansion, std::max(-decimals, leading - (kSignificantDigits - 1)));
  }
  const int top = highestDigit(expansion);

  // Sign, at most 41 integer digits, the point and at most 100 decimals.
  std::array<char, 1 + (kHighestPower + 1) + 1 + 100> text{};
  std::size_t length = 0;
  if (minus) text[length++] = '-';
  if (top >= 0) {
    for (int power = top; power >= 0; --power) {
      text[length++] = static_cast<char>('0' + digitAt(expansion, power));
    }
  } else if (decimals == 0) {
    text[length++] = '0';
  }
  text[length++] = '.';
  for (int power = -1; power >= -decimals; --power) {
    text[length++] = static_cast<char>('0' + digitAt(expansion, power));
  }
  placeRight(std::string_view(text.data(), length), field);
}

void renderInteger(std::int32_t value, std::span<char> field) {
  // The magnitude in 64 bits, so that the most negative value has one too.
  std::int64_t magnitude = value;
  if (magnitude < 0) magnitude = -magnitude;
  std::array<char, 12> text{};
  std::size_t start = text.size();
  do {
    text[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) text[--start] = '-';
  placeRight(std::string_view(text.data() + start, text.size() - start), field);
}

}  // namespace console
