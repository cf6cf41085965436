#pragma once
// One floating name tag over the opponent's car: placed on the screen at the end of every frame, faded
// out with distance, parked out of sight while the car is behind the camera.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
namespace engine {
class Camera;
}

namespace game {

class KX_PlayerHandler;

class KX_UI_PlayerNameTag : public engine::Component {
 public:
  engine::Ref<KX_PlayerHandler> player;     // the car followed
  engine::Vec3 offset;                      // = (0, 0, 0); world offset above the roof
  engine::Ref<ui::CanvasGroup> cGroup;      // opacity of the whole tag
  engine::Ref<ui::Text> playerName;         // the opponent's nickname

  void Initialize(KX_PlayerHandler* who, const std::string& nickName);
  // Screen point of a world point: x and y in canvas pixels (y up), z the distance in front of the camera.
  static engine::Vec3 WorldToScreenPoint(const engine::Camera& cam, engine::Vec3 world);
  // One placement (the end-of-frame step).
  void Place();

 protected:
  void Start() override;

 private:
  engine::Routine Follow();
};

}  // namespace game
