#pragma once
// A line or block of text drawn in its rect.
#include <string>

#include "platform/engine/ui/graphic.h"

namespace ui {

// Where text sits inside its rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text drawn in a rect (labels, balances, captions).
class Text : public Graphic {
 public:
  std::string text;                               // = ""
  int fontSize = 36;                              // = 36 canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;  // = MiddleCenter
  bool bold = false;                              // = false

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace ui
