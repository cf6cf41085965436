#pragma once
// The racing template's siren: two lamps flashing in turn while it is enabled (a car carrying one
// sounds the siren instead of the horn).
#include "platform/engine/component.h"

namespace engine {
class Light;
}

namespace tmpl {

class Siren : public engine::Component {
 public:
  engine::Ref<engine::Light> redLight, blueLight;
  float period = 0.25f;  // = 0.25 s per lamp

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  float t_ = 0;
};

}  // namespace tmpl
