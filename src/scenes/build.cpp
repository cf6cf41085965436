#include "scenes/build.h"

#include "platform/engine/world.h"

namespace scenes {

void RegisterBuild(engine::World& world) {
  RegisterCarModels();
  RegisterNetModels();
  world.AddScene(kMenuScene, "MainMenu", BuildMenu);
  world.AddScene(kCityScene, "City", BuildCity);
  world.AddScene(kHighwayScene, "HighwaySunny", BuildHighwaySunny);
  world.AddScene(3, "drive-test", BuildDriveTest);
}

}  // namespace scenes
