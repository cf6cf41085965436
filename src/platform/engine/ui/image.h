#pragma once
// A sprite (or a flat colour when none is named) drawn in its rect, optionally partly filled.
#include <string>

#include "platform/engine/ui/graphic.h"

namespace ui {

// Simple draws the whole sprite; Filled draws fillAmount of it.
enum class ImageType { Simple, Filled };
// Direction a Filled image grows in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Sprite or flat panel (backgrounds, bars, icons).
class Image : public Graphic {
 public:
  std::string sprite;                           // = "" (flat colour); the window looks the sprite up by name
  ImageType type = ImageType::Simple;           // = Simple
  FillMethod fillMethod = FillMethod::Horizontal;  // = Horizontal; used when type is Filled
  bool preserveAspect = false;                  // = false

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN reads as 0.
  void SetFillAmount(float v) { fillAmount_ = v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; }

 private:
  float fillAmount_ = 1;
};

}  // namespace ui
