#pragma once
// The build list: scene 0 the menu, the race scenes, and the prefabs of the car models.
#include <string>
#include <vector>

#include "scenes/race_parts.h"

namespace scenes {

constexpr int kMenuScene = 0;

// Registers every scene of the build with the world and every prefab with the resources.
void RegisterBuild(engine::World& world);
void RegisterCarModels();
// The relay object and the networked car and traffic models of a two-player race (net_models.cpp).
void RegisterNetModels();
void BuildMenu(engine::World& world);
// Race scenes on the shared road: the city at night (kCityScene) and the two-player day highway (kHighwayScene).
void BuildCity(engine::World& world);
void BuildHighwaySunny(engine::World& world);
// Registers the traffic car prefabs (each once); the traffic setup calls it.
void RegisterTrafficModels();
// Prefab names of the traffic car models.
std::vector<std::string> TrafficModelNames();
// A flat road with the free car at full throttle, reporting speed, rpm and gear each second.
void BuildDriveTest(engine::World& world);

}  // namespace scenes
