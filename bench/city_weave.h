#pragma once
// A scripted free drive in the city: full throttle and a fixed weave across the lanes, on one seed. What the
// crash and traffic tests and the city drive figures measure.
#include <algorithm>
#include <cmath>

#include "driving/KX_GamePlayHandler.h"
#include "driving/KX_PlayerHandler.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/testing/world.h"
#include "scenes/build.h"
#include "scenes/race_parts.h"

namespace citydrive {

struct WeaveResult {
  float seconds = 0;           // driven after the countdown
  float averageKmh = 0;        // mean speed over the drive
  float longestSlowStretch = 0;  // longest time in one go below 20 km/h
  int nearMisses = 0;
  float nearMissesPerMinute = 0;
  bool spawned = false;
};

// Steering of the weave at drive time t: a gentle lane change to one side every 3 s, alternating, the way a
// player threads through traffic at full throttle.
inline float WeaveSteer(float t) {
  constexpr float kSteer = 0.12f, kHalf = 0.6f;
  const float phase = std::fmod(t, 6.f);
  const float side = phase < 3.f ? 1.f : -1.f;
  const float p = std::fmod(phase, 3.f);
  if (p < kHalf) return side * kSteer;
  if (p < 2 * kHalf) return -side * kSteer;
  return 0;
}

// Loads the city as a free drive on `seed` and drives the weave for `seconds` after the countdown.
inline WeaveResult DriveWeave(unsigned seed, float seconds) {
  engine::testing::World w;
  engine::Random::Seed(seed);
  scenes::RegisterBuild(w.world());
  engine::Prefs::SetString("GameMode", "FreeDrive");
  engine::Prefs::SetInt("SelectedModeIndex", 0);
  WeaveResult r;
  if (!w->LoadSceneNow(scenes::kCityScene)) return r;
  w.Advance(4.1);
  auto* core = game::KX_GamePlayHandler::Instance();
  game::KX_PlayerHandler* p = core ? core->player.get() : nullptr;
  if (!p || !core->gameStarted) return r;
  r.spawned = true;
  constexpr float kDt = 1.f / 60.f;
  const int frames = static_cast<int>(seconds * 60);
  float slow = 0, sum = 0;
  engine::Input::SetAxis("Throttle", 1);
  for (int f = 0; f < frames; ++f) {
    engine::Input::SetAxis("Steer", WeaveSteer(static_cast<float>(f) * kDt));
    w.Frames(1);
    const float kmh = std::fabs(p->speed);
    sum += kmh;
    slow = kmh < 20 ? slow + kDt : 0;
    r.longestSlowStretch = std::max(r.longestSlowStretch, slow);
  }
  engine::Input::Reset();
  r.seconds = static_cast<float>(frames) * kDt;
  r.averageKmh = sum / static_cast<float>(std::max(frames, 1));
  r.nearMisses = p->nearMisses;
  r.nearMissesPerMinute = static_cast<float>(p->nearMisses) / (r.seconds / 60.f);
  return r;
}

}  // namespace citydrive
