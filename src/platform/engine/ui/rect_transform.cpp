/*
 * Works out where a widget lies on the canvas from its anchors, size, pivot and scale. Resolve
 * climbs to the topmost RectTransform in an unbroken chain of parents and builds each frame from
 * the one above; nothing is cached, so changes show at the next call.
 */
#include "platform/engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/canvas.h"

namespace ui {

// The own rect in the parent's unscaled frame, and the map from that frame to the canvas (canvas = a * q + b).
struct RectTransform::Frame {
  Rect local;
  Vec2 a{1, 1};
  Vec2 b{0, 0};
};

RectTransform::Frame RectTransform::Resolve() const {
  const engine::Transform* parent = transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  // A canvas with no RectTransform above it fills kCanvasRect, whatever its own anchors, size and
  // scale say.
  if (!parentRect && GetComponent<Canvas>()) return {kCanvasRect, {1, 1}, {0, 0}};

  Frame pf{kCanvasRect, {1, 1}, {0, 0}};
  if (parentRect) pf = parentRect->Resolve();
  const Rect& p = pf.local;

  auto axis = [](float start, float extent, float aMin, float aMax, float sz, float pv, float offset, float& pos, float& len,
                 float& pivotAt) {
    // In a parent spanning 0..400, anchors 0.5, size 100, pivot 0.5 and offset 10 give pivotAt
    // 210, so the rect runs from 160 to 260.
    float lo = start + aMin * extent, hi = start + aMax * extent;
    len = std::max(0.f, (hi - lo) + sz);
    pivotAt = lo + (hi - lo) * pv + offset;
    pos = pivotAt - pv * len;
  };
  Frame f;
  Vec2 pivotAt;
  axis(p.x, p.width, anchorMin.x, anchorMax.x, size.x, pivot.x, anchoredPosition.x, f.local.x, f.local.width, pivotAt.x);
  axis(p.y, p.height, anchorMin.y, anchorMax.y, size.y, pivot.y, anchoredPosition.y, f.local.y, f.local.height, pivotAt.y);

  // The own scale works about the pivot, then the parent's frame maps to the canvas.
  engine::Vec3 s = transform().localScale();
  f.a = {pf.a.x * s.x, pf.a.y * s.y};
  // Keeps the pivot in place: at 210 with scale 2, b is -210 and 2 * 210 - 210 = 210.
  f.b = {pf.a.x * pivotAt.x * (1 - s.x) + pf.b.x, pf.a.y * pivotAt.y * (1 - s.y) + pf.b.y};
  return f;
}

Rect RectTransform::WorldRect() const {
  Frame f = Resolve();
  float x0 = f.a.x * f.local.x + f.b.x, x1 = f.a.x * f.local.xMax() + f.b.x;
  float y0 = f.a.y * f.local.y + f.b.y, y1 = f.a.y * f.local.yMax() + f.b.y;
  // A negative scale swaps the edges, hence min and abs.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vec2 RectTransform::CanvasScale() const { return Resolve().a; }

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  size = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace ui
