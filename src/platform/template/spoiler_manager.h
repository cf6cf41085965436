#pragma once
// The racing template's spoilers of a car: every spoiler object carries a Spoiler, all hidden but the
// selected one. The manager shows the stored selection (R + "Spoiler", R the car's root object name)
// when the car is set up, and any spoiler on request.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tmpl {

// Marks one spoiler model of a car.
class Spoiler : public engine::Component {};

class SpoilerManager : public engine::Component {
 public:
  // Collects the spoilers below (inactive ones too, in hierarchy order), hides them all and shows the
  // stored selection when there is one.
  void Initialize();
  // Remembers `index`, hides every spoiler and shows spoiler `index` unless it is -1 (or outside the set, logged).
  void Upgrade(int index);
  // Name of the car's root object.
  std::string RootName() const;
  int current() const { return current_; }
  int Count() const { return static_cast<int>(spoilers_.size()); }
  // Spoiler `index` of the set, or null.
  engine::GameObject* SpoilerAt(int index) const;

 private:
  void Collect();
  std::vector<engine::Ref<engine::GameObject>> spoilers_;
  int current_ = -1;
};

}  // namespace tmpl
