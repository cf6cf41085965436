#pragma once
// Culture-invariant number formats for on-screen text. Rounding works on the shortest decimal form of the
// value (what a person would read) and sends midpoints away from zero; negative zero always prints unsigned.
#include <concepts>
#include <string>

namespace engine::fmtn {

// "0,0": at least two digits, ',' every three, minus in front. 1234567 -> "1,234,567", -5 -> "-05".
std::string Grouped(long long value);
// Same as the integer form after rounding to a whole number. 999.5 -> "1,000".
std::string Grouped(double value);
// Float overload rounds the float's own shortest form, so 2.5f and 0.1f behave as written.
std::string Grouped(float value);
template <std::integral T>
std::string Grouped(T value) { return Grouped(static_cast<long long>(value)); }

// Fixed-point with exactly `decimals` digits after the point (clamped to 0..30). 2.5 F0 -> "3", 0.125 F2 -> "0.13".
std::string Fixed(double value, int decimals);
std::string Fixed(float value, int decimals);
template <std::integral T>
std::string Fixed(T value, int decimals) { return Fixed(static_cast<double>(value), decimals); }

// Fixed() for a value shown every frame: the text is made again only when it can read differently from the
// last one. A value that rounds to the same digits as the last, and lies well clear of a midpoint, keeps it.
class FixedText {
 public:
  const std::string& operator()(double value, int decimals) { return Get(value, decimals, false); }
  const std::string& operator()(float value, int decimals) { return Get(value, decimals, true); }
  template <std::integral T>
  const std::string& operator()(T value, int decimals) { return Get(static_cast<double>(value), decimals, false); }

 private:
  const std::string& Get(double value, int decimals, bool isFloat);

  bool valid_ = false;
  bool isFloat_ = false;
  double value_ = 0;  // the value the text was made from, compared bit for bit
  int decimals_ = 0;
  long long rounded_ = -1;  // signed count of 10^-decimals the text shows, or -1 when not safely known
  std::string text_;
};

// "00": at least two digits, minus in front. 5 -> "05", -3 -> "-03".
std::string TwoDigits(int value);

// "#.##": up to two decimals, no leading zero, no trailing zeros or point. 0.5 -> ".5", 0 -> "".
std::string HashHash(double value);
std::string HashHash(float value);
template <std::integral T>
std::string HashHash(T value) { return HashHash(static_cast<double>(value)); }

// Plain integer. 123 -> "123".
std::string Int(long long value);

// General float text: 7 significant digits, trailing zeros trimmed, exponent ("1.5E+15") only outside
// [1e-5, 1e15). 3.5 -> "3.5", 2 -> "2", 0.1f -> "0.1". NaN / infinities print "NaN", "Infinity", "-Infinity".
std::string Float(double value);

}  // namespace engine::fmtn
