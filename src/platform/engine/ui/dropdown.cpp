/*
 * Keeps the chosen index inside the option list and the caption in step with it. Index changes go
 * through Set, which clamps, stores, refreshes and then notifies.
 */
#include "platform/engine/ui/dropdown.h"

#include <algorithm>

namespace ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  Set(value_, true);
  // Still needed after Set, which returns early when the index stays the same although its text
  // may differ.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  auto all = options_;
  all.insert(all.end(), more.begin(), more.end());
  SetOptions(std::move(all));
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get()) t->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  expanded_ = false;
}

void Dropdown::Set(int v, bool notify) {
  int last = static_cast<int>(options_.size()) - 1;
  // An empty list makes last -1, which std::clamp must not get as its upper bound.
  v = last < 0 ? 0 : std::clamp(v, 0, last);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(v);
}

}  // namespace ui
