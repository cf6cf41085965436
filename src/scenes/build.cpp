#include "scenes/build.h"

#include "platform/engine/world.h"
#include "platform/vehicle/vdx_settings.h"

namespace scenes {

namespace {
// Every scene starts on the vehicle package's own settings (automatic gears among them); what a scene needs
// otherwise it sets itself (the drag race its manual gears, the settings controller the player's choices),
// so nothing depends on which scene ran before.
engine::SceneBuilder Fresh(void (*build)(engine::World&)) {
  return [build](engine::World& w) {
    vehicle::VDX_Settings::Reload();
    build(w);
  };
}
}  // namespace

void RegisterBuild(engine::World& world) {
  RegisterCarModels();
  RegisterNetModels();
  world.AddScene(kMenuScene, "MainMenu", Fresh(BuildMenu));
  world.AddScene(kCityScene, "City", Fresh(BuildCity));
  world.AddScene(kHighwayScene, "HighwaySunny", Fresh(BuildHighwaySunny));
  world.AddScene(3, "drive-test", Fresh(BuildDriveTest));
}

}  // namespace scenes
