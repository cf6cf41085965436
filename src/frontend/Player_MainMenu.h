#pragma once
// The player's name: asked for on the first start, shown on the menu, renamed for gold.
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
  engine::Ref<engine::GameObject> usernamePanel, startButton, changeNameObjects;

  // First entry: stores a usable typed name as "Username" and closes the panel.
  void StartButton();
  void CancelButton();
  // Opens the panel for a paid rename.
  void ChangeName();
  // Paid rename: charges `gold` and stores a usable typed name; the panel stays open.
  void OkayButton();

 protected:
  void Start() override;

 private:
  engine::Routine Notice();
  void ShowName();
};

}  // namespace game
