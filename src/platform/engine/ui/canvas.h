#pragma once
// Root of a UI tree, and groups that fade or lock a whole subtree.
#include "platform/engine/component.h"

namespace ui {

// Marks the root of a UI tree; canvases with a higher sortingOrder draw (and take clicks) on top.
class Canvas : public engine::Component {
 public:
  int sortingOrder = 0;  // = 0
};

// Fades and locks its object and everything below it; nested groups multiply (alpha) and AND (flags).
class CanvasGroup : public engine::Component {
 public:
  bool interactable = true;    // = true; false makes every selectable below non-interactable
  bool blocksRaycasts = true;  // = true; false lets clicks pass through the subtree

  float alpha() const { return alpha_; }
  // Clamped to 0..1; NaN reads as 0.
  void SetAlpha(float a);

 private:
  float alpha_ = 1;
};

// Product of the alphas of the enabled groups on the object and its ancestors.
float EffectiveAlpha(const engine::GameObject& obj);
// False when an enabled group on the object or an ancestor is not interactable.
bool GroupsAllowInteraction(const engine::GameObject& obj);
// False when an enabled group on the object or an ancestor lets clicks through.
bool GroupsBlockRaycasts(const engine::GameObject& obj);

}  // namespace ui
