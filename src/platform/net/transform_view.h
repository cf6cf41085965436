#pragma once
// Streams an object's pose and velocity from its owner to the copies. A copy becomes kinematic, switches
// off the behaviours that would drive it locally, and glides towards the last pose received, carried on
// by the received velocity until the next one arrives.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/net/stream.h"

namespace net {

class TransformView : public engine::Component, public StreamObserver {
 public:
  std::vector<engine::Ref<engine::Component>> driveOnOwnerOnly;  // switched off on the copies
  float snapDistance = 15;  // = 15; a copy further off than this jumps instead of gliding

  void OnSerializeView(Stream& stream) override;

 protected:
  void Update() override;

 private:
  void BecomeCopy();
  bool copy_ = false;
  bool hasTarget_ = false;
  engine::Vec3 targetPos_, velocity_;
  engine::Quat targetRot_;
};

}  // namespace net
