/*
 * Keeps the picked colour as hue, saturation, value and alpha and derives RGB from them on demand.
 * Drags, setters and RGB input all end in Apply, which clamps, stores and decides whether to
 * notify. A drag runs BeginDrag, DragTo, EndDrag: part_ remembers where the press landed, so
 * DragTo does no hit test of its own.
 */
#include "platform/engine/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace ui {

namespace {
float Unit(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

engine::Color ColorPicker::HsvToRgb(float h, float s, float v) {
  h = Unit(h) * 6;
  s = Unit(s);
  v = Unit(v);
  // Hue 1 gives h = 6; capping the sector at 5 leaves f = 1, so q equals p and the result is the
  // same red as hue 0.
  const int i = std::min(static_cast<int>(h), 5);
  const float f = h - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void ColorPicker::RgbToHsv(engine::Color c, float& h, float& s, float& v) {
  const float r = Unit(c.r), g = Unit(c.g), b = Unit(c.b);
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  v = hi;
  s = hi > 0 ? d / hi : 0;
  if (d <= 0) {
    h = 0;
    return;
  }
  // Reds leaning to blue come out negative and wrap: (1, 0, 0.5) gives -0.5 / 6 = -0.083, stored
  // as 0.917.
  float x = hi == r ? (g - b) / d : hi == g ? 2 + (b - r) / d : 4 + (r - g) / d;
  x /= 6;
  h = x < 0 ? x + 1 : x;
}

engine::Color ColorPicker::color() const {
  engine::Color c = HsvToRgb(h_, s_, v_);
  c.a = a_;
  return c;
}

void ColorPicker::Apply(float h, float s, float v, float a, bool notify) {
  if (std::isnan(h) || std::isnan(s) || std::isnan(v) || std::isnan(a)) {
    engine::Log::Warning("colour picker '{}': NaN colour ignored", name());
    return;
  }
  const engine::Color before = color();
  h_ = Unit(h), s_ = Unit(s), v_ = Unit(v), a_ = Unit(a);
  const engine::Color now = color();
  // RGB is compared, not HSV, so turning the hue of a grey or black moves the strip without
  // notifying.
  if (notify && !(now.r == before.r && now.g == before.g && now.b == before.b && now.a == before.a))
    onValueChanged.Invoke(now);
}

void ColorPicker::Set(engine::Color c, bool notify) {
  // Checked before converting, because the max and min in RgbToHsv can lose a NaN and leave a
  // plain grey.
  if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)) {
    engine::Log::Warning("colour picker '{}': NaN colour ignored", name());
    return;
  }
  float h, s, v;
  RgbToHsv(c, h, s, v);
  // A grey or black keeps the hue the strip shows.
  if (s <= 0 || v <= 0) h = h_;
  Apply(h, s, v, c.a, notify);
}

void ColorPicker::SetHSV(float h, float s, float v) { Apply(h, s, v, a_, true); }

void ColorPicker::SetAlpha(float a) { Apply(h_, s_, v_, a, true); }

Rect ColorPicker::SquareRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect r = rt->WorldRect();
  const float strip = r.width * stripShare;
  // With the defaults a 300 wide picker has a 42 wide strip and a 242 wide square.
  return {r.x, r.y, std::max(0.f, r.width - strip - gap), r.height};
}

Rect ColorPicker::HueRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect r = rt->WorldRect();
  const float strip = r.width * stripShare;
  return {r.xMax() - strip, r.y, strip, r.height};
}

bool ColorPicker::BeginDrag(Vec2 p) {
  part_ = Part::None;
  if (!IsInteractable()) return false;
  if (SquareRect().Contains(p)) part_ = Part::Square;
  else if (HueRect().Contains(p)) part_ = Part::Hue;
  else return false;
  DragTo(p);
  return true;
}

void ColorPicker::DragTo(Vec2 p) {
  if (!IsInteractable()) return;
  if (part_ == Part::Square) {
    const Rect q = SquareRect();
    if (q.width <= 0 || q.height <= 0) return;
    // A pointer past the edge gives a share outside 0..1, such as 250 / 200 = 1.25, which Apply
    // clamps to 1.
    Apply(h_, (p.x - q.x) / q.width, (p.y - q.y) / q.height, a_, true);
  } else if (part_ == Part::Hue) {
    const Rect q = HueRect();
    if (q.height <= 0) return;
    // Red at the bottom, round the wheel to red again at the top.
    Apply((p.y - q.y) / q.height, s_, v_, a_, true);
  }
}

}  // namespace ui
