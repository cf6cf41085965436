#pragma once
// A choice among text options; the caption shows the chosen one.
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"
#include "platform/engine/ui/text.h"

namespace ui {

// Choice of one option by index.
class Dropdown : public Selectable {
 public:
  Signal<int> onValueChanged;     // the new index
  engine::Ref<Text> captionText;  // = none; shows the chosen option

  const std::vector<std::string>& options() const { return options_; }
  // Option list changes re-clamp the value (notifying when that changes it) and refresh the caption.
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions() { SetOptions({}); }

  int value() const { return value_; }
  // Clamped to the options (0 with none); notifies only on a change.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Writes the chosen option (or "" with none) into the caption.
  void RefreshShownValue();

  // Whether the window shows the option list; Show is refused when not interactable.
  bool expanded() const { return expanded_; }
  void Show() { expanded_ = IsInteractable(); }
  void Hide() { expanded_ = false; }

 protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace ui
