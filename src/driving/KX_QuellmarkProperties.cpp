/*
 * Supplies the race settings from one JSON-backed resource, with a set of built-in defaults
 * standing in when the loader returns nothing. Callers reach them through the static accessor, and
 * the reader function fills the fields by key.
 */
#include "driving/KX_QuellmarkProperties.h"

#include "platform/engine/resources.h"

namespace game {

// The defaults object is built once and outlives every caller, so the returned reference is valid
// in the fallback case too. The load request itself is repeated on each call.
const KX_QuellmarkProperties& KX_QuellmarkProperties::Instance() {
  static const KX_QuellmarkProperties defaults;
  const auto* p = engine::Resources::Load<KX_QuellmarkProperties>("KX_QuellmarkProperties");
  return p ? *p : defaults;
}

// Each key repeats its field's name, leading underscore included. The two numbers are the range
// handed to the reader: 0 to 1000 for speeds, 0 to 1e6 for the impulse threshold and multipliers.
void ReadJson(engine::JsonReader& r, const nlohmann::json& j, KX_QuellmarkProperties& p) {
  r.Field(j, "_minimumSpeedForGainScore", p._minimumSpeedForGainScore, 0, 1000);
  r.Field(j, "_minimumSpeedForHighSpeed", p._minimumSpeedForHighSpeed, 0, 1000);
  r.Field(j, "_minimumCollisionForGameOver", p._minimumCollisionForGameOver, 0, 1e6);
  r.Field(j, "_defaultBodyColor", p._defaultBodyColor);
  r.Field(j, "_tiltCamera", p._tiltCamera);
  r.Field(j, "_totalDistanceMoneyMP", p._totalDistanceMoneyMP, 0, 1e6);
  r.Field(j, "_totalNearMissMoneyMP", p._totalNearMissMoneyMP, 0, 1e6);
  r.Field(j, "_totalOverspeedMoneyMP", p._totalOverspeedMoneyMP, 0, 1e6);
  r.Field(j, "_totalOppositeDirectionMP", p._totalOppositeDirectionMP, 0, 1e6);
  r.Field(j, "_1MMoneyForTesting", p._1MMoneyForTesting);
  r.Field(j, "mainMenuClips", p.mainMenuClips);
  r.Field(j, "gameplayClips", p.gameplayClips);
  r.Field(j, "hornClip", p.hornClip);
  r.Field(j, "sirenAudioClip", p.sirenAudioClip);
  r.Field(j, "trafficCarsLayer", p.trafficCarsLayer);
  r.Field(j, "buttonClickAudioClip", p.buttonClickAudioClip);
  r.Field(j, "nearMissAudioClip", p.nearMissAudioClip);
  r.Field(j, "labelSlideAudioClip", p.labelSlideAudioClip);
  r.Field(j, "countingPointsAudioClip", p.countingPointsAudioClip);
  r.Field(j, "bombTimerAudioClip", p.bombTimerAudioClip);
}

}  // namespace game
