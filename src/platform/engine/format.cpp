/*
 * Turns numbers into display text through one decimal form. Shortest() makes the digits,
 * RoundToDigits() cuts them, and a layout function adds sign, separators, point or exponent.
 * Rounding happens on decimal digits and not on binary fractions, so the result matches the number
 * as it would be read. NaN and the infinities must be sent to NonFinite() first, because the digit
 * parser expects finite text. FixedText sits on top of Fixed() and keeps its last text while
 * SafeRounded() shows that the digits can't have changed.
 */
#include "platform/engine/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine::fmtn {
namespace {

// A finite value as decimal digits: value = 0.<digits> x 10^point, sign apart. Empty digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Shortest round-trip digits of the value in its own type, so a float keeps the digits it was written with.
template <class F>
Decimal Shortest(F value) {
  // Scientific form gives one digit before the point, so the layout is easy to take apart: 1234.5
  // becomes "1.2345e+03", then digits "12345" and point 4. 0.05 becomes "5e-02", digits "5" and
  // point -1.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e && i < text.size(); ++i)
    if (text[i] != '.') d.digits.push_back(text[i]);
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus sign.
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  }
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
  return d;
}

// Keeps the first `keep` digits, rounding the dropped part half away from zero.
void RoundToDigits(Decimal& d, int keep) {
  // Asking for at least as many digits as there are changes nothing; DigitAt() supplies the zeros
  // later.
  if (keep >= static_cast<int>(d.digits.size())) return;
  // A negative count means the first digit lies below half of the last kept place, so the value
  // rounds to zero: 0.05 to no decimals has keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    // Each kept digit was a 9, or none was kept, so the carry makes a new leading digit. 9.996 to
    // two decimals keeps "999", turns into "1000" and moves point from 1 to 2, which prints as
    // 10.00. 0.5 to no decimals keeps nothing and becomes 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// Digits before the point; empty for values below one.
std::string IntegerDigits(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.point; ++i) out.push_back(DigitAt(d, i));
  return out;
}

// NaN is tested first because it compares false with zero and would come out as "Infinity".
std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

std::string GroupDigits(bool negative, std::string digits) {
  if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
  std::string out;
  if (negative) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 that is before
    // indexes 1 and 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string GroupedDecimal(Decimal d) {
  RoundToDigits(d, d.point);
  // The sign is decided after rounding, so -0.4 gives "00" and not "-00".
  return GroupDigits(d.negative && !d.digits.empty(), IntegerDigits(d));
}

std::string FixedDecimal(Decimal d, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  // Digits before the point plus decimals is the count to keep. 0.125 to two decimals has point 0,
  // keeps "12", sees the 5 and becomes "13", printed as 0.13.
  RoundToDigits(d, d.point + decimals);
  std::string out;
  if (d.negative && !d.digits.empty()) out.push_back('-');
  const std::string whole = IntegerDigits(d);
  out += whole.empty() ? "0" : whole;
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.point + i));
  }
  return out;
}

std::string HashHashDecimal(Decimal d) {
  RoundToDigits(d, d.point + 2);
  if (d.digits.empty()) return "";
  std::string out;
  if (d.negative) out.push_back('-');
  out += IntegerDigits(d);
  // Both places are read with zero padding and then trimmed: 0.5 gives "50", then "5", and prints
  // as ".5".
  std::string fraction{DigitAt(d, d.point), DigitAt(d, d.point + 1)};
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

}  // namespace

std::string Grouped(long long value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude doesn't
  // fit the signed type.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  return GroupDigits(negative, std::to_string(magnitude));
}

std::string Grouped(double value) { return std::isfinite(value) ? GroupedDecimal(Shortest(value)) : NonFinite(value); }
std::string Grouped(float value) { return std::isfinite(value) ? GroupedDecimal(Shortest(value)) : NonFinite(value); }

std::string Fixed(double value, int decimals) {
  return std::isfinite(value) ? FixedDecimal(Shortest(value), decimals) : NonFinite(value);
}
std::string Fixed(float value, int decimals) {
  return std::isfinite(value) ? FixedDecimal(Shortest(value), decimals) : NonFinite(value);
}

namespace {

// The signed whole count of 10^-decimals that Fixed() shows for `value`, or -1 when the value lies too near a
// midpoint to tell without its digits. Rounding works on the shortest digits, which lie within 6e-8 of the
// value (relative, either type), so a value farther than that from a midpoint rounds the same either way.
long long SafeRounded(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 6) return -1;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double x = std::fabs(value) * scale;
  if (!(x < 1e15)) return -1;
  const double whole = std::floor(x), part = x - whole;
  // The margin grows with x, as the digit error is relative. From x = 5e6 on it is at least 0.5,
  // so the answer is then -1 and the text is made anew. Example: 1.26 to one decimal gives x =
  // 12.6, n = 13 and the result 26, while -1.26 gives 27.
  if (std::fabs(part - 0.5) <= x * 1e-7 + 1e-9) return -1;
  const long long n = static_cast<long long>(whole) + (part > 0.5 ? 1 : 0);
  // Zero prints unsigned; the sign rides in the lowest bit.
  return n == 0 ? 0 : n * 2 + (std::signbit(value) ? 1 : 0);
}

}  // namespace

const std::string& FixedText::Get(double value, int decimals, bool isFloat) {
  // Same bits, type and decimals give the same text. The type counts because a float widened to
  // double has other shortest digits than the float itself.
  if (valid_ && isFloat == isFloat_ && decimals == decimals_ && std::bit_cast<std::uint64_t>(value) ==
      std::bit_cast<std::uint64_t>(value_))
    return text_;
  const long long rounded = SafeRounded(value, decimals);
  // 12.341 and then 12.342 to two decimals both give 2468, so "12.34" stays. A result of -1 never
  // matches, which forces a new text.
  if (!(valid_ && rounded >= 0 && rounded == rounded_ && decimals == decimals_))
    text_ = isFloat ? Fixed(static_cast<float>(value), decimals) : Fixed(value, decimals);
  valid_ = true;
  isFloat_ = isFloat;
  value_ = value;
  decimals_ = decimals;
  rounded_ = rounded;
  return text_;
}

std::string TwoDigits(int value) {
  // Widened first, since the smallest int has no positive counterpart in int.
  const long long wide = value;
  std::string digits = std::to_string(std::llabs(wide));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string HashHash(double value) { return std::isfinite(value) ? HashHashDecimal(Shortest(value)) : NonFinite(value); }
std::string HashHash(float value) { return std::isfinite(value) ? HashHashDecimal(Shortest(value)) : NonFinite(value); }

std::string Int(long long value) { return std::to_string(value); }

std::string Float(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = Shortest(value);
  // Seven digits hide the tail of a widened float: 0.1f arrives as 0.10000000149 and is cut to
  // "1". Rounding comes before the range test below because a carry can raise point.
  RoundToDigits(d, 7);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  if (d.point <= -5 || d.point >= 16) {
    // Outside [1e-5, 1e15): d.ddddddE+XX with at least two exponent digits.
    const int exponent = d.point - 1;
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string ex = std::to_string(std::abs(exponent));
    if (ex.size() < 2) ex.insert(ex.begin(), '0');
    return out + ex;
  }
  // 0.00123 has digits "123" and point -2, so two zeros follow the "0.".
  if (d.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  out += IntegerDigits(d);
  if (d.point < static_cast<int>(d.digits.size())) out += "." + d.digits.substr(static_cast<std::size_t>(d.point));
  return out;
}

}  // namespace engine::fmtn
