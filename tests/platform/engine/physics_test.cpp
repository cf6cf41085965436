// Simulation: integration, resting contact, locks, kinematic and teleported bodies, determinism,
// the fixed-step hook-up and the lifetime of the per-world simulation.
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

// Adds nothing to the shared fixture; it only gives the tests a suite name of their own. The
// fixture is rebuilt for each test, so each starts with an empty world.
class PhysicsSimTest : public PhysicsFixture {};

// Semi-implicit Euler with one step of dt: after n steps the body has fallen g dt² n(n+1)/2.
TEST_F(PhysicsSimTest, FreeFallMatchesTheFixedStepIntegration) {
  struct Case { int steps; bool gravity; };
  const Case cases[] = {{1, true}, {10, true}, {50, true}, {50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    auto* rb = BoxBody("Ball" + std::to_string(c.steps) + (c.gravity ? "g" : ""), {0, 100, 0});
    rb->useGravity = c.gravity;
    // The counter runs on through all cases of this world, so only the difference from here tells
    // how many steps this case took.
    const int before = static_cast<int>(w.time().fixedStepCount);
    Step(c.steps);
    ASSERT_EQ(w.time().fixedStepCount - before, c.steps);
    // With 10 steps of 0.02 s the drop is 9.81 * 0.0004 * 55, about 0.216, so y ends near 99.784.
    // The closed form ½gt² would give 0.196 and miss the tolerance. The case without gravity uses
    // g = 0 and must stay at 100.
    const float n = static_cast<float>(c.steps), g = c.gravity ? 9.81f : 0.f;
    EXPECT_NEAR(rb->transform().position().y, 100 - g * kDt * kDt * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -g * kDt * n, 1e-4f);
    // The next case spawns at the same point. After a single step the old box has hardly moved, so
    // leaving it there would make the two overlap and disturb the fall.
    w.Destroy(&rb->gameObject());
    Step();
  }
}

TEST_F(PhysicsSimTest, ShapesComeToRestOnTheGroundPlane) {
  Ground();
  auto* box = BoxBody("Box", {0, 2, 0}, 1, {1, 1, 1});
  auto* s = w.CreateObject("Sphere");
  s->transform().SetPosition({3, 2, 0});
  s->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* sphere = s->AddComponent<Rigidbody>();
  auto* c = w.CreateObject("Capsule");
  c->transform().SetPosition({-3, 2, 0});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->radius = 0.3f;
  cap->height = 1.6f;  // standing on its end: center 0.8 up
  auto* capsule = c->AddComponent<Rigidbody>();
  // Without the lock the upright capsule could topple, and its center would then settle near its
  // radius of 0.3 instead of at half its height.
  capsule->SetConstraints(FreezeRotation);
  // 200 steps are 4 s. The box needs about 0.55 s to fall its 1.5 units, so the rest is time for
  // the contacts to settle.
  Step(200);
  struct Want { Rigidbody* rb; float y; };
  // Each shape rests with its center at its own half height above the plane: 1 / 2 for the box,
  // the radius for the sphere, 1.6 / 2 for the capsule.
  for (const Want& want : {Want{box, 0.5f}, Want{sphere, 0.25f}, Want{capsule, 0.8f}}) {
    SCOPED_TRACE(want.rb->name());
    EXPECT_NEAR(want.rb->transform().position().y, want.y, 0.02f);
    EXPECT_LT(want.rb->velocity().Magnitude(), 0.05f);
  }
}

TEST_F(PhysicsSimTest, FreezePositionZHoldsZWhileXAndYMove) {
  auto* rb = BoxBody("Car", {1, 10, 5}, 1500, {2, 1, 4});
  rb->SetConstraints(FreezePositionZ);
  rb->SetVelocity({2, 0, 7});
  EXPECT_EQ(rb->velocity().z, 0.f);  // the locked part is dropped at once
  for (int i = 0; i < 25; ++i) {
    // The force along the locked axis is added again before every step, so the lock has to hold
    // against a lasting push and not just one.
    rb->AddForce({0, 0, 50000});
    rb->AddForceAtPosition({3000, 0, 0}, rb->worldCenterOfMass() + Vec3{0, 0.5f, 1});
    Step();
  }
  const Vec3 p = rb->transform().position();
  // Compared exactly, because a locked axis may not drift even by rounding.
  EXPECT_EQ(p.z, 5.f);
  // The starting speed alone carries x from 1 to 2 in the 0.5 s. The 3000 push on mass 1500 adds
  // about 0.26, so passing 2 shows that it acted as well.
  EXPECT_GT(p.x, 2.f);
  EXPECT_LT(p.y, 10.f);

  rb->SetConstraints(None);
  rb->AddForce({0, 0, 50000});
  Step(5);
  // The same push that had no effect under the lock now moves the body, so clearing the
  // constraints really frees z.
  EXPECT_GT(rb->transform().position().z, 5.f);
}

TEST_F(PhysicsSimTest, RotationLockKeepsAnOffCenterPushFromSpinningTheBody) {
  auto* free = BoxBody("Free", {0, 10, 0}, 1);
  auto* locked = BoxBody("Locked", {5, 10, 0}, 1);
  locked->SetConstraints(FreezeRotation);
  for (auto* rb : {free, locked}) {
    rb->useGravity = false;
    // The arm along x and the push along z give a torque about y. Both bodies get the same
    // impulse, so the lock is the only difference that matters.
    rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass() + Vec3{0.5f, 0, 0}, ForceMode::Impulse);
  }
  Step(10);
  EXPECT_GT(free->angularVelocity().Magnitude(), 1.f);
  EXPECT_EQ(locked->angularVelocity().Magnitude(), 0.f);
  // An impulse of 10 on mass 1 gives a speed of 10. The lock may take away the spin but none of
  // the straight motion.
  EXPECT_NEAR(locked->velocity().z, 10.f, 1e-3f);
}

