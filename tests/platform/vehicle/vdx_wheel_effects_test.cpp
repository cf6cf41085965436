// Skid marks and wheel smoke of sliding wheels, and the wheels' set-up before their first frame.
#include <gtest/gtest.h>

#include "platform/engine/render/particle_system.h"
#include "platform/vehicle/vdx_skidmarks.h"
#include "vehicle_rig.h"

namespace {

using vehicletest::Rig;
using namespace vehicle;

// Full throttle with the traction control off: the driven rear wheels spin and slide.
int MarksOfAWheelspin(Rig& rig, VDX_CarController* car) {
  car->TCS = false;
  for (int i = 0; i < 50; ++i) {
    car->throttleInput = 1;
    rig.Steps(1);
  }
  auto* m = VDX_SkidmarksManager::Instance(rig.world());
  // The count is for the whole scene, so it takes in the marks of every wheel.
  return m->count();
}

TEST(WheelEffects, SpinningWheelsLayJoinedSkidMarksAndSmoke) {
  Rig rig;
  auto* car = rig.Spawn("Car_MistralR");
  EXPECT_EQ(VDX_SkidmarksManager::Instance(rig.world())->count(), 0) << "standing still leaves nothing";
  int n = MarksOfAWheelspin(rig, car);
  EXPECT_GT(n, 20);
  auto* rl = car->RearLeftWheelCollider;
  // -1 means the wheel has no trail. The test must stop there, because the value is used as an
  // index in the next line.
  ASSERT_GE(rl->lastSkidmark, 0);
  const auto& seg = VDX_SkidmarksManager::Instance(rig.world())->segments()[static_cast<size_t>(rl->lastSkidmark)];
  // previous is the index of the segment before it in the same list, and -1 where a trail starts.
  EXPECT_GE(seg.previous, 0) << "a trail joins its segments";
  auto* smoke = rl->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->emissionEnabled());
  EXPECT_EQ(car->FrontLeftWheelCollider->lastSkidmark, -1) << "the rolling front wheel leaves no trail";
}

TEST(WheelEffects, NoMarksOrSmokeOnTheDragOpponentOrWhenSwitchedOff) {
  // One switch is set in each case, so a missing effect can be put down to that switch alone.
  struct Case {
    const char* what;
    bool dragCar, noSkids, noParticles;
  } cases[] = {{"drag opponent", true, false, false}, {"skid marks off", false, true, false},
               {"particles off", false, false, true}};
  for (const auto& c : cases) {
    Rig rig;
    // The settings are changed before the car is spawned, because its wheels read them when they
    // are set up.
    VDX_Settings::Instance().dontUseSkidmarks = c.noSkids;
    VDX_Settings::Instance().dontUseAnyParticleEffects = c.noParticles;
    auto* car = rig.Spawn("Car_MistralR", {}, false);
    // The tag goes on before the first steps below, so the wheels already find it when they set up
    // their effects.
    if (c.dragCar) car->gameObject().tag = "DragCar";
    rig.Steps(50);
    int n = MarksOfAWheelspin(rig, car);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(n > 0, !c.dragCar && !c.noSkids);
    // Null means the wheel was given no particle system at all, which is more than one with its
    // emission off.
    bool smoke = car->RearLeftWheelCollider->GetComponentInChildren<engine::ParticleSystem>() != nullptr;
    EXPECT_EQ(smoke, !c.dragCar && !c.noParticles);
    // Reloaded within the loop, so the switches of one case do not reach the next.
    VDX_Settings::Reload();
  }
}

TEST(WheelEffects, FixedWheelCollidersWeighAFifteenthOfTheCar) {
  for (bool fixed : {true, false}) {
    Rig rig;
    VDX_Settings::Instance().useFixedWheelColliders = fixed;
    auto* car = rig.Spawn("Car_OrrinSedan");
    const float mass = car->FrontLeftWheelCollider->wheelCollider.mass;
    if (fixed) {
      // A car of 1500 kg gets wheels of 100 kg each, whatever its data file says about wheel mass.
      EXPECT_FLOAT_EQ(mass, car->rigid()->mass / 15);
    } else {
      EXPECT_FLOAT_EQ(mass, VDX_CarData::Load("Car_OrrinSedan")->wheelMass);
    }
    VDX_Settings::Reload();
  }
}

TEST(WheelEffects, SkidRingReusesTheOldestSegments) {
  Rig rig;
  // Set before the manager is first asked for, so the ring is made with 16 slots.
  VDX_Settings::Instance().skidmarkCapacity = 16;
  auto* m = VDX_SkidmarksManager::Instance(rig.world());
  int last = -1;
  // Each call returns the slot it wrote, which goes into the next call as the segment to join.
  // Calls 1 to 16 fill slots 0 to 15, and calls 17 to 20 overwrite 0 to 3.
  for (int i = 0; i < 20; ++i) last = m->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 1, 0.2f, last);
  EXPECT_EQ(m->count(), 16);
  EXPECT_EQ(last, 3) << "the 20th segment went to slot 3";
  EXPECT_EQ(m->segments()[3].position.z, 19);
  EXPECT_EQ(m->segments()[3].previous, 2);
  // The ring goes on at slot 4. Index 99 lies outside it and the intensity of 5 is above the
  // range, so the segment is stored with -1 and 1.
  EXPECT_EQ(m->AddSkidMark({}, {0, 1, 0}, 5, 0.2f, 99), 4);
  EXPECT_EQ(m->segments()[4].previous, -1) << "an unknown previous segment starts a trail";
  EXPECT_EQ(m->segments()[4].intensity, 1);
  VDX_Settings::Reload();
}

TEST(WheelEffects, WheelModelsFollowTheSuspensionAndSteering) {
  Rig rig;
  auto* car = rig.Spawn("Car_OrrinSedan");
  auto* fl = car->FrontLeftWheelCollider;
  engine::GameObject* model = fl->wheelModel.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "WheelFL");
  engine::Vec3 p;
  engine::Quat q;
  fl->GetWorldPose(p, q);
  EXPECT_NEAR(p.y, fl->wheelCollider.radius, 0.03f) << "the wheel stands on the road";
  EXPECT_LT(engine::Distance(model->transform().position(), p), 1e-3f);
  // Full lock to the left; negative steering gives negative angles.
  car->steerInput = -1;
  rig.Steps(2);
  EXPECT_LT(fl->wheelCollider.steerAngle, -20);
  // A turn of 20 degrees to the left puts the forward's x at -sin(20) = -0.34, so the limit of
  // -0.3 agrees with the angle checked above.
  EXPECT_LT((model->transform().rotation() * engine::Vec3::Forward()).x, -0.3f) << "the model turns left with it";
  EXPECT_EQ(car->RearLeftWheelCollider->wheelCollider.steerAngle, 0);
  EXPECT_LT(model->transform().localPosition().x, 0) << "left wheels stay on the left";
}

}  // namespace
