#pragma once
// Shows the camera path of the drag race's track: the path objects whose name is the track id of the
// race's start placement. Outside a drag race it does nothing.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

struct DragMode_Cars;
struct MultiplayerDragRace;

class DragMode_CameraPath : public engine::Component {
 public:
  const DragMode_Cars* dragModeCars = nullptr;
  const MultiplayerDragRace* multiplayerDragRace = nullptr;
  std::vector<engine::Ref<engine::GameObject>> cameraPath;  // one per track, named by its track id

 protected:
  void Start() override;
};

}  // namespace game
