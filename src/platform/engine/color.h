#pragma once
// RGBA colour with float channels in 0..1, as materials, lights and UI graphics store it.
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

// RGBA, 0..1 per channel (= opaque white).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  // Channel-wise product (tints multiply).
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

  // Straight blend from a to b; t is clamped to 0..1.
  static constexpr Color Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // From 0..255 channels (values outside are clamped).
  static constexpr Color FromRgba255(int r, int g, int b, int a = 255) {
    auto f = [](int v) { return static_cast<float>(v < 0 ? 0 : (v > 255 ? 255 : v)) / 255.f; };
    return {f(r), f(g), f(b), f(a)};
  }
  // Parses "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) on anything else.
  static constexpr bool FromHex(std::string_view hex, Color& out) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    int ch[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[(i - 1) / 2] = hi * 16 + lo;
    }
    out = FromRgba255(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  // Every channel clamped to 0..1 (NaN reads as 0), for handing to a drawer.
  constexpr Color Clamped() const {
    auto c = [](float v) { return v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; };
    return {c(r), c(g), c(b), c(a)};
  }

  static const Color White, Black, Red, Green, Blue, Yellow, Clear, Gray;

 private:
  static constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
};

// Every channel bit for bit (see SameBits of a float).
inline bool SameBits(const Color& a, const Color& b) {
  return SameBits(a.r, b.r) && SameBits(a.g, b.g) && SameBits(a.b, b.b) && SameBits(a.a, b.a);
}

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 1, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};

}  // namespace engine
