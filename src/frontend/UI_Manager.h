#pragma once
// The menu's top bar: one main panel open at a time, and the showroom car's engine quiet in the garage.
#include <vector>

#include "platform/engine/component.h"

namespace vehicle {
class VDX_SceneManager;
}

namespace game {

class UI_Manager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> mainPanels;  // one per top-bar button
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;      // gives the shown showroom car

  // Closes every main panel and opens panel `index` (an index outside the list is ignored).
  void TopPanelButton(int index);
  // The garage: the shown car's engine stops.
  void OnGarageButtonClicked();
  // Back on the main panel: the shown car's engine idles again.
  void OnMainMenuButtonClicked();

 protected:
  void Start() override;

 private:
  void SetEngine(bool on);
};

}  // namespace game
