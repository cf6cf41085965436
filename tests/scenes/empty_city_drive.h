#pragma once
// A free drive in the city run past the countdown, with every pool car taken off the road: tests of the
// player's car against the road or against the one car they place themselves.
#include <gtest/gtest.h>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/KX_TrafficPooling.h"
#include "platform/engine/prefs.h"
#include "platform/engine/testing/world.h"
#include "platform/template/traffic_car.h"
#include "scenes/build.h"
#include "scenes/race_parts.h"

namespace scenes::testing {

// Loads the city's free drive in `w`, past its countdown; the player's car, or null (a failure is recorded).
inline game::KX_PlayerHandler* StartEmptyCityDrive(engine::testing::World& w) {
  scenes::RegisterBuild(w.world());
  engine::Prefs::SetString("GameMode", "FreeDrive");
  engine::Prefs::SetInt("SelectedModeIndex", 0);
  EXPECT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Advance(4.1);
  auto* player = game::KX_GamePlayHandler::Instance() ? game::KX_GamePlayHandler::Instance()->player.get() : nullptr;
  EXPECT_NE(player, nullptr);
  if (auto* pool = game::KX_TrafficPooling::Instance())
    for (auto& c : pool->Cars()) c->gameObject().SetActive(false);
  else
    ADD_FAILURE() << "no traffic pool";
  return player;
}

}  // namespace scenes::testing
