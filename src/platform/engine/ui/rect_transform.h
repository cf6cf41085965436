#pragma once
// Placement of a widget on the virtual landscape canvas (1920 x 1080 units, origin bottom-left, y up).
#include "platform/engine/component.h"

namespace ui {

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

// A point or a size in canvas units.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// Axis-aligned rectangle: (x, y) is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside; an empty rect contains nothing.
  constexpr bool Contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};

// Where a widget sits, relative to its parent widget.
class RectTransform : public engine::Component {
 public:
  Vec2 anchoredPosition;        // = (0, 0), offset of the pivot from the anchor point
  Vec2 size{100, 100};          // = (100, 100); width, height; added to the anchor span when the anchors are apart
  Vec2 anchorMin{0.5f, 0.5f};   // = (0.5, 0.5), fraction of the parent rect
  Vec2 anchorMax{0.5f, 0.5f};   // = (0.5, 0.5)
  Vec2 pivot{0.5f, 0.5f};       // = (0.5, 0.5), point of the own rect that anchoredPosition places

  // Rect in canvas units, after the parents' rects and the transform scales (about the pivot).
  // A parent without a RectTransform, and an object carrying a Canvas, stand for the whole canvas.
  Rect WorldRect() const;
  // Product of the transform scales down to here (the window scales text by it).
  Vec2 CanvasScale() const;
  bool Contains(Vec2 canvasPoint) const { return WorldRect().Contains(canvasPoint); }
  // Anchors 0..1 with no offset: fills the parent rect.
  void StretchToParent();

 private:
  struct Frame;
  Frame Resolve() const;
};

}  // namespace ui
