#pragma once
// Where the 1920 x 1080 canvas sits in the window: as large as fits with its 16:9 shape kept, centred,
// bars on the other sides. The 3D view uses the same rectangle, so widgets stay over what they point at.
#include <algorithm>

#include "platform/engine/ui/rect_transform.h"

namespace desktop {

struct CanvasView {
  float left = 0, top = 0;  // window position of the canvas's top-left corner (window y grows down)
  float scale = 1;          // window units per canvas unit

  // Fits the canvas into a window of w x h (at least 1 x 1).
  static CanvasView Fit(float w, float h) {
    w = std::max(w, 1.f);
    h = std::max(h, 1.f);
    CanvasView v;
    v.scale = std::min(w / ui::kCanvasWidth, h / ui::kCanvasHeight);
    v.left = (w - ui::kCanvasWidth * v.scale) / 2;
    v.top = (h - ui::kCanvasHeight * v.scale) / 2;
    return v;
  }
  // Size of the canvas area in window units.
  float width() const { return ui::kCanvasWidth * scale; }
  float height() const { return ui::kCanvasHeight * scale; }
  // Canvas point (origin bottom-left, y up) to window point (origin top-left, y down).
  float ScreenX(float canvasX) const { return left + canvasX * scale; }
  float ScreenY(float canvasY) const { return top + (ui::kCanvasHeight - canvasY) * scale; }
  ui::Vec2 ToCanvas(float windowX, float windowY) const {
    return {(windowX - left) / scale, ui::kCanvasHeight - (windowY - top) / scale};
  }
};

}  // namespace desktop
