#pragma once
// Shows one set of reflection probe and light and hides the other; a missing object is skipped.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

inline void ShowObject(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (auto* g = o.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

}  // namespace game
