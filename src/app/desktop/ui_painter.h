#pragma once
// Draws the UI widget models of every active canvas on the GUI library's draw list, in the same order
// the UI's hit test uses (canvases by sorting order, parents before children), scaled by a CanvasView.
// An open dropdown's option list is drawn last, over everything; its rows are kept for the pointer.
#include <string_view>
#include <vector>

#include <imgui.h>

#include "app/desktop/canvas_view.h"
#include "app/desktop/scene_cache.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace ui {
class ColorPicker;
class Image;
}

namespace desktop {

// Sprite names the painter draws as round bands (gauge rims and arcs): "ring" and "ring_tip".
bool IsRingSprite(std::string_view name);

// The fonts text is drawn with: each style rasterised at a few pixel sizes, smallest first.
struct UiFonts {
  static constexpr int kSizes = 3;  // raster sizes per style
  ImFont* regular[kSizes] = {};
  ImFont* bold[kSizes] = {};
  // The font whose raster size suits `pixels` best (null when none is loaded).
  ImFont* Pick(bool isBold, float pixels) const;
};

// One row of an open dropdown, in canvas units.
struct DropdownRow {
  engine::Ref<ui::Dropdown> dropdown;
  int index = 0;
  ui::Rect rect;
};

// The colour a graphic is drawn in: its own colour x the tint of the selectable targeting it x the alpha
// of the canvas groups above; the same as Graphic::DrawColor, without allocating.
engine::Color GraphicColor(const ui::Graphic& g);
// Product of the enabled canvas-group alphas on the object and its ancestors, without allocating.
float GroupAlpha(const engine::GameObject& obj);
// The corners of `r` (the rect of `o`) turned by the z rotations of `o` and of the widgets above it, each
// about its own pivot, counter-clockwise first; false when nothing on the way is turned.
bool TurnedCorners(const engine::GameObject& o, const ui::Rect& r, ui::Vec2 out[4]);

class UiPainter {
 public:
  // Draws every active root canvas of the cache; `time` (seconds) blinks the text caret.
  void Paint(ImDrawList& dl, const SceneCache& cache, const CanvasView& view, const UiFonts& fonts, double time);
  // Rows of the dropdown list drawn last frame.
  const std::vector<DropdownRow>& dropdownRows() const { return rows_; }
  // The row under a canvas point, or null.
  const DropdownRow* RowAt(ui::Vec2 p) const;
  // Where the mouse is (canvas units), for the row highlight.
  void SetHover(ui::Vec2 p) { hover_ = p; }
  // Objects drawn last frame (for the benchmark and tests).
  int objectsDrawn() const { return objectsDrawn_; }

 private:
  void PaintTree(engine::GameObject& o);
  void PaintObject(engine::GameObject& o);
  void PaintRing(const engine::GameObject& o, const ui::Image& img, const ui::Rect& r, ImU32 col);
  void PaintDropdownList();
  void PaintColorPicker(const ui::ColorPicker& picker, float alpha);
  ImVec2 Screen(float x, float y) const { return {view_.ScreenX(x), view_.ScreenY(y)}; }
  void FillRect(const ui::Rect& r, ImU32 col, float rounding = 0) const;
  // Moves the vertices drawn since `first` for rect r onto its turned corners q (canvas units).
  void TurnVertices(int first, const ui::Rect& r, const ui::Vec2 q[4]) const;
  void DrawText(std::string_view text, const ui::Rect& r, float size, ui::TextAnchor anchor, bool bold, ImU32 col) const;

  std::vector<ui::Canvas*> roots_;
  std::vector<DropdownRow> rows_;
  engine::Ref<ui::Dropdown> open_;
  ImDrawList* dl_ = nullptr;
  const UiFonts* fonts_ = nullptr;
  CanvasView view_;
  ui::Vec2 hover_{-1, -1};
  double time_ = 0;
  int objectsDrawn_ = 0;
};

}  // namespace desktop
