#include "app/desktop/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/ui_icon_square.h"

namespace desktop {
namespace {

// A chest of the given material (the colour): planked body, domed lid, bands and a lock plate.
void Chest(const Square& s) {
  const ImU32 dark = s.Shade(0.45f), band = s.Mix(0.2f, 0.2f, 0.22f, 0.55f);
  s.Box(0.08f, 0.9f, 0.92f, 0.94f, 0.02f, s.Tint(0, 0, 0, 0.25f));           // its shadow
  s.Box(0.1f, 0.2f, 0.9f, 0.46f, 0.16f, s.Shade(1.12f), ImDrawFlags_RoundCornersTop);  // lid
  s.Box(0.1f, 0.46f, 0.9f, 0.9f, 0.03f, s.col);                                       // body
  for (float y : {0.6f, 0.75f}) s.LineIn(0.12f, y, 0.88f, y, 0.015f, s.Shade(0.7f));
  s.LineIn(0.12f, 0.33f, 0.88f, 0.33f, 0.015f, s.Shade(0.8f));
  for (float x : {0.2f, 0.72f}) {
    s.Box(x, 0.2f, x + 0.08f, 0.9f, 0, band);
    s.LineIn(x + 0.04f, 0.24f, x + 0.04f, 0.86f, 0.012f, s.Tint(1, 1, 1, 0.25f));
  }
  s.Box(0.1f, 0.44f, 0.9f, 0.49f, 0, dark);  // the seam under the lid
  s.Box(0.42f, 0.4f, 0.58f, 0.6f, 0.03f, s.Mix(1, 0.92f, 0.6f, 0.55f));
  s.Disc(0.5f, 0.48f, 0.03f, dark);
  s.Tri(0.48f, 0.5f, 0.52f, 0.5f, 0.5f, 0.56f, dark);
  s.Frame(0.1f, 0.2f, 0.9f, 0.9f, 0.05f, 0.02f, dark);
  s.Box(0.14f, 0.23f, 0.5f, 0.27f, 0.02f, s.Tint(1, 1, 1, 0.3f));  // shine on the lid
}

// The back of a playing card: a framed field of diamonds round a wheel emblem.
void CardBack(const Square& s) {
  const ImU32 light = s.Mix(1, 1, 1, 0.3f), lines = s.Shade(0.78f);
  s.Box(0, 0, 1, 1, 0.08f, s.col);
  s.Frame(0.06f, 0.05f, 0.94f, 0.95f, 0.05f, 0.025f, light);
  const int cols = 6, rows = 9;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float x = 0.12f + (static_cast<float>(c) + 0.5f * static_cast<float>(r % 2)) * 0.76f / (cols - 0.5f);
      const float y = 0.1f + static_cast<float>(r) * 0.8f / (rows - 1);
      const float dx = 0.05f, dy = 0.035f;
      s.Quad(x, y - dy, x + dx, y, x, y + dy, x - dx, y, lines);
    }
  s.Disc(0.5f, 0.5f, 0.3f * std::min(1.f, s.side / s.Unit()), s.Shade(0.6f));
  s.RingIn(0.5f, 0.5f, 0.26f, 0.05f, light);
  s.Disc(0.5f, 0.5f, 0.07f, light);
  for (float a : {kPi * 0.5f, kPi * 1.17f, kPi * 1.83f}) {
    const float r = 0.24f * s.Unit();
    s.LineIn(0.5f, 0.5f, 0.5f + r * std::cos(a) / s.side, 0.5f + r * std::sin(a) / s.sideY, 0.035f, light);
  }
}

// The face of a card: a cream field in a gold frame.
void CardFace(const Square& s) {
  s.Box(0, 0, 1, 1, 0.08f, s.col);
  s.Frame(0.05f, 0.04f, 0.95f, 0.96f, 0.05f, 0.02f, s.Tint(0.85f, 0.65f, 0.2f));
  s.Frame(0.08f, 0.065f, 0.92f, 0.935f, 0.04f, 0.008f, s.Tint(0.85f, 0.65f, 0.2f, 0.6f));
}

// One banknote bundle centred at (x, y), w across.
void Bundle(const Square& s, float x, float y, float w) {
  const float h = w * 0.5f;
  s.Box(x - w / 2, y - h / 2 + 0.02f, x + w / 2, y + h / 2 + 0.02f, 0.02f, s.Shade(0.45f));
  s.Box(x - w / 2, y - h / 2, x + w / 2, y + h / 2, 0.02f, s.col);
  s.Frame(x - w / 2 + 0.02f, y - h / 2 + 0.02f, x + w / 2 - 0.02f, y + h / 2 - 0.02f, 0.01f, 0.012f, s.Shade(0.6f));
  s.Disc(x, y, h * 0.28f, s.Shade(0.65f));
  s.Box(x - w * 0.08f, y - h / 2, x + w * 0.08f, y + h / 2, 0, s.Tint(0.95f, 0.92f, 0.8f));  // the paper band
}

// 1 to 5 bundles of notes, a bigger pile for a bigger reward.
void CashPile(const Square& s, int n) {
  static const float spots[5][5][2] = {{{0.5f, 0.55f}},
                                       {{0.35f, 0.62f}, {0.65f, 0.48f}},
                                       {{0.3f, 0.68f}, {0.7f, 0.68f}, {0.5f, 0.42f}},
                                       {{0.3f, 0.72f}, {0.7f, 0.72f}, {0.3f, 0.46f}, {0.7f, 0.46f}},
                                       {{0.22f, 0.74f}, {0.5f, 0.74f}, {0.78f, 0.74f}, {0.36f, 0.5f}, {0.64f, 0.5f}}};
  const float w = n == 1 ? 0.7f : n <= 3 ? 0.5f : 0.38f;
  for (int i = 0; i < n; ++i) Bundle(s, spots[n - 1][i][0], spots[n - 1][i][1], w);
  if (n == 5) Bundle(s, 0.5f, 0.28f, w);
}

// One coin seen face on.
void Coin(const Square& s, float x, float y, float r) {
  s.Disc(x, y + r * 0.12f, r, s.Shade(0.55f));
  s.Disc(x, y, r, s.col);
  s.RingIn(x, y, r * 0.76f, r * 0.12f, s.Shade(0.75f));
  s.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.18f, s.Mix(1, 1, 1, 0.6f));
}

