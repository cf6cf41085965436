#include "scenes/build.h"

#include "platform/engine/world.h"

namespace scenes {

void RegisterBuild(engine::World& world) {
  RegisterCarModels();
  world.AddScene(kMenuScene, "MainMenu", BuildMenu);
}

}  // namespace scenes
