#pragma once
// A colour picker: a saturation-value square with a hue strip on its right. Dragging in either sets the
// colour; setting it from code notifies only when it changes. RGB and alpha are each 0..1.
#include "platform/engine/color.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"

namespace ui {

class ColorPicker : public Selectable {
 public:
  Signal<engine::Color> onValueChanged;  // the new colour
  float stripShare = 0.14f;              // = 0.14 of the width is the hue strip
  float gap = 16;                        // = 16 canvas units between square and strip

  // The colour with its alpha.
  engine::Color color() const;
  float hue() const { return h_; }         // 0..1
  float saturation() const { return s_; }  // 0..1
  float brightness() const { return v_; }  // 0..1
  float alpha() const { return a_; }       // = 1
  // Each clamped to 0..1 (NaN refused); notifies when the colour changes.
  void SetColor(engine::Color c) { Set(c, true); }
  void SetColorWithoutNotify(engine::Color c) { Set(c, false); }
  void SetHSV(float h, float s, float v);
  void SetAlpha(float a);

  // The two parts of the picker inside its rect (canvas units).
  Rect SquareRect() const;
  Rect HueRect() const;
  // A pointer pressed at `p`: the part under it takes this and later drags; false when neither is hit.
  bool BeginDrag(Vec2 p);
  // The pointer moved while held: the part it began in follows, clamped to its edges.
  void DragTo(Vec2 p);
  void EndDrag() { part_ = Part::None; }

  static engine::Color HsvToRgb(float h, float s, float v);
  // Hue, saturation, value of an RGB colour (hue 0 for greys).
  static void RgbToHsv(engine::Color c, float& h, float& s, float& v);

 private:
  enum class Part { None, Square, Hue };
  void Set(engine::Color c, bool notify);
  void Apply(float h, float s, float v, float a, bool notify);
  float h_ = 0, s_ = 0, v_ = 1, a_ = 1;
  Part part_ = Part::None;
};

}  // namespace ui
