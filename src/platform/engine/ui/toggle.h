#pragma once
// An on/off switch, optionally one of a group where at most one is on.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/signal.h"

namespace ui {

class Toggle;

// Keeps at most one member toggle on.
class ToggleGroup : public engine::Component {
 public:
  bool allowSwitchOff = false;  // = false: the toggle that is on cannot be turned off, only replaced

  bool AnyTogglesOn() const;
  // Live members, in the order they joined.
  std::vector<Toggle*> toggles() const;
  // Turns every member off (even without allowSwitchOff), notifying when asked.
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Join(Toggle* t);
  void Leave(const Toggle* t);
  void TurnOthersOff(const Toggle* keep, bool notify);
  std::vector<engine::Ref<Toggle>> members_;
};

// Check box or switch.
class Toggle : public Selectable {
 public:
  Signal<bool> onValueChanged;    // the new state
  engine::Ref<Graphic> graphic;   // = none; the check mark, enabled exactly while on

  bool isOn() const { return isOn_; }
  // Changes the state; notifies only on a change. In a group, turning on turns the others off,
  // and turning off the one that is on is refused unless the group allows switching off.
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Moves to another group (or none); joining while on turns the group's others off.
  void SetGroup(ToggleGroup* g);

 protected:
  void Start() override { ShowGraphic(); }
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  // force: the group itself switches this one off.
  void Set(bool v, bool notify, bool force = false);
  void ShowGraphic();
  bool isOn_ = false;
  engine::Ref<ToggleGroup> group_;
};

}  // namespace ui