// A heap of coins, higher for a bigger reward.
void GoldPile(const Square& s, int n) {
  const int rows = std::clamp(n, 1, 5);
  const float r = 0.2f - 0.018f * static_cast<float>(rows);
  for (int row = 0; row < rows; ++row) {
    const int count = rows - row;
    const float y = 0.82f - r - static_cast<float>(row) * r * 1.45f;
    for (int i = 0; i < count; ++i) {
      const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * r * 1.9f;
      Coin(s, x, y, r);
    }
  }
}

// One key lying at an angle (radians) about (x, y).
void KeyAt(const Square& s, float x, float y, float len, float angle) {
  const float c = std::cos(angle), sn = std::sin(angle);
  auto at = [&](float u, float v) { return ImVec2{x + u * c - v * sn, y + u * sn + v * c}; };
  const ImVec2 bow = at(-len * 0.35f, 0), tip = at(len * 0.5f, 0), t1 = at(len * 0.38f, 0), t2 = at(len * 0.22f, 0);
  const ImVec2 t1d = at(len * 0.38f, len * 0.14f), t2d = at(len * 0.22f, len * 0.1f);
  s.LineIn(bow.x, bow.y, tip.x, tip.y, len * 0.09f, s.col);
  s.LineIn(t1.x, t1.y, t1d.x, t1d.y, len * 0.08f, s.col);
  s.LineIn(t2.x, t2.y, t2d.x, t2d.y, len * 0.08f, s.col);
  s.Disc(bow.x, bow.y, len * 0.17f, s.col);
  s.Disc(bow.x, bow.y, len * 0.07f, s.Shade(0.35f));
}

