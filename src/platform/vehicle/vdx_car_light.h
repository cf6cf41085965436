#pragma once
// A lamp of a car (headlight, brake light, reverse light, indicator): switches the light on its object
// from the car controller's flags. The car looks at its lamps when a flag or a lamp's setting changed
// (every frame while its indicators are on); a lamp without a car switches itself.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {
class Light;
}

namespace vehicle {

class VDX_CarController;

class VDX_CarLight : public engine::Component {
 public:
  enum class LightType { HeadLight = 0, HighBeam = 1, BrakeLight = 2, ReverseLight = 3, IndicatorLeft = 4, IndicatorRight = 5, TailLight = 6 };

  // A lamp setting: reads as its value; a write is counted, so the cars look at their lamps again.
  template <typename T>
  class Setting {
   public:
    explicit Setting(T v) : v_(v) {}
    operator T() const { return v_; }
    Setting& operator=(T v) {
      v_ = v;
      ++edits_;
      return *this;
    }

   private:
    T v_;
  };

  // Declared in the order a frame reads them: type, level, the lamp's own state and the car share the
  // cache line of the component's header; the rest is read only while lit or blinking.
  Setting<LightType> lightType{LightType::HeadLight};  // = HeadLight
  Setting<float> intensity{1};                          // = 1, when lit

 private:
  bool lit_ = false;
  // What this lamp last wrote to its light (nothing else writes it); cleared when the lamp is switched on.
  bool written_ = false, litSet_ = false, colorSet_ = false;
  VDX_CarController* car_ = nullptr;

 public:
  Setting<float> blinkPeriod{0.8f};                     // = 0.8 s, indicators

  // Lit now.
  bool lit() const { return lit_; }
  // Lamp settings written and lamps switched on so far in the process: while it holds, no lamp needs a look.
  static std::uint64_t Edits() { return edits_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  friend class VDX_CarController;
  // Switches the light to what the car's flags and this lamp's settings want now.
  void Refresh();
  bool Wanted() const;
  engine::Light* light_ = nullptr;
  bool driven_ = false;  // switched by its car from now on (after its first frame)
  float intensitySet_ = 0;
  engine::Color colorWritten_{};
  static inline std::uint64_t edits_ = 0;
};

}  // namespace vehicle
