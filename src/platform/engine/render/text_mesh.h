#pragma once
// Text standing in the scene (a licence plate's characters): drawn by the window on its object's
// x-y plane, readable from the side its forward (+z) points to, `characterSize` metres tall.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;                  // = ""
  float characterSize = 0.08f;       // = 0.08 m, height of a line
  Color color = Color::Black;        // = black
  bool bold = true;                  // = true
  float maxWidth = 0;                // = 0 (none); a longer line is drawn smaller to fit, metres

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