void KeyPile(const Square& s, int n) {
  if (n >= 3) {  // a bag of keys
    s.Box(0.2f, 0.38f, 0.8f, 0.9f, 0.2f, s.Tint(0.55f, 0.38f, 0.2f));
    s.Tri(0.3f, 0.3f, 0.7f, 0.3f, 0.5f, 0.44f, s.Tint(0.48f, 0.32f, 0.17f));
    s.Box(0.34f, 0.34f, 0.66f, 0.4f, 0.02f, s.Tint(0.85f, 0.7f, 0.3f));
    KeyAt(s, 0.5f, 0.66f, 0.42f, -0.5f);
    return;
  }
  KeyAt(s, 0.5f, 0.5f, 0.7f, n == 2 ? -0.5f : -0.35f);
  if (n == 2) KeyAt(s, 0.5f, 0.56f, 0.7f, 0.55f);
}

// A sports car from the side in the colour given, its wheels dark.
void Car(const Square& s) {
  const ImU32 glass = s.Tint(0.16f, 0.2f, 0.28f), tyre = s.Tint(0.07f, 0.07f, 0.08f), rim = s.Tint(0.75f, 0.77f, 0.8f);
  s.Box(0.05f, 0.78f, 0.95f, 0.82f, 0.02f, s.Tint(0, 0, 0, 0.25f));
  ImVec2 body[] = {s.P(0.04f, 0.7f), s.P(0.06f, 0.56f), s.P(0.3f, 0.5f), s.P(0.42f, 0.36f), s.P(0.66f, 0.35f),
                   s.P(0.82f, 0.5f), s.P(0.96f, 0.54f), s.P(0.97f, 0.7f)};
  s.dl.AddConvexPolyFilled(body, 8, s.col);
  s.Quad(0.36f, 0.5f, 0.45f, 0.4f, 0.56f, 0.4f, 0.56f, 0.5f, glass);
  s.Quad(0.6f, 0.5f, 0.6f, 0.4f, 0.65f, 0.4f, 0.75f, 0.5f, glass);
  s.Box(0.06f, 0.6f, 0.96f, 0.63f, 0, s.Shade(0.7f));
  s.Box(0.9f, 0.56f, 0.96f, 0.6f, 0.01f, s.Tint(1, 0.95f, 0.7f));
  for (float x : {0.24f, 0.78f}) {
    s.Disc(x, 0.7f, 0.12f, tyre);
    s.Disc(x, 0.7f, 0.065f, rim);
    s.Disc(x, 0.7f, 0.02f, tyre);
  }
}

// A calendar page with its rings and one day ticked.
void Calendar(const Square& s) {
  s.Box(0.12f, 0.18f, 0.88f, 0.9f, 0.06f, s.Tint(0.95f, 0.95f, 0.97f));
  s.Box(0.12f, 0.18f, 0.88f, 0.36f, 0.06f, s.col, ImDrawFlags_RoundCornersTop);
  for (float x : {0.3f, 0.7f}) s.LineIn(x, 0.1f, x, 0.26f, 0.06f, s.Tint(0.3f, 0.32f, 0.38f));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const float x = 0.2f + static_cast<float>(c) * 0.165f, y = 0.44f + static_cast<float>(r) * 0.145f;
      s.Box(x, y, x + 0.11f, y + 0.1f, 0.02f, r == 1 && c == 2 ? s.col : s.Tint(0.78f, 0.8f, 0.85f));
    }
  ImVec2 tick[] = {s.P(0.55f, 0.62f), s.P(0.6f, 0.67f), s.P(0.68f, 0.55f)};
  s.dl.AddPolyline(tick, 3, s.Tint(1, 1, 1), 0, s.W(0.03f));
}

// A windscreen with its two arms mid-sweep.
void WiperIcon(const Square& s) {
  s.Quad(0.06f, 0.82f, 0.94f, 0.82f, 0.8f, 0.22f, 0.2f, 0.22f, s.Tint(0.1f, 0.1f, 0.12f));
  s.Quad(0.11f, 0.78f, 0.89f, 0.78f, 0.77f, 0.26f, 0.23f, 0.26f, s.col);
  s.Quad(0.3f, 0.3f, 0.42f, 0.3f, 0.26f, 0.7f, 0.16f, 0.7f, s.Mix(1, 1, 1, 0.4f));
  s.ArcIn(0.3f, 0.8f, 0.42f, -kPi * 0.85f, -kPi * 0.3f, 0.025f, s.Mix(1, 1, 1, 0.5f));
  s.LineIn(0.3f, 0.8f, 0.55f, 0.38f, 0.05f, s.Tint(0.08f, 0.08f, 0.09f));
  s.LineIn(0.66f, 0.8f, 0.86f, 0.42f, 0.05f, s.Tint(0.08f, 0.08f, 0.09f));
  s.Disc(0.3f, 0.8f, 0.04f, s.Tint(0.3f, 0.3f, 0.32f));
  s.Disc(0.66f, 0.8f, 0.04f, s.Tint(0.3f, 0.3f, 0.32f));
}

