/*
 * Checks what a car does to its surroundings and its own looks: engine smoke from damage, the
 * height of its shadow, and the switch between city and tunnel lighting. All three must react only
 * to the active player vehicle, so tests also build a second car with the same model and tag but
 * without registering it. Smoke and shadow tests build cars directly; the zone tests load whole
 * race scenes, move a car into a trigger and let a few frames of physics report it.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/Car_Shadow_Transform.h"
#include "driving/KX_EngineSmoke.h"
#include "driving/KX_PlayerHandler.h"
#include "driving/ReflectionProbeCity.h"
#include "driving/ReflectionProbeTunnel.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/prefs.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/reflection_probe.h"
#include "platform/engine/resources.h"
#include "platform/engine/testing/world.h"
#include "platform/vehicle/vdx_car_controller.h"
#include "platform/vehicle/vdx_scene_manager.h"
#include "platform/vehicle/vdx_settings.h"
#include "platform/vehicle/vdx_wheel_collider.h"
#include "player_car_rig.h"
#include "scenes/build.h"

namespace {

using engine::Vec3;

class CarEffectsTest : public drivingtest::CarOnGroundTest {
 protected:
  // A player car; `local` makes it this phone's car (the active player vehicle), else it stands for the
  // other player's copy, which carries the same model and tag.
  engine::GameObject* Car(bool local, Vec3 at = {1.5f, 0.5f, 0}) {
    // The build may return null, which is passed on for the test to assert on; registering is
    // skipped then.
    engine::GameObject* root = drivingtest::BuildPlayerCar(w.world(), "Car_KestrelHatch", at);
    if (root && local)
      vehicle::VDX_SceneManager::RegisterPlayerVehicle(root->GetComponent<vehicle::VDX_CarController>(), false, true);
    return root;
  }
  // Searches inactive children too, and gives null when the model has no smoke component.
  static engine::ParticleSystem* Smoke(engine::GameObject& car) {
    auto* s = car.GetComponentInChildren<game::KX_EngineSmoke>(true);
    return s ? s->GetComponent<engine::ParticleSystem>() : nullptr;
  }
  static engine::GameObject* Shadow(engine::GameObject& car) {
    auto* s = car.GetComponentInChildren<game::Car_Shadow_Transform>(true);
    return s ? &s->gameObject() : nullptr;
  }
};

// ---------------------------------------------------------------- engine smoke

TEST_F(CarEffectsTest, SmokeFollowsDamageFrameByFrameFromSixty) {
  auto* car = Car(true);
  ASSERT_NE(car, nullptr);
  auto* smoke = Smoke(*car);
  ASSERT_NE(smoke, nullptr);
  auto* handler = car->GetComponent<game::KX_PlayerHandler>();
  w.Frames(1);
  EXPECT_TRUE(smoke->emissionEnabled());  // the run counters start at damage 90
  struct Step {
    float damage;
    bool on;
  };
  // The threshold of 60 is inclusive and works the same in both directions: 59.9 is off and 60 on,
  // whether the damage rose from 59.9 or fell from 100. A single frame per step shows that nothing
  // is delayed.
  for (Step s : {Step{59.9f, false}, Step{60.f, true}, Step{59.99f, false}, Step{0.f, false}, Step{100.f, true},
                 Step{60.f, true}}) {
    SCOPED_TRACE(s.damage);
    handler->damage = s.damage;
    w.Frames(1);
    EXPECT_EQ(smoke->emissionEnabled(), s.on);
  }
}

TEST_F(CarEffectsTest, OnlyThisPhonesCarSmokesAndAnEmitterWithoutRunCountersIsLeftAlone) {
  auto* local = Car(true);
  auto* remote = Car(false, {-4.5f, 0.5f, 0});
  ASSERT_TRUE(local && remote);
  w.Frames(1);
  EXPECT_TRUE(Smoke(*local)->emissionEnabled());
  EXPECT_FALSE(Smoke(*remote)->emissionEnabled());  // its damage is never synchronised

  auto* loose = w->CreateObject("LooseSmoke");
  auto* ps = loose->AddComponent<engine::ParticleSystem>();
  loose->AddComponent<game::KX_EngineSmoke>();
  // Emission is switched on by hand, so a component that wrote to it without finding run counters
  // would show up as a change.
  ps->SetEmissionEnabled(true);
  w.Frames(2);
  EXPECT_TRUE(ps->emissionEnabled());
}

// ---------------------------------------------------------------- shadow height

TEST_F(CarEffectsTest, ShadowTakesTheFrontLeftWheelHeightOnceAfterOneSecond) {
  auto* car = Car(true);
  ASSERT_NE(car, nullptr);
  auto* shadow = Shadow(*car);
  ASSERT_NE(shadow, nullptr);
  // The height is written as a local position, so it is measured from the car's root only while
  // the shadow is its direct child.
  ASSERT_EQ(shadow->transform().parent(), &car->transform());
  // Raise the wheel holder so the sum of the three heights is not the model's own shadow height by chance.
  auto* fl = car->GetComponent<vehicle::VDX_CarController>()->FrontLeftWheelCollider;
  ASSERT_NE(fl, nullptr);
  engine::Transform& f = fl->transform();
  // The sum below needs both the wheel's parent and its first child.
  ASSERT_TRUE(f.parent() && f.childCount() > 0);
  const Vec3 holder = f.parent()->localPosition();
  f.parent()->SetLocalPosition({holder.x, holder.y + 0.25f, holder.z});
  const Vec3 before = shadow->transform().localPosition();

  // The two steps, 0.9 s and then 0.2 s, enclose the moment of placing at 1 s.
  w.Advance(0.9);
  EXPECT_EQ(shadow->transform().localPosition(), before);
  w.Advance(0.2);
  // Adds up the local heights of the wheel holder, the wheel and the wheel's first child. Heights
  // of 0.5, 0.1 and 0 would put the shadow at 0.6; x and z stay as they were.
  const float h = f.parent()->localPosition().y + f.localPosition().y + f.GetChild(0)->localPosition().y;
  const Vec3 after = shadow->transform().localPosition();
  EXPECT_FLOAT_EQ(after.y, h);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.z, before.z);
  auto* st = shadow->GetComponent<game::Car_Shadow_Transform>();
  EXPECT_FLOAT_EQ(st->originalPosPlayerY, h);
  EXPECT_EQ(st->player.get(), car->GetComponent<vehicle::VDX_CarController>());

  // Once only: later wheel moves leave it where it is.
  f.parent()->SetLocalPosition(holder);
  w.Advance(1.5);
  EXPECT_FLOAT_EQ(shadow->transform().localPosition().y, h);
}

TEST_F(CarEffectsTest, ShadowOfAnotherPlayersCopyNeverMoves) {
  auto* remote = Car(false, {-4.5f, 0.5f, 0});
  ASSERT_NE(remote, nullptr);
  ASSERT_EQ(remote->tag, "Player");  // tagged like this phone's car
  const Vec3 before = Shadow(*remote)->transform().localPosition();
  // A height set by hand makes any later placing visible, and 2 s is well past the moment at which
  // the local car's shadow is placed.
  Shadow(*remote)->transform().SetLocalPosition({before.x, 0.7f, before.z});
  w.Advance(2);
  EXPECT_FLOAT_EQ(Shadow(*remote)->transform().localPosition().y, 0.7f);
  EXPECT_FALSE(Shadow(*remote)->GetComponent<game::Car_Shadow_Transform>()->placed());
}

TEST_F(CarEffectsTest, ShadowOfACarWithABrokenFrontLeftWheelIsSkipped) {
  struct Case {
    const char* what;
    void (*breakIt)(vehicle::VDX_CarController&);
  };
  const Case cases[] = {
      {"wheel without parent", [](vehicle::VDX_CarController& c) { c.FrontLeftWheelCollider->transform().SetParent(nullptr); }},
      {"no front-left wheel", [](vehicle::VDX_CarController& c) { c.FrontLeftWheelCollider = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* car = Car(true);
    ASSERT_NE(car, nullptr);
    // The wheel is broken before the first frame, so the shadow finds it that way when its second
    // is up.
    c.breakIt(*car->GetComponent<vehicle::VDX_CarController>());
    const Vec3 before = Shadow(*car)->transform().localPosition();
    w.Advance(1.5);
    EXPECT_EQ(Shadow(*car)->transform().localPosition(), before);
    EXPECT_FALSE(Shadow(*car)->GetComponent<game::Car_Shadow_Transform>()->placed());
    // Every case builds its car at the same spot, so the previous one has to go first.
    drivingtest::ClearWorld(w);
  }
}

// ---------------------------------------------------------------- city and tunnel zones in the race scenes

struct SceneCase {
  const char* name;
  int index;
};
const SceneCase kScenes[] = {{"City", scenes::kCityScene}, {"HighwaySunny", scenes::kHighwayScene}};

class ZoneTest : public CarEffectsTest {
 protected:
  // Replaces the inherited set-up and does not call it, since these tests take their surroundings
  // from the loaded scenes. The scenes must be registered before a test loads them by index.
  void SetUp() override {
    vehicle::VDX_Settings::Reload();
    scenes::RegisterBuild(w.world());
    w->AddScene(scenes::kCityScene, "City", scenes::BuildCity);
    w->AddScene(scenes::kHighwayScene, "HighwaySunny", scenes::BuildHighwaySunny);
  }
  // One of the two sets is hidden at any time, so a search limited to active objects would miss
  // it.
  engine::GameObject* Named(const char* name) { return w->FindIncludingInactive(name); }
  // A missing object counts as not shown, and so does one whose parent is inactive.
  bool Shown(const char* name) {
    auto* o = Named(name);
    return o && o->activeInHierarchy();
  }
  // The probe and light set now shown: true for the tunnel's, false for the city's; fails on a mixed set.
  bool TunnelSet() {
    // The tunnel probe decides the answer and the other three objects are compared with it, so a
    // half-done switch fails here even if the caller expected this result.
    const bool tunnel = Shown("ReflectionProbe_Tunnel");
    EXPECT_EQ(Shown("Directional Light Tunnel"), tunnel);
    EXPECT_EQ(Shown("ReflectionProbe_City"), !tunnel);
    EXPECT_EQ(Shown("Directional Light"), !tunnel);
    return tunnel;
  }
  // Puts the car's root (still, upright) at the zone and lets the physics report the overlap.
  void DriveInto(engine::GameObject& car, const char* zone) {
    const Vec3 at = Named(zone)->transform().position();
    // Only height and z change. The car keeps its own x, so the copy at x = -4.5 enters the zone
    // beside the player's lane.
    car.transform().SetPosition({car.transform().position().x, 0.6f, at.z});
    w.Frames(3);
  }
};

TEST_F(ZoneTest, BothScenesStartInTheCitySetWithTheZonesWired) {
  for (const SceneCase& sc : kScenes) {
    SCOPED_TRACE(sc.name);
    // Stored before the load, so that the mode is already there when the scene starts.
    engine::Prefs::SetString("GameMode", "FreeDrive");
    ASSERT_TRUE(w->LoadSceneNow(sc.index));
    w.Frames(1);
    ASSERT_NE(Named("ReflectionProbe_City"), nullptr);
    EXPECT_NE(Named("ReflectionProbe_City")->GetComponent<engine::ReflectionProbe>(), nullptr);
    EXPECT_NE(Named("ReflectionProbe_Tunnel")->GetComponent<engine::ReflectionProbe>(), nullptr);
    EXPECT_FALSE(TunnelSet());
    auto* enter = Named("TunnelEnter")->GetComponent<game::ReflectionProbeTunnel>();
    auto* exit = Named("TunnelExit")->GetComponent<game::ReflectionProbeCity>();
    ASSERT_TRUE(enter && exit);
    EXPECT_EQ(enter->tunnelProbe.get(), Named("ReflectionProbe_Tunnel"));
    EXPECT_EQ(enter->cityProbe.get(), Named("ReflectionProbe_City"));
    EXPECT_EQ(enter->directionalLight.get(), Named("Directional Light"));
    EXPECT_EQ(enter->directionalLightCarTunnel.get(), Named("Directional Light Tunnel"));
    // Compared with the entry zone's references, so that both zones are known to switch the same
    // objects.
    EXPECT_EQ(exit->tunnelProbe.get(), enter->tunnelProbe.get());
    EXPECT_EQ(exit->directionalLightCarTunnel.get(), enter->directionalLightCarTunnel.get());
  }
}

TEST_F(ZoneTest, ThePlayersCarSwitchesTheSetsAndPutsTheTunnelProbe400Ahead) {
  engine::Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(1);
  auto* manager = vehicle::VDX_SceneManager::Find(w.world());
  ASSERT_TRUE(manager && manager->activePlayerVehicle);
  engine::GameObject& car = manager->activePlayerVehicle->gameObject();
  engine::GameObject* probe = Named("ReflectionProbe_Tunnel");
  const Vec3 probeAt = probe->transform().position();

  DriveInto(car, "TunnelEnter");
  EXPECT_TRUE(TunnelSet());
  // Read after the frames, because the car may have moved a little since the trigger fired; the
  // tolerance of 0.5 covers that. A car at z = 100 would put the probe at z = 500.
  const float carZ = car.transform().position().z;
  EXPECT_NEAR(probe->transform().position().z, carZ + 400, 0.5f);
  EXPECT_FLOAT_EQ(probe->transform().position().x, probeAt.x);
  EXPECT_FLOAT_EQ(probe->transform().position().y, probeAt.y);

  DriveInto(car, "TunnelExit");
  EXPECT_FALSE(TunnelSet());
  DriveInto(car, "TunnelExit");  // again in the city set: nothing changes
  EXPECT_FALSE(TunnelSet());

  // A second entry moves the probe again, to 400 ahead of where the car is then.
  probe->transform().SetPosition(probeAt);
  DriveInto(car, "TunnelEnter");
  EXPECT_TRUE(TunnelSet());
  EXPECT_NEAR(probe->transform().position().z, car.transform().position().z + 400, 0.5f);
}

TEST_F(ZoneTest, TheOtherPlayersCopyChangesNothingThoughTaggedPlayer) {
  engine::Prefs::SetString("GameMode", "FreeDrive");
  ASSERT_TRUE(w->LoadSceneNow(scenes::kCityScene));
  w.Frames(1);
  // Built without being registered as the active vehicle, which is the only difference that can
  // keep the zone from reacting, as the tag is the same.
  engine::GameObject* copy = Car(false, {-4.5f, 0.6f, 0});
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->tag, "Player");
  engine::GameObject* probe = Named("ReflectionProbe_Tunnel");
  const Vec3 probeAt = probe->transform().position();
  DriveInto(*copy, "TunnelEnter");
  EXPECT_FALSE(TunnelSet());
  EXPECT_EQ(probe->transform().position(), probeAt);
}

}  // namespace
