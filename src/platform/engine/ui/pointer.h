#pragma once
// What the window's clicks and touches reach: draw order of the UI, the widget under a point and
// what a click does to it.
#include <vector>

#include "platform/engine/ui/rect_transform.h"

namespace engine {
class World;
class GameObject;
}

namespace ui {

// Active objects with a RectTransform under enabled root canvases, back to front: canvases by
// sortingOrder (ties in world order), then parents before children and earlier siblings first.
std::vector<engine::GameObject*> DrawOrder(engine::World& w);

// The widget a pointer at `canvasPoint` reaches: the top-most raycast target there (a graphic with
// raycastTarget, a selectable or pointer handlers, outside groups that let clicks through), then the
// first object from it upwards carrying a selectable or pointer handlers. Null when that one is not
// interactable or there is none (a plain panel on top blocks what lies below).
engine::GameObject* Hit(engine::World& w, Vec2 canvasPoint);

// The first plate (an image seen at more than a trace of alpha) drawn after obj, outside obj's own subtree,
// that covers the centre of obj's rect: what the player sees there instead of obj. Null when nothing covers
// it, or when obj is not drawn at all.
engine::GameObject* CoveredBy(engine::World& w, const engine::GameObject& obj);

// A whole click on obj: pointer down and up, then the widget's action (a button clicks, a toggle flips,
// a dropdown opens or closes, an input field takes focus), then the pointer-click handlers.
// False when nothing there is interactable.
bool ClickObject(engine::GameObject& obj);

}  // namespace ui