// A present tied with a ribbon.
void Gift(const Square& s) {
  const ImU32 ribbon = s.Tint(1, 0.85f, 0.3f);
  s.Box(0.14f, 0.42f, 0.86f, 0.9f, 0.03f, s.col);
  s.Box(0.1f, 0.3f, 0.9f, 0.44f, 0.03f, s.Shade(1.15f));
  s.Box(0.45f, 0.3f, 0.55f, 0.9f, 0, ribbon);
  s.Tri(0.5f, 0.3f, 0.26f, 0.12f, 0.3f, 0.3f, ribbon);
  s.Tri(0.5f, 0.3f, 0.74f, 0.12f, 0.7f, 0.3f, ribbon);
  s.Disc(0.5f, 0.29f, 0.05f, s.Tint(0.9f, 0.7f, 0.2f));
}

// A heart in a speech bubble: follow us.
void Follow(const Square& s) {
  s.Box(0.08f, 0.12f, 0.92f, 0.74f, 0.16f, s.col);
  s.Tri(0.24f, 0.7f, 0.42f, 0.7f, 0.2f, 0.9f, s.col);
  const ImU32 heart = s.Tint(1, 1, 1);
  s.Disc(0.4f, 0.36f, 0.11f, heart);
  s.Disc(0.6f, 0.36f, 0.11f, heart);
  s.Tri(0.3f, 0.41f, 0.7f, 0.41f, 0.5f, 0.62f, heart);
}

// A target with an arrow in its middle.
void Missions(const Square& s) {
  s.Disc(0.46f, 0.54f, 0.38f, s.Tint(0.95f, 0.95f, 0.97f));
  s.Disc(0.46f, 0.54f, 0.29f, s.col);
  s.Disc(0.46f, 0.54f, 0.2f, s.Tint(0.95f, 0.95f, 0.97f));
  s.Disc(0.46f, 0.54f, 0.1f, s.col);
  s.LineIn(0.46f, 0.54f, 0.88f, 0.12f, 0.04f, s.Tint(0.25f, 0.2f, 0.15f));
  s.Tri(0.82f, 0.1f, 0.94f, 0.06f, 0.9f, 0.18f, s.Tint(0.9f, 0.3f, 0.2f));
}

// A wheel face on: tyre, rim in the colour given with n spokes (0: a closed disc), and its cap.
void Rim(const Square& s, int spokes, bool squareCap) {
  const ImU32 tyre = s.Tint(0.07f, 0.07f, 0.08f), wall = s.Tint(0.16f, 0.16f, 0.18f), barrel = s.Tint(0.1f, 0.1f, 0.11f);
  s.Disc(0.5f, 0.5f, 0.48f, tyre);
  s.RingIn(0.5f, 0.5f, 0.42f, 0.03f, wall);
  s.Disc(0.5f, 0.5f, 0.35f, s.Shade(0.8f));  // the rim's lip
  s.Disc(0.5f, 0.5f, 0.31f, barrel);
  if (spokes == 0) s.Disc(0.5f, 0.5f, 0.3f, s.col);
  const float w = std::clamp(0.22f / static_cast<float>(std::max(spokes, 1)), 0.03f, 0.11f);
  for (int i = 0; i < spokes; ++i) {
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(spokes);
    s.LineIn(0.5f, 0.5f, 0.5f + 0.31f * std::cos(a), 0.5f + 0.31f * std::sin(a), w, s.col);
  }
  s.Disc(0.5f, 0.5f, 0.1f, s.col);
  const ImU32 cap = s.Shade(0.65f);
  if (squareCap) s.Box(0.44f, 0.44f, 0.56f, 0.56f, 0.01f, cap);
  else s.Disc(0.5f, 0.5f, 0.055f, cap);
  s.ArcIn(0.5f, 0.5f, 0.33f, kPi * 1.1f, kPi * 1.4f, 0.02f, s.Tint(1, 1, 1, 0.5f));  // a glint
}

