#include "scenes/car_effects_setup.h"

#include "driving/ReflectionProbeCity.h"
#include "driving/ReflectionProbeTunnel.h"
#include "platform/engine/log.h"
#include "platform/engine/render/reflection_probe.h"

namespace scenes {
namespace {

constexpr const char* kSunName = "Directional Light";
constexpr const char* kTunnelLightName = "Directional Light Tunnel";

engine::GameObject* Probe(engine::World& w, const char* name, engine::Vec3 at, engine::ReflectionProbeMode mode) {
  auto* o = w.CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<engine::ReflectionProbe>()->mode = mode;
  return o;
}

template <typename Zone>
void Wire(Zone& z, engine::GameObject* tunnelProbe, engine::GameObject* cityProbe, engine::GameObject* sun,
          engine::GameObject* tunnelLight) {
  z.tunnelProbe = tunnelProbe;
  z.cityProbe = cityProbe;
  z.directionalLight = sun;
  z.directionalLightCarTunnel = tunnelLight;
}

}  // namespace

void AddCarEffects(RaceScene& s) {
  engine::World& w = s.world;
  // The scene starts in the city set; the tunnel probe is moved ahead of the car at every tunnel entry.
  auto* cityProbe = Probe(w, "ReflectionProbe_City", {0, 6, 0}, engine::ReflectionProbeMode::Baked);
  auto* tunnelProbe = Probe(w, "ReflectionProbe_Tunnel", {0, 3.5f, 0}, engine::ReflectionProbeMode::Realtime);
  tunnelProbe->SetActive(false);

  engine::GameObject* sun = w.FindIncludingInactive(kSunName);
  engine::GameObject* tunnelLight = w.FindIncludingInactive(kTunnelLightName);
  if (!sun) engine::Log::Warning("scene '{}': no '{}'; the zones leave the sun alone", s.name, kSunName);
  if (!tunnelLight) engine::Log::Warning("scene '{}': no '{}'; the zones leave the tunnel light alone", s.name, kTunnelLightName);

  // The zones are looked up by name: the scene is still being built, so nothing is active in it yet.
  int zones = 0;
  for (const char* name : {"TunnelEnter", "TunnelExit"}) {
    engine::GameObject* zone = w.FindIncludingInactive(name);
    if (!zone || !zone->CompareTag("Tunnel")) continue;
    if (zone->name == "TunnelEnter")
      Wire(*zone->AddComponent<game::ReflectionProbeTunnel>(), tunnelProbe, cityProbe, sun, tunnelLight);
    else
      Wire(*zone->AddComponent<game::ReflectionProbeCity>(), tunnelProbe, cityProbe, sun, tunnelLight);
    ++zones;
  }
  if (zones == 0) engine::Log::Info("scene '{}': no tunnel zones; the city set stays", s.name);
}

}  // namespace scenes
