#pragma once
// Controller of the menu scene: the showroom (one copy of every car of the car list, the shown one
// active), car selection and the car purchase, the cash label, the menus, and the race scene's choices
// with the asynchronous load of the chosen scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace ui {
class Text;
class Slider;
class Image;
}  // namespace ui

namespace engine {
class AudioSource;
}
namespace vehicle {
class VDX_CarController;
}

namespace game {

class KX_MainMenuHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> carSpawnLocation;       // pose of every showroom car
  std::vector<engine::Ref<engine::GameObject>> createdCars;  // one per car-list row (run time)
  int carIndex = 0;                                        // the shown car (run time)
  engine::Ref<engine::GameObject> buyCarButton, selectCarButton, modCarPanel;
  engine::Ref<engine::GameObject> performanceButton, customizationButton;
  engine::Ref<engine::GameObject> prevCarButton, nextCarButton;  // hidden where the car list ends (optional)
  engine::Ref<engine::GameObject> price;                  // price group, shown for a car not owned
  engine::Ref<ui::Text> moneyText;
  engine::Ref<engine::GameObject> moneyIcon, goldIcon;
  engine::Ref<ui::Text> currency;                         // cash balance, refreshed every frame
  engine::Ref<ui::Text> vehicleNameText;                  // optional
  // The menus, one open at a time; loadingScreen shows the scene load.
  engine::Ref<engine::GameObject> optionsMenu, carSelectionMenu, modsSelectionMenu, sceneSelectionMenu, creditsMenu,
      loadingScreen;
  engine::Ref<ui::Slider> loadingBar;                     // load progress 0..1
  engine::Ref<ui::Text> loadingValueText;                 // load progress, "%NN"
  engine::Ref<ui::Image> progressImage;                   // filled by the load progress
  std::shared_ptr<engine::AsyncLoad> async;               // the running scene load (run time)
  engine::Ref<vehicle::VDX_CarController> currentCar;      // the shown car (run time)
  // Best scores of race kinds 0 to 3, on the race-kind menu.
  engine::Ref<ui::Text> bestScoreOneWay, bestScoreTwoWay, bestScoreTimeLeft, bestScoreBomb;
  engine::Ref<engine::AudioSource> mainMenuSoundtrack;     // the menu music (run time)
  engine::Ref<engine::GameObject> multiplayerMenu;         // the online lobby: set by the builder, else found at creation
  std::vector<engine::Ref<engine::GameObject>> pageMenus;  // the menu's other pages, closed with the template menus
  std::function<void()> closeModPanels;                    // the garage's "close every sub-panel" (optional)

  // The handler of the loaded menu scene (looked up again once that scene is gone).
  static KX_MainMenuHandler* Instance();

  void CreateCars();
  void SpawnCar();
  void PositiveCarIndex();
  void NegativeCarIndex();
  void SelectCar();
  void BuyCar();
  // Closes every menu and opens `activeMenu`.
  void EnableMenu(const engine::Ref<engine::GameObject>& activeMenu);
  // Writes "BEST SCORE\n" and the stored best of each race kind into its label.
  void BestScores();
  // "GameMode" = "FreeDrive".
  void SetModeName();
  // The next race is the time-left mode ("IsTimeleftMode" = 1).
  void OnClickTimeleftMode();
  // The online switch: stores "Multiplayer" and creates (once) or removes the relay; on opens the lobby.
  void SetMultiplayer(bool state);
  // Ends the program.
  void QuitGame();
  // Scene the race start loads ("SelectedScene").
  void SelectScene(const std::string& levelName);
  // Race kind of the race scene ("SelectedModeIndex"): 0 one way, 1 two way, 2 time attack, 3 bomb.
  void SelectMode(int modeIndex);
  // Opens the loading screen and loads "SelectedScene" asynchronously; a career start counts a level entry.
  // An empty or unknown name is logged and the menu that was open comes back.
  void StartRace();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartMusic();
  engine::Ref<engine::GameObject> openMenu_;  // the template menu EnableMenu opened last
};

}  // namespace game