// The back of a car from the side with a ducktail (0), a wing (1) or a tall GT wing (2) in the colour given.
void Spoiler(const Square& s, int kind) {
  const ImU32 body = s.Tint(0.55f, 0.58f, 0.64f), tyre = s.Tint(0.07f, 0.07f, 0.08f);
  ImVec2 rear[] = {s.P(0.0f, 0.5f), s.P(0.5f, 0.45f), s.P(0.88f, 0.5f), s.P(0.94f, 0.62f), s.P(0.92f, 0.78f),
                   s.P(0.0f, 0.78f)};
  s.dl.AddConvexPolyFilled(rear, 6, body);
  s.Quad(0.0f, 0.46f, 0.2f, 0.3f, 0.42f, 0.3f, 0.58f, 0.46f, s.Tint(0.16f, 0.2f, 0.28f));
  s.Box(0.86f, 0.55f, 0.94f, 0.62f, 0.01f, s.Tint(0.85f, 0.1f, 0.1f));
  s.Disc(0.62f, 0.78f, 0.14f, tyre);
  s.Disc(0.62f, 0.78f, 0.07f, s.Tint(0.7f, 0.72f, 0.75f));
  switch (kind) {
    case 0: s.Tri(0.66f, 0.47f, 0.92f, 0.5f, 0.93f, 0.4f, s.col); break;
    case 1:
      s.Box(0.74f, 0.38f, 0.78f, 0.48f, 0, s.Shade(0.6f));
      s.Quad(0.62f, 0.36f, 0.96f, 0.33f, 0.96f, 0.38f, 0.62f, 0.4f, s.col);
      break;
    default:
      s.Box(0.7f, 0.22f, 0.74f, 0.48f, 0, s.Shade(0.6f));
      s.Box(0.84f, 0.22f, 0.88f, 0.5f, 0, s.Shade(0.6f));
      s.Quad(0.58f, 0.2f, 0.98f, 0.14f, 0.98f, 0.22f, 0.58f, 0.25f, s.col);
      s.Box(0.96f, 0.1f, 0.99f, 0.28f, 0, s.Shade(0.8f));
  }
}

// A road running to the horizon from the bottom of the picture, its lane lines dashed.
void Road(const Square& s, float horizon, ImU32 tarmac, ImU32 lines, int lanes) {
  s.Quad(0.5f - 0.02f, horizon, 0.5f + 0.02f, horizon, 0.98f, 1, 0.02f, 1, tarmac);
  for (int l = 1; l < lanes; ++l) {
    const float bottom = 0.02f + 0.96f * static_cast<float>(l) / static_cast<float>(lanes);
    const float top = 0.48f + 0.04f * static_cast<float>(l) / static_cast<float>(lanes);
    for (int d = 0; d < 6; ++d) {
      const float t0 = std::pow(static_cast<float>(d) / 6.f, 1.6f), t1 = std::pow((static_cast<float>(d) + 0.5f) / 6.f, 1.6f);
      const float y0 = horizon + (1 - horizon) * t0, y1 = horizon + (1 - horizon) * t1;
      s.LineIn(top + (bottom - top) * t0, y0, top + (bottom - top) * t1, y1, 0.012f + 0.02f * t1, lines);
    }
  }
}

