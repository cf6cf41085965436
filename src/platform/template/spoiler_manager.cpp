/*
 * Holds the list of a car's spoiler objects and keeps at most one of them shown. Initialize
 * rebuilds the list and applies the saved index; Upgrade only changes what is shown and does not
 * save.
 */
#include "platform/template/spoiler_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"

namespace tmpl {

std::string SpoilerManager::RootName() const {
  const engine::Transform* t = &transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().name;
}

void SpoilerManager::Collect() {
  spoilers_.clear();
  for (Spoiler* s : gameObject().GetComponentsInChildren<Spoiler>(true)) spoilers_.emplace_back(&s->gameObject());
}

engine::GameObject* SpoilerManager::SpoilerAt(int index) const {
  return index >= 0 && index < Count() ? spoilers_[static_cast<size_t>(index)].get() : nullptr;
}

void SpoilerManager::Initialize() {
  Collect();
  // A missing entry reads as -1, which leaves all spoilers hidden.
  Upgrade(engine::Prefs::GetInt(RootName() + "Spoiler", -1));
}

void SpoilerManager::Upgrade(int index) {
  // Lets Upgrade work before Initialize has run.
  if (spoilers_.empty()) Collect();
  // An index outside the list is still remembered, though no spoiler is shown for it.
  current_ = index;
  for (auto& s : spoilers_) engine::Show(s, false);
  if (index == -1) return;
  if (engine::GameObject* s = SpoilerAt(index)) s->SetActive(true);
  else engine::Log::Warning("car '{}' has {} spoilers; none at {}", RootName(), Count(), index);
}

}  // namespace tmpl
