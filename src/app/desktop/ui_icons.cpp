/*
 * Turns icon names into shapes added to an ImDrawList. DrawIcon looks the name up in kIcons, fits
 * a centred square into the given box and passes it, with the colour, to the drawing function of
 * that entry; a name outside the table goes on to DrawPicture. The drawing functions place shapes
 * by fractions of the square, with y growing downwards, and keep no state between calls. Shapes
 * are painted in call order, so a shaded detail has to come after the body it sits on.
 */
#include "app/desktop/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/desktop/ui_icon_square.h"
#include "app/desktop/ui_pictures.h"

namespace desktop {
namespace {

void Cash(const Square& s) {
  s.Box(0.04f, 0.22f, 0.96f, 0.78f, 0.08f, s.col);
  s.Box(0.1f, 0.28f, 0.9f, 0.72f, 0.05f, s.Shade(0.55f));
  s.Disc(0.5f, 0.5f, 0.15f, s.col);
  s.Disc(0.2f, 0.5f, 0.05f, s.col);
  s.Disc(0.8f, 0.5f, 0.05f, s.col);
}

void Gold(const Square& s) {
  s.Disc(0.5f, 0.5f, 0.44f, s.col);
  s.Disc(0.5f, 0.5f, 0.33f, s.Shade(0.72f));
  // A five-pointed star stamped in the middle.
  ImVec2 pts[10];
  // Angles start at -90 degrees, which is straight up with y down, and step by 36. Even points lie
  // at radius 0.24 (tips) and odd ones at 0.1 (notches).
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    float r = i % 2 ? 0.1f : 0.24f;
    pts[i] = s.P(0.5f + r * std::cos(a), 0.52f + r * std::sin(a));
  }
  // Each tip is a triangle with the notches on its two sides. For i = 0 those are points 1 and 9;
  // adding 9 before the modulo avoids the negative index that i - 1 would give.
  for (int i = 0; i < 10; i += 2)
    s.dl.AddTriangleFilled(pts[i], pts[(i + 1) % 10], pts[(i + 9) % 10], s.col);
  // A star is concave, so it cannot go to AddConvexPolyFilled whole. The pentagon of notches is
  // convex and fills the middle the five tips leave open.
  ImVec2 inner[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
  s.dl.AddConvexPolyFilled(inner, 5, s.col);
}

void Key(const Square& s) {
  s.Ring(0.28f, 0.5f, 0.17f, 0.1f);
  s.Line(0.44f, 0.5f, 0.94f, 0.5f, 0.1f);
  s.Line(0.8f, 0.5f, 0.8f, 0.68f, 0.09f);
  s.Line(0.66f, 0.5f, 0.66f, 0.63f, 0.09f);
}

void Padlock(const Square& s) {
  // With y down, pi to 2 pi passes over the top. The two lines carry the legs on to 0.5, past the
  // body's upper edge at 0.46, so no gap shows.
  s.Arc(0.5f, 0.42f, 0.2f, kPi, 2 * kPi, 0.1f);
  s.Line(0.3f, 0.42f, 0.3f, 0.5f, 0.1f);
  s.Line(0.7f, 0.42f, 0.7f, 0.5f, 0.1f);
  s.Box(0.16f, 0.46f, 0.84f, 0.92f, 0.08f, s.col);
  s.Disc(0.5f, 0.64f, 0.07f, s.Shade(0.3f));
  s.Box(0.475f, 0.66f, 0.525f, 0.8f, 0, s.Shade(0.3f));
}

void Camera(const Square& s) {
  s.Box(0.34f, 0.2f, 0.62f, 0.34f, 0.04f, s.col);
  s.Box(0.06f, 0.28f, 0.94f, 0.82f, 0.1f, s.col);
  s.Disc(0.5f, 0.55f, 0.2f, s.Shade(0.3f));
  s.Disc(0.5f, 0.55f, 0.12f, s.col);
  s.Disc(0.8f, 0.4f, 0.04f, s.Shade(0.3f));
}

void Headlights(const Square& s) {
  // A lamp's lens (flat side forward) with its beams pointing down to the road ahead.
  s.Arc(0.62f, 0.5f, 0.28f, -kPi / 2, kPi / 2, 0.09f);
  s.Line(0.62f, 0.22f, 0.62f, 0.78f, 0.09f);
  for (float y : {0.28f, 0.44f, 0.6f, 0.76f}) s.Line(0.08f, y + 0.06f, 0.44f, y, 0.08f);
}

void RearLights(const Square& s) {
  // A tail lamp seen from behind: a wide lens with its glow spreading sideways.
  s.Box(0.22f, 0.34f, 0.78f, 0.66f, 0.08f, s.col);
  s.Box(0.3f, 0.42f, 0.7f, 0.58f, 0.04f, s.Shade(0.45f));
  for (float y : {0.36f, 0.5f, 0.64f}) {
    s.Line(0.04f, y, 0.14f, y, 0.07f);
    s.Line(0.86f, y, 0.96f, y, 0.07f);
  }
}

void Arrow(const Square& s, bool left) {
  // Mirrors x about the middle for the right-hand arrow: the tip at 0.06 moves to 0.94.
  auto x = [left](float v) { return left ? v : 1 - v; };
  s.Tri(x(0.06f), 0.5f, x(0.5f), 0.12f, x(0.5f), 0.88f, s.col);
  // Mirroring also swaps the two ends: 0.45 and 0.94 become 0.55 and 0.06. Min and max put the
  // smaller x first again.
  s.Box(std::min(x(0.45f), x(0.94f)), 0.34f, std::max(x(0.45f), x(0.94f)), 0.66f, 0, s.col);
}

void Hazard(const Square& s) {
  ImVec2 outer[3] = {s.P(0.5f, 0.06f), s.P(0.96f, 0.9f), s.P(0.04f, 0.9f)};
  s.dl.AddPolyline(outer, 3, s.col, ImDrawFlags_Closed, s.W(0.09f));
  ImVec2 inner[3] = {s.P(0.5f, 0.4f), s.P(0.7f, 0.76f), s.P(0.3f, 0.76f)};
  s.dl.AddPolyline(inner, 3, s.col, ImDrawFlags_Closed, s.W(0.07f));
}

void Horn(const Square& s) {
  // A horn's bell flaring out to the right, with its sound spreading from the mouth.
  s.Box(0.06f, 0.42f, 0.22f, 0.58f, 0.02f, s.col);
  ImVec2 bell[4] = {s.P(0.2f, 0.42f), s.P(0.56f, 0.16f), s.P(0.56f, 0.84f), s.P(0.2f, 0.58f)};
  s.dl.AddConvexPolyFilled(bell, 4, s.col);
  // Both sound arcs share the centre of the mouth and span 45 degrees either side of straight
  // right.
  s.Arc(0.56f, 0.5f, 0.17f, -kPi / 4, kPi / 4, 0.07f);
  s.Arc(0.56f, 0.5f, 0.32f, -kPi / 4, kPi / 4, 0.07f);
}

void Reset(const Square& s) {
  // A circling arrow: most of a ring, its head at the open end.
  s.Arc(0.5f, 0.52f, 0.33f, -kPi * 0.35f, kPi * 1.35f, 0.1f);
  // The arc covers 1.7 pi, or 306 degrees, and leaves 54 open. The head sits at its starting
  // angle, -63 degrees, near (0.65, 0.23); a change to the arc's centre, radius or start must be
  // repeated here.
  float a = -kPi * 0.35f;
  float hx = 0.5f + 0.33f * std::cos(a), hy = 0.52f + 0.33f * std::sin(a);
  s.Tri(hx - 0.16f, hy - 0.06f, hx + 0.1f, hy - 0.12f, hx + 0.04f, hy + 0.16f, s.col);
}

// A round plate for a button to carry a darker icon.
void Disc(const Square& s) { s.Disc(0.5f, 0.5f, 0.48f, s.col); }

void Pause(const Square& s) {
  s.Box(0.2f, 0.14f, 0.4f, 0.86f, 0.04f, s.col);
  s.Box(0.6f, 0.14f, 0.8f, 0.86f, 0.04f, s.col);
}

void Distance(const Square& s) {
  // A road running away to the horizon, its centre line dashed.
  s.Tri(0.1f, 0.92f, 0.9f, 0.92f, 0.5f, 0.1f, s.col);
  for (float y : {0.28f, 0.5f, 0.72f}) s.Box(0.48f, y, 0.52f, y + 0.12f, 0, s.Shade(0.25f));
}

void Overtake(const Square& s) {
  // Two cars seen from above, the second pulling past the first.
  s.Box(0.14f, 0.36f, 0.4f, 0.9f, 0.06f, s.Shade(0.6f));
  s.Box(0.58f, 0.1f, 0.84f, 0.64f, 0.06f, s.col);
  s.Tri(0.44f, 0.2f, 0.58f, 0.1f, 0.58f, 0.3f, s.col);
}

void Score(const Square& s) {
  // A trophy cup.
  s.Box(0.26f, 0.12f, 0.74f, 0.5f, 0.18f, s.col);
  s.Arc(0.26f, 0.3f, 0.12f, kPi * 0.5f, kPi * 1.5f, 0.06f);
  s.Arc(0.74f, 0.3f, 0.12f, -kPi * 0.5f, kPi * 0.5f, 0.06f);
  s.Box(0.45f, 0.5f, 0.55f, 0.74f, 0, s.col);
  s.Box(0.3f, 0.74f, 0.7f, 0.88f, 0.03f, s.col);
}

void Speed(const Square& s) {
  // A speedometer dial with its needle near the top of the scale.
  s.Arc(0.5f, 0.6f, 0.4f, kPi * 0.85f, kPi * 2.15f, 0.09f);
  // Five ticks from 171 to 369 degrees, 49.5 apart, which stay within the dial's arc of 153 to
  // 387.
  for (int i = 0; i <= 4; ++i) {
    float a = kPi * (0.95f + 0.275f * static_cast<float>(i));
    s.Line(0.5f + 0.28f * std::cos(a), 0.6f + 0.28f * std::sin(a), 0.5f + 0.34f * std::cos(a), 0.6f + 0.34f * std::sin(a), 0.05f);
  }
  s.Line(0.5f, 0.6f, 0.78f, 0.34f, 0.08f);
  s.Disc(0.5f, 0.6f, 0.07f, s.col);
}

void Race(const Square& s) {
  // A chequered flag on its pole.
  s.Line(0.14f, 0.08f, 0.14f, 0.94f, 0.07f);
  const float x0 = 0.18f, y0 = 0.1f, cw = 0.16f, ch = 0.13f;
  // The shaded backing covers the whole flag first, so the loop paints just the 8 of 16 cells
  // where row plus column is even.
  s.Box(x0, y0, x0 + 4 * cw, y0 + 4 * ch, 0, s.Shade(0.25f));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if ((r + c) % 2 == 0)
        s.Box(x0 + static_cast<float>(c) * cw, y0 + static_cast<float>(r) * ch, x0 + static_cast<float>(c + 1) * cw,
              y0 + static_cast<float>(r + 1) * ch, 0, s.col);
}

void Check(const Square& s) {
  ImVec2 pts[3] = {s.P(0.12f, 0.52f), s.P(0.4f, 0.8f), s.P(0.9f, 0.2f)};
  // Zero flags leave the path open; a closed one would join the last point back to the first.
  s.dl.AddPolyline(pts, 3, s.col, 0, s.W(0.14f));
}

struct Entry {
  std::string_view name;
  // A plain function pointer, so a lambda put in the table must capture nothing.
  void (*draw)(const Square&);
};

// Several names may share one function, as reset and flip_reset do. Find returns the first match,
// so a repeated name would hide the later entry.
const Entry kIcons[] = {
    {"cash", Cash},
    {"gold", Gold},
    {"key", Key},
    {"padlock", Padlock},
    {"camera", Camera},
    {"headlights", Headlights},
    {"rear_lights", RearLights},
    {"indicator_left", [](const Square& s) { Arrow(s, true); }},
    {"indicator_right", [](const Square& s) { Arrow(s, false); }},
    {"hazard", Hazard},
    {"horn", Horn},
    {"reset", Reset},
    {"flip_reset", Reset},
    {"pause", Pause},
    {"disc", Disc},
    {"distance", Distance},
    {"overtake", Overtake},
    {"score", Score},
    {"high_speed", Speed},
    {"race", Race},
    {"check", Check},
};

const Entry* Find(std::string_view name) {
  for (const Entry& e : kIcons)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

// Asks the same two sources as DrawIcon, so the two must change together.
bool IsIcon(std::string_view name) { return Find(name) != nullptr || IsPicture(name); }

bool DrawIcon(ImDrawList& dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
  const Entry* e = Find(name);
  if (!e) return DrawPicture(dl, name, min, max, color);
  float side = std::min(max.x - min.x, max.y - min.y);
  // An empty or inverted box draws nothing but still returns true, because the name is known and
  // the caller should not fall back to another look. The negated test also stops a NaN side.
  if (!(side > 0)) return true;
  // Half of the spare length goes on each side: a box of 100 by 40 at the origin gives side 40
  // with its corner at (30, 0).
  Square s{dl, {(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f}, side, color};
  e->draw(s);
  return true;
}

}  // namespace desktop