// The city at night: a dark sky, the moon, towers with lit windows and a lamp-lit road.
void RoadCity(const Square& s) {
  const float h = 0.56f;
  s.Gradient(0, 0, 1, h, s.Tint(0.02f, 0.03f, 0.09f), s.Tint(0.16f, 0.12f, 0.2f));
  s.Gradient(0, h, 1, 1, s.Tint(0.06f, 0.06f, 0.08f), s.Tint(0.1f, 0.1f, 0.12f));
  s.Disc(0.84f, 0.16f, 0.07f, s.Tint(0.95f, 0.93f, 0.8f));
  s.Disc(0.86f, 0.14f, 0.065f, s.Tint(0.04f, 0.05f, 0.11f));
  for (int i = 0; i < 14; ++i) {  // stars
    const float x = std::fmod(static_cast<float>(i) * 0.379f + 0.05f, 1.f), y = std::fmod(static_cast<float>(i) * 0.217f, 0.3f);
    s.Disc(x, y + 0.02f, 0.006f, s.Tint(1, 1, 1, 0.7f));
  }
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 16) & 0x7fff) / 32767.f;
  };
  for (float x = -0.02f; x < 1; x += 0.075f) {
    const float top = 0.14f + next() * 0.3f, w = 0.06f + next() * 0.03f;
    const bool near = x < 0.32f || x > 0.62f;
    s.Box(x, top, x + w, h + 0.02f, 0, near ? s.Tint(0.08f, 0.08f, 0.13f) : s.Tint(0.12f, 0.11f, 0.17f));
    for (float wy = top + 0.03f; wy < h - 0.02f; wy += 0.05f)
      for (float wx = x + 0.01f; wx < x + w - 0.015f; wx += 0.022f)
        if (next() < 0.45f) s.Box(wx, wy, wx + 0.01f, wy + 0.022f, 0, s.Tint(1, 0.8f, 0.4f, 0.9f));
  }
  Road(s, h, s.Tint(0.16f, 0.16f, 0.19f), s.Tint(0.9f, 0.85f, 0.6f), 3);
  for (float side : {-1.f, 1.f})
    for (int i = 0; i < 3; ++i) {
      const float t = static_cast<float>(i + 1) / 3.5f;
      const float x = 0.5f + side * (0.05f + 0.5f * t), y = h + (1 - h) * t;
      s.LineIn(x, y, x, y - 0.25f * t - 0.05f, 0.008f, s.Tint(0.3f, 0.3f, 0.34f));
      s.Disc(x, y - 0.25f * t - 0.05f, 0.03f * t + 0.01f, s.Tint(1, 0.75f, 0.35f, 0.35f));
      s.Disc(x, y - 0.25f * t - 0.05f, 0.012f * t + 0.004f, s.Tint(1, 0.9f, 0.6f));
    }
}

// The highway by day: blue sky, the sun, green hills and a wide road with its guard rails.
void RoadHighway(const Square& s) {
  const float h = 0.5f;
  s.Gradient(0, 0, 1, h, s.Tint(0.25f, 0.52f, 0.86f), s.Tint(0.75f, 0.86f, 0.95f));
  s.Disc(0.18f, 0.18f, 0.09f, s.Tint(1, 0.95f, 0.7f, 0.35f));
  s.Disc(0.18f, 0.18f, 0.055f, s.Tint(1, 0.97f, 0.8f));
  for (float x : {0.55f, 0.7f}) s.Box(x, 0.12f, x + 0.16f, 0.17f, 0.5f, s.Tint(1, 1, 1, 0.85f));
  s.Disc(0.2f, h + 0.35f, 0.45f, s.Tint(0.32f, 0.55f, 0.3f));
  s.Disc(0.85f, h + 0.42f, 0.5f, s.Tint(0.28f, 0.5f, 0.26f));
  s.Box(0, h, 1, 1, 0, s.Tint(0.36f, 0.6f, 0.3f));
  Road(s, h, s.Tint(0.33f, 0.34f, 0.37f), s.Tint(0.97f, 0.97f, 0.97f), 4);
  for (float side : {-1.f, 1.f}) s.LineIn(0.5f + side * 0.03f, h, 0.5f + side * 0.5f, 0.93f, 0.014f, s.Tint(0.8f, 0.8f, 0.82f));
}

// The wiper's windscreen: glass in a dark frame, a reflection, the bonnet's edge below.
void Windscreen(const Square& s) {
  s.Quad(0, 1, 1, 1, 0.9f, 0, 0.1f, 0, s.Tint(0.06f, 0.06f, 0.07f));
  s.Quad(0.02f, 0.97f, 0.98f, 0.97f, 0.885f, 0.04f, 0.115f, 0.04f, s.col);
  s.Quad(0.2f, 0.08f, 0.3f, 0.08f, 0.14f, 0.9f, 0.06f, 0.9f, s.Tint(1, 1, 1, 0.18f));
  s.Quad(0.33f, 0.08f, 0.36f, 0.08f, 0.22f, 0.9f, 0.19f, 0.9f, s.Tint(1, 1, 1, 0.12f));
}

