#pragma once
// Race settings: thresholds and multipliers of the run counters, music and sound clips, the traffic layer.
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/json_types.h"

namespace game {

struct KX_QuellmarkProperties {
  int _minimumSpeedForGainScore = 80;     // km/h: score and near misses count above it
  int _minimumSpeedForHighSpeed = 100;    // km/h: high-speed time; half of it gates oncoming time
  int _minimumCollisionForGameOver = 4;   // impulse / 1000 from which a traffic hit damages the car
  engine::Color _defaultBodyColor{0.5f, 0.5f, 0.5f, 1};
  bool _tiltCamera = true;
  int _totalDistanceMoneyMP = 360;        // score part per km
  int _totalNearMissMoneyMP = 30;         // per near miss
  int _totalOverspeedMoneyMP = 20;        // per second of high speed
  int _totalOppositeDirectionMP = 30;     // per second on the oncoming side
  bool _1MMoneyForTesting = false;        // menu start overwrites the balances (testing only)
  std::vector<std::string> mainMenuClips;  // clip names
  std::vector<std::string> gameplayClips;
  std::string hornClip, sirenAudioClip;
  int trafficCarsLayer = 0;               // layer mask of the traffic cars
  std::string buttonClickAudioClip, nearMissAudioClip, labelSlideAudioClip, countingPointsAudioClip, bombTimerAudioClip;

  // The settings loaded by the name "KX_QuellmarkProperties" and kept; built-in defaults after a logged error.
  static const KX_QuellmarkProperties& Instance();
};

void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_QuellmarkProperties& p);

}  // namespace game
