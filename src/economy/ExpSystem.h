#pragma once
// Season level from the career position: stores "Exp", shows the level, the season progress and the
// balances, and locks the car shop's buy button for cars of a later season.
#include <functional>
#include <string>

#include "economy/KX_PlayerCars.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
class Slider;
class Button;
}  // namespace ui

namespace game {

class ExpSystem : public engine::Component {
 public:
  engine::Ref<ui::Text> expText;
  engine::Ref<ui::Slider> progression;
  engine::Ref<ui::Text> progressionText;
  engine::Ref<ui::Text> cashText, goldText;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> seasonText;
  engine::Ref<ui::Button> purchaseButton;
  engine::Ref<ui::Text> carTier;
  // The showroom's shown car, read at the first frame. The menu passes it in, so the wallet's side never
  // reaches into the menu.
  std::function<int()> shownCarIndex;
  const KX_PlayerCars* carList = nullptr;

  int chapter = 0;         // "ChapterIndex" as read (run time)
  int expLevel = 0;        // computed season level (run time)
  int carIndex = 0;        // copy of the shown car's index (run time)
  std::string activeCarName;
  int activeCarTier = 0;

  // Season level 1..5 of a 0-based chapter index.
  static int LevelOf(int chapterIndex);
  void CheckExpLevel();
  void CheckCar();
  void Right();
  void Left();

 protected:
  void Start() override;

 private:
  // The scene's car list, or the shared one when the scene set none.
  const KX_PlayerCars* List() const;
};

}  // namespace game