// A kinematic body moved by code, through its Transform or MovePosition, goes exactly where it is
// told, carries its collider there at once and pushes a dynamic body out of its way.
enum class KinematicMove { Transform, MovePosition };
// The parameter picks how the pusher is moved; path, crate and expectations are shared, so both
// ways must meet the same limits.
class KinematicPushTest : public PhysicsFixture, public ::testing::WithParamInterface<KinematicMove> {};

TEST_P(KinematicPushTest, KeepsItsPathAndPushesADynamicBody) {
  Ground();
  auto* pusher = BoxBody("Pusher", {-3, 0.5f, 0});
  pusher->SetKinematic(true);
  auto* crate = BoxBody("Crate", {0, 0.5f, 0});
  Step(10);
  for (int i = 1; i <= 50; ++i) {
    // The pusher goes from x = -3 to x = 0 in 50 steps of 0.06, which is 3 units per second. It
    // meets the crate after about 2 units, when their faces touch.
    const Vec3 to{-3 + 0.06f * static_cast<float>(i), 0.5f, 0};
    if (GetParam() == KinematicMove::Transform) {
      pusher->transform().SetPosition(to);
      RaycastHit hit;  // the collider is there in the same frame
      // The ray is cast before Step, so it finds the pusher only if the query sees the new
      // Transform without waiting for the simulation.
      ASSERT_TRUE(Physics::Raycast(w, to + Vec3{0, 5, 0}, {0, -1, 0}, hit));
      EXPECT_EQ(hit.rigidbody, pusher);
    } else {
      pusher->MovePosition(to);
    }
    Step();
    // Checked on each step, also while the crate is in the way: contact must not slow or deflect a
    // kinematic body.
    EXPECT_NEAR(pusher->transform().position().x, to.x, 1e-5f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);
  }
  // The pusher ends at x = 0 and both boxes are 1 wide, so the crate's center should be near x =
  // 1. The limits leave room for a small overlap in the contact.
  EXPECT_GT(crate->transform().position().x, 0.8f);
  EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Moves, KinematicPushTest, ::testing::Values(KinematicMove::Transform, KinematicMove::MovePosition),
                         [](const auto& info) { return info.param == KinematicMove::Transform ? "Transform" : "MovePosition"; });

