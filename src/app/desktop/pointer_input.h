#pragma once
// Mouse buttons and touch fingers as pointers on the canvas: each one presses the widget under it (pressed
// tint and pointer-down at once, pointer-up at release, the widget's click when released over it), drags
// sliders and colour pickers, picks rows of an open dropdown, and is reported to engine::Input as a touch every frame.
#include <array>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/color_picker.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/world.h"

namespace desktop {

class UiPainter;

class PointerInput {
 public:
  static constexpr int kMaxPointers = 10;  // the mouse and up to nine fingers
  static constexpr int kMouse = 0;         // pointer id of the mouse

  // `painter` (may be null) gives the rows of an open dropdown, which take the pointer first.
  // Pointer `id` (0..kMaxPointers-1) pressed, moved or lifted at a canvas point.
  void Down(engine::World& w, int id, ui::Vec2 canvas, const UiPainter* painter);
  void Move(engine::World& w, int id, ui::Vec2 canvas);
  void Up(engine::World& w, int id, ui::Vec2 canvas, const UiPainter* painter);
  // The mouse moved with no button held: highlight and pointer enter/exit.
  void Hover(engine::World& w, ui::Vec2 canvas);
  // Lifts every pointer without clicking (the window lost focus).
  void CancelAll();
  // Hands this frame's touches to engine::Input (Began, Moved, Stationary, Ended), then ages them.
  void PublishTouches();
  // Pointers down, or lifted but not yet reported as ended.
  int activeCount() const;

 private:
  struct Pointer {
    bool active = false, began = false, ended = false, consumed = false;
    ui::Vec2 pos, published;
    engine::Ref<engine::GameObject> pressed;
    engine::Ref<ui::Slider> dragging;
    engine::Ref<ui::ColorPicker> picking;
    engine::Ref<ui::Dropdown> row;
    int rowIndex = -1;
  };
  void Release(Pointer& p);
  std::array<Pointer, kMaxPointers> pointers_;
  engine::Ref<engine::GameObject> hovered_;
  std::vector<engine::Touch> touches_;
};

// Sets a slider from a pointer at `canvas` over its rect, along its direction.
void DragSlider(ui::Slider& s, ui::Vec2 canvas);

}  // namespace desktop
