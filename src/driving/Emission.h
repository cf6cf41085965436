#pragma once
// The player car's lamps: lights the brake light while the on-screen brake is held in the free mode and
// career missions, keeps the front and rear lamp objects the headlight button and the drag race switch,
// and carries the brake input in the car's network stream so the other phone's copy shows it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/net/stream.h"

namespace engine {
class AudioSource;
}
namespace ui {
class Image;
}

namespace vehicle {
class VDX_CarController;
}

namespace game {

class Emission : public engine::Component, public net::StreamObserver {
 public:
  engine::Ref<engine::GameObject> rearLight;                // the brake light; none: nothing is lit
  engine::Ref<engine::GameObject> f_Light;                  // the front lamps (both beams)
  engine::Ref<engine::GameObject> r_Light;                  // the rear lamps
  engine::Ref<vehicle::VDX_CarController> carController;    // source of the brake input (0..1)
  engine::Ref<engine::GameObject> brakeButton;              // the HUD's brake pedal, found by name at creation
  engine::Ref<engine::GameObject> leftIndicator, rightIndicator, hazardLights;               // kept with the model
  engine::Ref<ui::Image> leftIndicatorImage, rightIndicatorImage, hazardLightsImage;  // kept with the model
  engine::Ref<engine::AudioSource> signal;                                                  // kept with the model

  // Brake light on exactly when the car brakes and the brake pedal was held at the last sample.
  void RearLights();
  // The brake light of a copy driven by the network: on exactly when the last streamed brake input is above 0.
  void RearLightsMP();

  // Hooks of the toggle buttons; the car's own lamps follow its controller, so these change nothing.
  void LeftIndicatorOn() {}
  void LeftIndicatorOff() {}
  void RightIndicatorOn() {}
  void RightIndicatorOff() {}
  void HazardLightsOn() {}
  void HazardLightsOff() {}

  // Owner: writes the brake input as one 32-bit float; other copies: reads it and shows it on the brake light.
  void OnSerializeView(net::Stream& stream) override;

  // The last brake input read from the stream (0 before any).
  float streamedBrake() const { return streamedBrake_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetLit(bool on);
  float BrakeInput() const;
  bool isPressed_ = false;
  std::string gameMode_;
  float streamedBrake_ = 0;
};

}  // namespace game
