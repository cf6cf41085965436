#include "platform/engine/ui/toggle.h"

#include <algorithm>

namespace ui {

// ---------------------------------------------------------------- group

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(members_.begin(), members_.end(), [](const auto& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& t : members_)
    if (t) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : toggles()) t->Set(false, notify, true);
}

void ToggleGroup::Join(Toggle* t) {
  std::erase_if(members_, [](const auto& m) { return !m; });
  members_.emplace_back(t);
}

void ToggleGroup::Leave(const Toggle* t) {
  std::erase_if(members_, [t](const auto& m) { return !m || m.get() == t; });
}

void ToggleGroup::TurnOthersOff(const Toggle* keep, bool notify) {
  for (Toggle* t : toggles())
    if (t != keep) t->Set(false, notify, true);
}

// ---------------------------------------------------------------- toggle

void Toggle::SetGroup(ToggleGroup* g) {
  if (g == group_.get()) return;
  if (auto* old = group_.get()) old->Leave(this);
  group_.Reset(g);
  if (!g) return;
  g->Join(this);
  if (isOn_) g->TurnOthersOff(this, true);
}

void Toggle::Set(bool v, bool notify, bool force) {
  if (v == isOn_) return;
  ToggleGroup* g = group_.get();
  if (!v && g && !g->allowSwitchOff && !force) return;  // the group needs one on
  isOn_ = v;
  ShowGraphic();
  // The others switch off (and say so) before this one reports on.
  if (v && g) g->TurnOthersOff(this, notify);
  if (notify) onValueChanged.Invoke(v);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->Leave(this);
}

}  // namespace ui
