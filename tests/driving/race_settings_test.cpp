/*
 * Pins the shipped race settings that scoring, collisions and rewards rest on, so a changed
 * default shows up here.
 */
#include <gtest/gtest.h>

#include "driving/KX_QuellmarkProperties.h"
#include "platform/engine/resources.h"

namespace {

TEST(RaceSettingsTest, ShippedSettingsCarryTheCounterDefaultsAndClips) {
  // Drops settings another test may have put in, so Instance gives the shipped ones.
  engine::Resources::ClearCache();
  const auto& p = game::KX_QuellmarkProperties::Instance();
  EXPECT_EQ(p._minimumSpeedForGainScore, 80);
  EXPECT_EQ(p._minimumSpeedForHighSpeed, 100);
  EXPECT_EQ(p._minimumCollisionForGameOver, 4);
  EXPECT_EQ((std::array<int, 4>{p._totalDistanceMoneyMP, p._totalNearMissMoneyMP, p._totalOverspeedMoneyMP,
                                 p._totalOppositeDirectionMP}),
            (std::array<int, 4>{360, 30, 20, 30}));
  EXPECT_FALSE(p._1MMoneyForTesting);
  EXPECT_FALSE(p.gameplayClips.empty());
  EXPECT_FLOAT_EQ(p._defaultBodyColor.r, 0.5f);
  // With a mask of 0, no layer could count as traffic.
  EXPECT_NE(p.trafficCarsLayer, 0);
}

}  // namespace
