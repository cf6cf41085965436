#pragma once
// Small switches on the drag HUD's objects: the image of an object or of one of its children, a fill,
// a colour, and the nitrous button's usable look. A missing object or image is skipped.
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
}

namespace game::drag {

// The image on `o` itself (null for none).
ui::Image* ImageOf(engine::GameObject* o);
// The image on child `index` of `o` (null for none).
ui::Image* ChildImageOf(engine::GameObject* o, int index);
void EnableImage(engine::GameObject* o, bool on);
// The image (or caption) on child `index` of `o`.
void EnableChildImage(engine::GameObject* o, int index, bool on);
void SetFill(const engine::Ref<engine::GameObject>& o, float fill);
float FillOf(const engine::Ref<engine::GameObject>& o);
void SetColor(const engine::Ref<engine::GameObject>& o, engine::Color c);
// Nitrous button: its icon (child 0) and its own image enabled, its count (child 1) shown, or all off.
void SetNitrousUsable(engine::GameObject* button, bool usable);

// The drag HUD's amber, with an alpha of n/255.
engine::Color Amber(float alpha255);

}  // namespace game::drag