// A wiper arm along its rect from its pivot on the left: the metal arm, then the rubber blade.
void WiperArm(const Square& s) {
  const ImU32 metal = s.Shade(1.6f), rubber = s.col;
  s.Box(0.0f, 0.3f, 0.42f, 0.7f, 0.2f, metal);
  s.Box(0.25f, 0.1f, 1.0f, 0.9f, 0.3f, rubber);
  s.Box(0.27f, 0.38f, 0.98f, 0.62f, 0.2f, s.Shade(2.2f));
  s.Disc(0.02f, 0.5f, 0.5f, metal);
}

struct Picture {
  const char* name;
  void (*draw)(const Square&);
  bool fill;  // drawn over the whole rect, else in its largest square
  bool clip = false;  // kept inside its rect (shapes that overflow it); a turned picture must not be
};

const Picture kPictures[] = {
    {"chest", Chest, false},
    {"card_back", CardBack, true},
    {"card_face", CardFace, true},
    {"car", Car, false},
    {"calendar", Calendar, false},
    {"wiper", WiperIcon, false},
    {"gift", Gift, false},
    {"follow", Follow, false},
    {"missions", Missions, false},
    {"spoiler_0", [](const Square& s) { Spoiler(s, 0); }, false},
    {"spoiler_1", [](const Square& s) { Spoiler(s, 1); }, false},
    {"spoiler_2", [](const Square& s) { Spoiler(s, 2); }, false},
    {"road_city", RoadCity, true, true},
    {"road_highway", RoadHighway, true, true},
    {"windscreen", Windscreen, true},
    {"wiper_arm", WiperArm, true},
};

// A picture with a count in its name ("cash_pile_3", "rim_6_sq"): the count, or -1 when `name` is none.
int Counted(std::string_view name, std::string_view prefix, int lo, int hi, std::string_view* rest = nullptr) {
  if (name.substr(0, prefix.size()) != prefix) return -1;
  std::string_view digits = name.substr(prefix.size());
  int n = 0;
  size_t i = 0;
  for (; i < digits.size() && i < 3 && digits[i] >= '0' && digits[i] <= '9'; ++i) n = n * 10 + (digits[i] - '0');
  if (i == 0 || n < lo || n > hi) return -1;
  if (rest) *rest = digits.substr(i);
  else if (i != digits.size()) return -1;
  return n;
}

// Draws a counted picture into s; false when `name` is none.
bool DrawCounted(std::string_view name, const Square* s) {
  int n;
  std::string_view rest;
  if ((n = Counted(name, "cash_pile_", 1, 5)) > 0) return s ? CashPile(*s, n), true : true;
  if ((n = Counted(name, "gold_pile_", 1, 5)) > 0) return s ? GoldPile(*s, n), true : true;
  if ((n = Counted(name, "key_pile_", 1, 3)) > 0) return s ? KeyPile(*s, n), true : true;
  if ((n = Counted(name, "rim_", 0, 24, &rest)) >= 0 && (rest.empty() || rest == "_sq")) {
    if (s) Rim(*s, n, !rest.empty());
    return true;
  }
  return false;
}

const Picture* Find(std::string_view name) {
  for (const Picture& p : kPictures)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace

bool IsPicture(std::string_view name) { return Find(name) || DrawCounted(name, nullptr); }

bool DrawPicture(ImDrawList& dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
  const Picture* p = Find(name);
  if (!p && !DrawCounted(name, nullptr)) return false;
  const float w = max.x - min.x, h = max.y - min.y;
  if (!(w > 0) || !(h > 0)) return true;
  const bool clip = p && p->clip;
  if (clip) dl.PushClipRect(min, max, true);
  if (p && p->fill) {
    p->draw(Square{dl, min, w, color, h});
  } else {
    const float side = std::min(w, h);
    Square s{dl, {(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f}, side, color, side};
    if (p) p->draw(s);
    else DrawCounted(name, &s);
  }
  if (clip) dl.PopClipRect();
  return true;
}

}  // namespace desktop