TEST_F(PhysicsSimTest, TeleportKeepsVelocityAndTransformMovesTeleportDynamicBodies) {
  auto* rb = BoxBody("Body", {0, 50, 0});
  rb->useGravity = false;
  rb->SetVelocity({1, 0, 0});
  Step();
  // The pose jumps but the speed of 1 stays, so the next step adds 1 * 0.02 and x ends at 10.02.
  rb->SetPose({10, 20, 30}, Quat::Euler(0, 90, 0));
  Step();
  EXPECT_NEAR(rb->transform().position().x, 10 + kDt, 1e-4f);
  EXPECT_NEAR(rb->transform().position().z, 30, 1e-4f);
  EXPECT_NEAR(Angle(rb->transform().rotation(), Quat::Euler(0, 90, 0)), 0, 0.01f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

  // Writing the Transform of a dynamic body must act like a teleport: the simulation takes the new
  // place over instead of overwriting it with its own, and x ends at -4.98.
  rb->transform().SetPosition({-5, 20, 30});
  Step();
  EXPECT_NEAR(rb->transform().position().x, -5 + kDt, 1e-4f);
}

// Two boxes side by side: the mass centre is their volume-weighted middle, a push through it
// only translates, one beside it also spins.
TEST_F(PhysicsSimTest, CompoundBodyHasItsMassCentreAtTheVolumeCentroid) {
  auto* root = w.CreateObject("Body");
  root->transform().SetPosition({0, 10, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->mass = 4;
  Box("Big", {-1, 0, 0}, {2, 2, 2}, &root->transform());    // volume 8
  Box("Small", {2, 0, 0}, {2, 1, 1}, &root->transform());   // volume 2
  // The weighted middle is (-8 + 4) / 10 = -0.4, relative to the body. Both boxes are placed in
  // the root's local space, so the height of 10 shows only in the world value.
  EXPECT_NEAR(rb->centerOfMass().x, (8 * -1.f + 2 * 2.f) / 10, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 10, 1e-5f);

  rb->AddForceAtPosition({0, 0, 40}, rb->worldCenterOfMass(), ForceMode::Impulse);
  Step();
  EXPECT_NEAR(rb->velocity().z, 10, 1e-4f);
  EXPECT_LT(rb->angularVelocity().Magnitude(), 1e-5f);
  // The arm of 1 along x turns the body about y. The speed still grows by the full 40 / 4 = 10, to
  // 20, since the offset changes only the spin.
  rb->AddForceAtPosition({0, 0, 40}, rb->worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
  Step();
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.5f);
  EXPECT_NEAR(rb->velocity().z, 20, 1e-3f);

  // A center set by hand replaces the one worked out from the colliders.
  rb->SetCenterOfMass({0, -0.5f, 0});
  EXPECT_EQ(rb->centerOfMass().y, -0.5f);
}

// Builds a world of its own, drops eight tilted, spinning boxes on a plane and records the pose of
// each after every step. That makes 150 * 8 * 7 = 8400 floats. Nothing is shared between calls, so
// two runs can differ only through the simulation itself.
std::vector<float> Trajectory() {
  World w;
  auto* g = w.CreateObject("Ground");
  g->AddComponent<PlaneCollider>();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 8; ++i) {
    auto* o = w.CreateObject("Box" + std::to_string(i));
    // The boxes are staggered so that they collide and tumble on each other. Box 4, for example,
    // starts at x = 0.3, y = 5.2, z = 0.4. Contacts between many bodies are where a changing order
    // of work would show.
    o->transform().SetPosition({0.3f * static_cast<float>(i % 3), 1 + 1.05f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
    o->transform().SetRotation(Quat::Euler(5.f * static_cast<float>(i), 10, 0));
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetAngularVelocity({0.1f * static_cast<float>(i), 0, 0.5f});
    bodies.push_back(rb);
  }
  std::vector<float> out;
  for (int s = 0; s < 150; ++s) {
    w.Tick(kDt);
    for (auto* rb : bodies) {
      const Vec3 p = rb->transform().position();
      const Quat q = rb->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
  }
  return out;
}

TEST_F(PhysicsSimTest, SameInputsGiveTheSameTrajectoryBitForBit) {
  const std::vector<float> a = Trajectory(), b = Trajectory();
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes, not values, so even 0 against -0 counts as a difference.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_NE(a[a.size() - 6], a[5]);  // things did move
}

TEST_F(PhysicsSimTest, TimeScaleZeroFreezesTheSimulation) {
  auto* rb = BoxBody("Body", {0, 10, 0});
  Step(5);
  const Vec3 at = rb->transform().position();
  const auto steps = w.time().fixedStepCount;
  w.SetTimeScale(0);
  // Half a second of frames, which at normal scale would run 25 fixed steps.
  for (int i = 0; i < 30; ++i) w.Tick(1.0 / 60);
  EXPECT_EQ(w.time().fixedStepCount, steps);
  EXPECT_EQ(rb->transform().position(), at);
  w.SetTimeScale(1);
  Step();
  EXPECT_LT(rb->transform().position().y, at.y);
}

TEST_F(PhysicsSimTest, DisabledBodyLeavesTheWorldAndComesBackWithItsVelocity) {
  auto* rb = BoxBody("Body", {0, 10, 0});
  rb->useGravity = false;
  rb->SetVelocity({0, 0, 2});
  rb->gameObject().SetActive(false);
  // Counted without a step in between: deactivating takes the body out at once, and its collider
  // is gone from queries too.
  EXPECT_EQ(PhysicsWorld::Of(w).bodyCount(), 0);
  EXPECT_FALSE(Physics::Raycast(w, {0, 20, 0}, {0, -1, 0}));
  Step(10);
  EXPECT_EQ(rb->transform().position().z, 0.f);
  rb->gameObject().SetActive(true);
  Step(10);
  // Only the ten steps after reactivation count: 10 * 2 * 0.02 = 0.4. The ten steps spent inactive
  // are not made up for.
  EXPECT_NEAR(rb->transform().position().z, 10 * 2 * kDt, 1e-4f);
}

// The simulation of a World goes with it; a later World (maybe at the same address) starts clean.
TEST(PhysicsLifetimeTest, EachWorldGetsItsOwnSimulation) {
  // There is no fixture here, so the test has to switch Prefs to memory itself.
  Prefs::UseMemory();
  for (int round = 0; round < 3; ++round) {
    auto w = std::make_unique<World>();
    auto* g = w->CreateObject("Ground");
    g->AddComponent<PlaneCollider>();
    auto* o = w->CreateObject("Box");
    o->transform().SetPosition({0, 5, 0});
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    EXPECT_EQ(PhysicsWorld::Of(*w).bodyCount(), 1);
    // The plane has a collider but no Rigidbody, so it counts here and not among the bodies.
    // Anything left over from an earlier round would raise either number.
    EXPECT_EQ(PhysicsWorld::Of(*w).colliderCount(), 2);
    for (int i = 0; i < 100; ++i) w->Tick(kDt);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
  }
  // Remove unhooks: bodies stop, nothing dangles.
  World w;
  auto* o = w.CreateObject("Box");
  o->transform().SetPosition({0, 5, 0});
  o->AddComponent<BoxCollider>();
  o->AddComponent<Rigidbody>();
  w.Tick(kDt);
  const float y = o->transform().position().y;
  PhysicsWorld::Remove(w);
  w.Tick(kDt);
  EXPECT_EQ(o->transform().position().y, y);
  // Asking for the simulation after Remove still works and finds no bodies, although the Rigidbody
  // component still exists.
  EXPECT_EQ(PhysicsWorld::Of(w).bodyCount(), 0);
}

TEST_F(PhysicsSimTest, UnusableSizesAreLoggedAndLeftOut) {
  LogCapture log;
  auto* b = Box("Bad", {0, 0, 0});
  // The size is a plain field, so a bad value is stored without complaint and must be caught when
  // the collider is used.
  b->size = {1, std::nanf(""), 1};
  EXPECT_FALSE(Physics::Raycast(w, {0, 5, 0}, {0, -1, 0}));
  EXPECT_TRUE(log.Contains("unusable size", LogLevel::Error));
  b->size = {1, 1, 1};
  // After the size is repaired, one step is enough for the collider to be found again; it need not
  // be recreated.
  Step();
  EXPECT_TRUE(Physics::Raycast(w, {0, 5, 0}, {0, -1, 0}));
  auto* rb = BoxBody("Body", {5, 5, 5});
  rb->SetVelocity({std::nanf(""), 0, 0});
  EXPECT_TRUE(log.Contains("not a finite value", LogLevel::Error));
  // The whole vector is refused, not just its bad component, so the body keeps its initial zero
  // velocity.
  EXPECT_EQ(rb->velocity(), Vec3{});
}

}  // namespace
}  // namespace physics_test
