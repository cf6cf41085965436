#pragma once
// The settings panel: every option kept in Prefs, shown on its control and applied to the engine, the
// vehicle package, the active car and, in the city scene, the traffic pool and the pedal layout.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace ui {
class Dropdown;
class Slider;
class Toggle;
}  // namespace ui
namespace engine {
class Camera;
class AudioSource;
}  // namespace engine
namespace vehicle {
class VDX_SceneManager;
class VDX_CarController;
}

namespace game {

class KX_TrafficPooling;

class UI_Settings : public engine::Component {
 public:
  engine::Ref<ui::Dropdown> graphics, fps, trafficDensity, controlType, gasType;
  engine::Ref<ui::Slider> master, music;                        // 0..100
  engine::Ref<ui::Slider> buttonSensitivity, gyroSensitivity;
  engine::Ref<ui::Toggle> steeringHelper, abs, esp, tcs, bloom, particle, antiAliasing;
  engine::Ref<engine::GameObject> descriptionTextBloom, descriptionTextParticle;  // notes in place of the switches
  std::vector<engine::Ref<engine::GameObject>> categoryList, texts;             // category pages and their titles
  engine::Ref<engine::GameObject> brakeButton, gasButton;                        // the city's pedals
  engine::Vec3 brakeButtonPos{};                                                 // the brake's authored place
  engine::Ref<engine::GameObject> postProcessing;                                // the bloom object of the city
  engine::Ref<vehicle::VDX_SceneManager> sceneManager;
  engine::Ref<KX_TrafficPooling> trafficPooling;  // run time
  engine::Ref<engine::Camera> cam;                // run time
  engine::Ref<engine::AudioSource> soundtrack;    // run time

  // Raised by the two volume handlers.
  static inline engine::Event<> OnOptionsChanged;

  // Change handlers of the controls.
  void Graphics();
  void FPS();
  void TrafficDensity();
  void ControlType();
  void GasType();
  void SteeringHelper();
  void ABS();
  void ESP();
  void TCS();
  void ButtonSensitivity();
  void GyroSensitivity();
  void Particle();
  void Bloom();
  void AntiAliassing();
  void MasterVolume();
  void MusicVolume();

  void CategoryList(int index);
  void BackButton();

  // Shows and applies every stored option.
  void Check();
  void CheckTraffic();
  void CheckGasType();
  void CheckControlType();
  void CheckQuality();
  void CheckFPS();
  void CheckDrivingOptions();
  void CheckSensitivity();
  void CheckBloom();
  void CheckAntiAliassing();
  void CheckButtons();
  void CheckParticle();
  void CheckMusic();

 protected:
  void Awake() override;

 private:
  engine::Routine CheckLater();
  bool InCity() const;
  bool DragCareer() const;
  void ApplyQuality(int level);
  vehicle::VDX_CarController* ActiveCar() const;
  void ShowPage(int index);
};

}  // namespace game
