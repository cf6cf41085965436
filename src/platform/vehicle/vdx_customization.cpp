/*
 * Applies tuning to a car and keeps it in Prefs under keys built from the car's name. The camber
 * and suspension setters write both wheels of an axle and then call Settle; SaveStats reads the
 * car's current values, and LoadStats sends stored ones back through the same setters.
 * ChangeWheels hides a wheel model's own renderer and hangs a new model under it, tagged with
 * VDX_MountedWheel; RestoreWheels finds models by that tag and undoes the swap. Both use the
 * radius that ChangeWheels records the first time it runs for a name.
 */
#include "platform/vehicle/vdx_customization.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_wheel_collider.h"

namespace vehicle {

using engine::Prefs;

namespace {
// In metres, like the suspension distance they guard.
constexpr float kMinSuspension = 0.01f;   // at or below: replaced by kFallbackSuspension
constexpr float kFallbackSuspension = 0.05f;

template <typename F>
void ForAxle(VDX_CarController* car, bool front, F&& f) {
  // Wheels the car does not have are skipped, so a setter works on a car with an incomplete axle.
  for (auto* w : {front ? car->FrontLeftWheelCollider : car->RearLeftWheelCollider,
                  front ? car->FrontRightWheelCollider : car->RearRightWheelCollider})
    if (w) f(*w);
}

}  // namespace

// The left wheel speaks for its axle in this getter and the three below, since the setters give
// both sides the same value. The car is not checked here: callers run CheckVehicle first.
float VDX_Customization::FrontCamber(const VDX_CarController* car) {
  return car->FrontLeftWheelCollider ? car->FrontLeftWheelCollider->camber : 0;
}
float VDX_Customization::RearCamber(const VDX_CarController* car) {
  return car->RearLeftWheelCollider ? car->RearLeftWheelCollider->camber : 0;
}
float VDX_Customization::FrontTravel(const VDX_CarController* car) {
  // 0.2 stands in when the wheel is missing, the same as the default suspensionDistance in
  // VDX_CarData.
  return car->FrontLeftWheelCollider ? car->FrontLeftWheelCollider->wheelCollider.suspensionDistance : 0.2f;
}
float VDX_Customization::RearTravel(const VDX_CarController* car) {
  return car->RearLeftWheelCollider ? car->RearLeftWheelCollider->wheelCollider.suspensionDistance : 0.2f;
}

bool VDX_Customization::CheckVehicle(const VDX_CarController* car) {
  if (car) return true;
  engine::Log::Error("Vehicle is missing!");
  return false;
}

void VDX_Customization::SetFrontCambers(VDX_CarController* car, float angle) {
  if (!CheckVehicle(car)) return;
  ForAxle(car, true, [&](VDX_WheelCollider& w) { w.camber = angle; });
  car->Settle();
}

void VDX_Customization::SetRearCambers(VDX_CarController* car, float angle) {
  if (!CheckVehicle(car)) return;
  ForAxle(car, false, [&](VDX_WheelCollider& w) { w.camber = angle; });
  car->Settle();
}

void VDX_Customization::SetFrontSuspensionsDistances(VDX_CarController* car, float distance) {
  if (!CheckVehicle(car)) return;
  // Written as a negated comparison so that NaN takes the fallback too. A distance of 0.01 becomes
  // 0.05, while 0.02 is kept.
  if (!(distance > kMinSuspension)) distance = kFallbackSuspension;
  ForAxle(car, true, [&](VDX_WheelCollider& w) { w.wheelCollider.suspensionDistance = distance; });
  car->Settle();
}

void VDX_Customization::SetRearSuspensionsDistances(VDX_CarController* car, float distance) {
  if (!CheckVehicle(car)) return;
  if (!(distance > kMinSuspension)) distance = kFallbackSuspension;
  ForAxle(car, false, [&](VDX_WheelCollider& w) { w.wheelCollider.suspensionDistance = distance; });
  car->Settle();
}

void VDX_Customization::SetHeadlightsColor(VDX_CarController* car, engine::Color color) {
  if (!CheckVehicle(car)) return;
  // Nothing is pushed to the lamps here: VDX_CarLight::Refresh compares this colour with the one
  // it last wrote and copies it to lit headlights and high beams.
  car->headlightsColor = color;
}

void VDX_Customization::SetSmokeColor(VDX_CarController* car, engine::Color color) {
  if (!CheckVehicle(car)) return;
  for (auto* w : car->allWheelColliders) w->smokeColor = color;
}

// fmt prints a float as the shortest text that reads back to the same value, so a saved colour
// loses nothing on its way through ColorFromString.
std::string VDX_Customization::ColorToString(engine::Color c) { return fmt::format("{};{};{};{}", c.r, c.g, c.b, c.a); }

bool VDX_Customization::ColorFromString(const std::string& s, engine::Color& out) {
  float v[4];
  char tail = 0;
  // The extra %c detects trailing text: "1;1;1;0.5" converts four fields and passes, "1;1;1;0.5x"
  // converts five and is refused, as is a string with fewer than four numbers.
  if (std::sscanf(s.c_str(), "%f;%f;%f;%f%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4) return false;
  // %f also accepts "nan" and "inf", which must not reach a colour. Since out is written only
  // after this check, a failed call leaves the caller's colour as it was.
  for (float f : v)
    if (!std::isfinite(f)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Cars with the same name share one set of entries, so the last one saved wins.
void VDX_Customization::SaveStats(VDX_CarController* car) {
  if (!CheckVehicle(car)) return;
  const std::string& n = car->name();
  Prefs::SetFloat(n + "_FrontCamber", FrontCamber(car));
  Prefs::SetFloat(n + "_RearCamber", RearCamber(car));
  Prefs::SetFloat(n + "_FrontSuspensionsDistance", FrontTravel(car));
  Prefs::SetFloat(n + "_RearSuspensionsDistance", RearTravel(car));
  Prefs::SetString(n + "_HeadlightsColor", ColorToString(car->headlightsColor));
  // One smoke colour is stored for the whole car, taken from the first wheel, because
  // SetSmokeColor paints every wheel alike.
  engine::Color smoke = car->allWheelColliders.empty() ? engine::Color{1, 1, 1, 0.5f} : car->allWheelColliders[0]->smokeColor;
  Prefs::SetString(n + "_WheelsSmokeColor", ColorToString(smoke));
}

void VDX_Customization::LoadStats(VDX_CarController* car, const VDX_StatRanges& held) {
  if (!CheckVehicle(car)) return;
  const std::string& n = car->name();
  // Without a stored entry this returns the car's present value as it is; the range is passed on
  // only when there is an entry to read.
  auto stored = [&](const char* suffix, float def, float lo, float hi) {
    return Prefs::HasKey(n + suffix) ? Prefs::GetFloatIn(n + suffix, def, lo, hi) : def;
  };
  // The four setters run even when nothing is stored. The right wheel then takes the left one's
  // value, and a suspension distance at or below 0.01 is raised to 0.05.
  SetFrontCambers(car, stored("_FrontCamber", FrontCamber(car), held.camberMin, held.camberMax));
  SetRearCambers(car, stored("_RearCamber", RearCamber(car), held.camberMin, held.camberMax));
  SetFrontSuspensionsDistances(car, stored("_FrontSuspensionsDistance", FrontTravel(car), held.distanceMin, held.distanceMax));
  SetRearSuspensionsDistances(car, stored("_RearSuspensionsDistance", RearTravel(car), held.distanceMin, held.distanceMax));
  engine::Color c;
  if (Prefs::HasKey(n + "_HeadlightsColor")) {
    if (ColorFromString(Prefs::GetString(n + "_HeadlightsColor"), c)) SetHeadlightsColor(car, c);
    else engine::Log::Warning("stored headlight colour of '{}' is not a colour; kept", n);
  }
  if (Prefs::HasKey(n + "_WheelsSmokeColor")) {
    if (ColorFromString(Prefs::GetString(n + "_WheelsSmokeColor"), c)) SetSmokeColor(car, c);
    else engine::Log::Warning("stored wheel smoke colour of '{}' is not a colour; kept", n);
  }
}

namespace {
void RemoveMounted(engine::GameObject& m) {
  // The child list is copied so the loop does not walk the live one while children are being
  // destroyed.
  const std::vector<engine::Transform*> old = m.transform().children();
  for (engine::Transform* c : old)
    if (c->gameObject().GetComponent<VDX_MountedWheel>() && !c->gameObject().destroyPending())
      m.world().Destroy(&c->gameObject());
}
}  // namespace

// The radius entry is left in Prefs, so a later ChangeWheels still sizes its models to the
// recorded radius. If ChangeWheels never ran for this name there is no entry and the colliders
// keep their radius.
void VDX_Customization::RestoreWheels(VDX_CarController* vehicle) {
  if (!CheckVehicle(vehicle)) return;
  const std::string key = "WheelRadius" + vehicle->name();
  for (VDX_WheelCollider* wc : vehicle->allWheelColliders) {
    engine::GameObject* m = wc->wheelModel.get();
    if (!m) continue;
    RemoveMounted(*m);
    if (auto* own = m->GetComponent<engine::Renderer>()) own->SetEnabled(true);
    if (Prefs::HasKey(key)) wc->wheelCollider.radius = Prefs::GetFloat(key);
  }
}

void VDX_Customization::ChangeWheels(VDX_CarController* vehicle, const std::string& wheel, bool applyRadius,
                                     float fromWidth, float toWidth) {
  if (!CheckVehicle(vehicle)) return;
  if (vehicle->allWheelColliders.empty()) {
    engine::Log::Warning("car '{}' has no wheel colliders; its wheels are not changed", vehicle->name());
    return;
  }
  const std::string key = "WheelRadius" + vehicle->name();
  // Recorded only when absent. Swapping wheels repeatedly therefore always starts from the same
  // radius instead of from whatever the previous swap left on the collider.
  if (!Prefs::HasKey(key)) Prefs::SetFloat(key, vehicle->allWheelColliders[0]->wheelCollider.radius);
  const float r = Prefs::GetFloat(key);
  float ratio = 1;
  // The ratio stretches the model along its x axis: from 0.24 to 0.30 gives 1.25. Zero, negative
  // or non-finite widths leave it at 1.
  if (std::isfinite(fromWidth) && std::isfinite(toWidth) && fromWidth > 0 && toWidth > 0) ratio = toWidth / fromWidth;
  else engine::Log::Warning("wheel '{}' on '{}': width pair {} / {} is not usable; width kept", wheel, vehicle->name(),
                            toWidth, fromWidth);
  engine::World& w = vehicle->world();
  // Measured on the first model made and reused for the other wheels, as all of them are instances
  // of the same model.
  float k = 1;
  bool measured = false;
  for (VDX_WheelCollider* wc : vehicle->allWheelColliders) {
    engine::GameObject* m = wc->wheelModel.get();
    if (!m) continue;
    if (auto* own = m->GetComponent<engine::Renderer>()) own->SetEnabled(false);
    RemoveMounted(*m);
    // Made at the origin first, so its bounds are the model's own.
    engine::GameObject* n = w.Instantiate(wheel);
    if (!n) return;  // unknown model, logged
    if (!measured) {
      measured = true;
      const float e = MaxBoundsExtent(*n);
      // Half the model's largest side counts as its radius. For a collider radius of 0.33 and an
      // extent of 0.5, k is 0.66.
      if (e > 0) k = r / e;
      else engine::Log::Warning("wheel model '{}' has no bounds; its size is kept", wheel);
    }
    // Without this tag RemoveMounted would not recognise the model, and the next swap would leave
    // it in place.
    n->AddComponent<VDX_MountedWheel>();
    engine::Transform& t = n->transform();
    t.SetParent(&m->transform(), false);
    t.SetLocalPosition({});
    t.SetLocalRotation({});
    engine::Vec3 s = t.localScale();
    // The sign of x tells the two sides of the car apart. On the negative side the model is
    // mirrored, so one model serves both: with ratio 1.25 and k 0.66, a unit scale becomes (-1.25,
    // 0.66, 0.66).
    const float side = m->transform().localPosition().x;
    if (side > 0) t.SetLocalScale({s.x * ratio, s.y * k, s.z * k});
    else if (side < 0) t.SetLocalScale({-s.x * ratio, s.y * k, s.z * k});
    if (applyRadius) wc->wheelCollider.radius = r;
  }
}

// Merges the world boxes of the renderers under the model and returns half of the longest side, or
// 0 when there are none, which makes ChangeWheels keep the model's size. A part's rotation counts:
// a 0.2 x 0.6 x 0.6 box turned 45 degrees about x reaches about 0.42 in y and z instead of 0.3.
float VDX_Customization::MaxBoundsExtent(engine::GameObject& model) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Inverted infinite bounds let the first box replace both corners without a special case.
  engine::Vec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
  bool any = false;
  for (auto* r : model.GetComponentsInChildren<engine::Renderer>(true)) {
    const engine::Transform& t = r->transform();
    engine::Vec3 half = Scale(r->size, t.lossyScale()) * 0.5f;
    engine::Quat q = t.rotation();
    engine::Vec3 ax = q * engine::Vec3::Right(), ay = q * engine::Vec3::Up(), az = q * engine::Vec3::Forward();
    // World box around the turned box: each axis gets the spans of the three turned half-sizes.
    engine::Vec3 e{std::fabs(ax.x * half.x) + std::fabs(ay.x * half.y) + std::fabs(az.x * half.z),
                   std::fabs(ax.y * half.x) + std::fabs(ay.y * half.y) + std::fabs(az.y * half.z),
                   std::fabs(ax.z * half.x) + std::fabs(ay.z * half.y) + std::fabs(az.z * half.z)};
    engine::Vec3 c = t.position();
    lo = {std::min(lo.x, c.x - e.x), std::min(lo.y, c.y - e.y), std::min(lo.z, c.z - e.z)};
    hi = {std::max(hi.x, c.x + e.x), std::max(hi.y, c.y + e.y), std::max(hi.z, c.z + e.z)};
    any = true;
  }
  if (!any) return 0;
  engine::Vec3 half = (hi - lo) * 0.5f;
  return std::max({half.x, half.y, half.z});
}

}  // namespace vehicle
