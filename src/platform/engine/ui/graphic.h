#pragma once
// Base of everything the window draws on a widget's rect.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace ui {

// Colour and click-catching shared by Text and Image.
class Graphic : public engine::Component {
 public:
  engine::Color color;       // = white
  bool raycastTarget = true;  // = true; false lets clicks fall through to what lies below

  // The colour to draw: own colour x the tint of a selectable (here or above) that targets this graphic
  // x the alpha of the canvas groups above.
  engine::Color DrawColor() const;
};

}  // namespace ui
