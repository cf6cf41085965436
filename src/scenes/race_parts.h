#pragma once
// The pieces a race scene (the city, "HighwaySunny") is built from. The scene builder lays the road and
// calls these in order; each adds its own objects and wires them to what is already there.
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "scenes/authoring.h"

namespace vehicle {
class VDX_UIController;
}

namespace scenes {

constexpr int kCityScene = 1;
constexpr int kHighwayScene = 2;
constexpr int kTrafficLayer = 9;  // traffic cars; the race settings' trafficCarsLayer is its mask

struct RaceScene {
  engine::World& world;
  std::string name;                                 // "City" or "HighwaySunny"
  bool twoPlayer = false;                           // "HighwaySunny"
  engine::GameObject* canvas = nullptr;             // the HUD canvas
  engine::GameObject* spawnLocation = nullptr;      // authored spawn pose of the player's car
  std::vector<engine::GameObject*> spawnPoints;     // candidates drawn by the race core
  std::vector<engine::GameObject*> lanes;           // lane markers: x and y place a traffic car
  engine::GameObject* raceCore = nullptr;           // set by AddRaceCore
  engine::GameObject* overlay = nullptr;            // over the HUD: pause, settings, results, loading (AddRaceUi)
};

// Sorting order of the overlay canvas: over the HUD canvas (0).
inline constexpr int kOverlaySortingOrder = 10;

// Cameras: the main camera and the car camera with its shake child.
void AddRaceCameras(RaceScene& s);
// The race core and its settings.
void AddRaceCore(RaceScene& s);
// The traffic pool with its models.
void AddTraffic(RaceScene& s);
// HUD panel, pedal controls, pause menu and results panel on the canvas.
void AddRaceUi(RaceScene& s);
// A pedal-like control of the HUD: a plate with its caption, held while touched.
vehicle::VDX_UIController* Pedal(engine::World& w, engine::GameObject* parent, const std::string& name,
                                 const std::string& caption, Box box, engine::Color color);
// The two-player overlay: gap bar, verdict, wait notice, name tags (two-player scenes only).
void AddNetRaceUi(RaceScene& s);
// One floating name tag: a dark plate with the name, placed by its bottom middle at the car's screen point.
engine::GameObject* NameTag(engine::World& w);
// The flip reset.
void AddFlipReset(RaceScene& s);

}  // namespace scenes
