#pragma once
// The player's name: asked for on the first start, shown on the menu, renamed for gold.
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace ui {
class InputField;
class Text;
}  // namespace ui

namespace game {

class Player_MainMenu : public engine::Component {
 public:
  engine::Ref<ui::InputField> usernameInput;  // the name being typed
  int gold = 50;                              // price of a rename in gold
  engine::Ref<ui::Text> usernameText;         // the name on the menu
  engine::Ref<ui::Text> goldText;             // the rename price
  engine::Ref<ui::Text> goldTextTop;          // the gold balance of the top bar
  engine::Ref<ui::Text> descriptionText;      // the not-enough-gold notice
  engine::Ref<ui::Text> refusedText;          // why the typed name was refused, shown for 5 s
  engine::Ref<engine::GameObject> usernamePanel, startButton, changeNameObjects;

  // First entry: stores the typed name as "Username" and closes the panel; a refused name says why.
  void StartButton();
  void CancelButton();
  // Opens the panel for a paid rename.
  void ChangeName();
  // Paid rename: charges `gold` and stores the typed name; the panel stays open. A blank or too long name
  // is refused with its reason, and nothing is charged.
  void OkayButton();
  // Bound to the name field's changes: a full field shows the length cap's reason.
  void NameTyped(const std::string& text);

 protected:
  void Start() override;

 private:
  // Shows a notice for 5 s of game time.
  engine::Routine ShowFor(engine::Ref<engine::GameObject> notice);
  // The typed name kept by the name rules, or none after showing why it is refused.
  std::optional<std::string> TypedName();
  // Shows why a name is refused (or stops) under the field for 5 s.
  void SayWhy(const std::string& why);
  void ShowName();
  engine::RoutineHandle refusal_;
};

}  // namespace game
