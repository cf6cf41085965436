// Scene queries against one fixed scene, shape bounds and closest points, and layer names.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {
 protected:
  // Along +z from the origin: a trigger at 5, a box on layer 8 at 10, a sphere at 20, the car body
  // at 30; the ground plane below at y = -1.
  void SetUp() override {
    PhysicsFixture::SetUp();
    LayerMask::SetName(8, "Walls");
    Ground(-1);
    trigger = Box("Trigger", {0, 0, 5}, {2, 2, 1});
    trigger->isTrigger = true;
    wall = Box("Wall", {0, 0, 10}, {2, 2, 1});
    wall->gameObject().layer = 8;
    auto* s = w.CreateObject("Ball");
    s->transform().SetPosition({0, 0, 20});
    ball = s->AddComponent<SphereCollider>();
    ball->radius = 1;
    car = BoxBody("Car", {0, 0, 30}, 1500, {2, 1, 4});
    car->SetKinematic(true);
  }
  BoxCollider* trigger = nullptr;
  BoxCollider* wall = nullptr;
  SphereCollider* ball = nullptr;
  Rigidbody* car = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastReturnsTheNearestHitItIsAllowedToSee) {
  const int walls = LayerMask::GetMask({"Walls"});
  struct Case {
    const char* name;
    Vec3 origin, dir;
    float maxDistance;
    int mask;
    bool triggers;
    bool ignoreCar;
    const char* want;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"nearest is the trigger", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~0, true, false, "Trigger", 4.5f},
      {"triggers skipped", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~0, false, false, "Wall", 9.5f},
      {"mask picks the far layer", {0, 0, 12}, {0, 0, -1}, Physics::kInfinity, walls, true, false, "Wall", 1.5f},
      {"mask without it", {0, 0, 15}, {0, 0, -1}, 100, ~walls, false, false, nullptr, 0},
      {"sphere, long unnormalised dir", {0, 0, 15}, {0, 0, 7}, Physics::kInfinity, ~0, true, false, "Ball", 4},
      {"max distance short of it", {0, 0, 15}, {0, 0, 1}, 3.9f, ~0, true, false, nullptr, 0},
      {"body", {0, 5, 31}, {0, -1, 0}, Physics::kInfinity, ~0, true, false, "Car", 4.5f},
      {"body ignored, plane behind", {0, 5, 31}, {0, -1, 0}, Physics::kInfinity, ~0, true, true, "Ground", 6},
      {"starting inside does not hit it", {0, 0, 20}, {0, 0, 1}, 5, ~0, true, false, nullptr, 0},
      {"plane from below", {0, -3, 0}, {0, 1, 0}, 1.5f, ~0, true, false, nullptr, 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 10, ~0, true, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool got = Physics::Raycast(w, c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers,
                                      c.ignoreCar ? car : nullptr);
    ASSERT_EQ(got, c.want != nullptr) << hit.name();
    if (!got) continue;
    EXPECT_EQ(hit.name(), c.want);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    const Vec3 unit = c.dir.Normalized();
    EXPECT_NEAR(Distance(hit.point, c.origin + unit * c.distance), 0, 1e-4f);
    EXPECT_NEAR(Dot(hit.normal, unit), -1, 1e-4f);  // all these hits are square on
    EXPECT_EQ(hit.isTrigger(), std::string(c.want) == "Trigger");
    EXPECT_EQ(hit.rigidbody, std::string(c.want) == "Car" ? car : nullptr);
  }
}

TEST_F(PhysicsQueryTest, RaycastAllLinecastSphereCastAndOverlap) {
  auto all = Physics::RaycastAll(w, {0, 0, 0}, {0, 0, 1});
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Wall", "Ball", "Car"}));

  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast(w, {0, 0, 12}, {0, 0, 8}, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_FALSE(Physics::Linecast(w, {0, 0, 12}, {0, 0, 16}, hit));

  ASSERT_TRUE(Physics::SphereCast(w, {0, 0, 13}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);  // centre stops 1.5 from the ball's centre
  EXPECT_NEAR(hit.point.z, 19, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast(w, {3, 5, 0}, 0.5f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.name(), "Ground");
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);

  auto near = Physics::OverlapSphere(w, {0, 0, 10.9f}, 0.5f);
  EXPECT_EQ(near, (std::vector<Collider*>{wall}));
  near = Physics::OverlapSphere(w, {0, -0.8f, 5}, 0.5f, ~0, false);
  EXPECT_EQ(near, (std::vector<Collider*>{w.Find("Ground")->GetComponent<Collider>()}));
  EXPECT_TRUE(Physics::OverlapSphere(w, {0, 0, 25}, 0.9f).empty());
}

// Code moves a static collider and the car: the very next query sees the new places.
TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedByCodeThisFrame) {
  Step();
  wall->transform().SetPosition({10, 0, 10});
  EXPECT_FALSE(Physics::Raycast(w, {0, 5, 10}, {0, -1, 0}, 5.5f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(w, {10, 5, 10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, wall);
  wall->transform().SetLocalScale({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast(w, {10, 5, 10}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 2, 1e-4f);
  wall->size = {2, 1, 1};  // field edits reach queries with the next step or an explicit sync
  PhysicsWorld::Of(w).SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(w, {10, 5, 10}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

  car->transform().SetPosition({-20, 0, 0});
  ASSERT_TRUE(Physics::Raycast(w, {-20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, car);
  // A child collider added to the body joins it at once.
  Box("Roof", {0, 1, 0}, {1, 1, 1}, &car->transform());
  ASSERT_TRUE(Physics::Raycast(w, {-20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.name(), "Roof");
  EXPECT_EQ(hit.rigidbody, car);
}

// Shape fields edited after many quiet steps (nothing moved or changed for a while) reach the next step.
TEST_F(PhysicsQueryTest, FieldEditsAfterQuietStepsReachTheNextStep) {
  auto* cap = w.CreateObject("Capsule")->AddComponent<CapsuleCollider>();
  cap->transform().SetPosition({0, 0, 40});
  cap->radius = 0.5f;
  cap->height = 2;
  struct Case {
    const char* name;
    std::function<void()> edit;
    float z, distance;  // a ray straight down from y = 5 at (0, z), triggers left out
  };
  const Case cases[] = {
      {"sphere radius", [&] { ball->radius = 2; }, 20, 3},
      {"box center", [&] { wall->center = {0, 1, 0}; }, 10, 3},
      {"box size", [&] { wall->size = {2, 4, 1}; }, 10, 2},
      {"capsule height", [&] { cap->height = 4; }, 40, 3},
      {"capsule direction", [&] { cap->direction = 0; }, 40, 4.5f},
      {"trigger made solid", [&] { trigger->isTrigger = false; }, 5, 4},
      {"solid made trigger", [&] { trigger->isTrigger = true; }, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(3);
    c.edit();
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(w, {0, 5, c.z}, {0, -1, 0}, hit, 100, Physics::kAllLayers, false));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  }
}

// The nearest hit is the first of all hits in distance order, ties (twin boxes, a trigger on a solid) included:
// the walk that stops looking beyond the nearest hit so far finds what the full walk finds.
TEST_F(PhysicsQueryTest, NearestHitIsTheFirstOfAllHitsAmongTwinsAndClutter) {
  std::vector<Collider*> made;
  for (int i = 0; i < 40; ++i) {
    const Vec3 at{static_cast<float>((i * 7) % 13) - 6, static_cast<float>(i % 3), 40 + static_cast<float>((i * 5) % 11)};
    made.push_back(Box("Clutter" + std::to_string(i), at, {1 + 0.1f * static_cast<float>(i % 4), 1, 1}));
    if (i % 5 == 0) made.push_back(Box("Twin" + std::to_string(i), at, {1 + 0.1f * static_cast<float>(i % 4), 1, 1}));
    if (i % 7 == 0) {
      auto* t = Box("TwinTrigger" + std::to_string(i), at, {1 + 0.1f * static_cast<float>(i % 4), 1, 1});
      t->isTrigger = true;
    }
  }
  auto* mover = BoxBody("Mover", {0, 1, 45}, 10, {2, 1, 2});
  Step(3);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Vec3 origin{static_cast<float>(i % 17) - 8, 0.5f + static_cast<float>(i % 5), 30 + static_cast<float>(i % 9)};
    // Level or rising: a ray that meets the ground is shortened to it first, and its casts round differently.
    const Vec3 dir = Vec3{std::sin(0.37f * static_cast<float>(i)), 0.05f * static_cast<float>(i % 4),
                          1.5f + std::cos(0.11f * static_cast<float>(i))}.Normalized();
    for (bool triggers : {false, true})
      for (const Rigidbody* ignore : {static_cast<const Rigidbody*>(nullptr), static_cast<const Rigidbody*>(mover)}) {
        RaycastHit nearest;
        const bool found = Physics::Raycast(w, origin, dir, nearest, 40, Physics::kAllLayers, triggers, ignore);
        const auto all = Physics::RaycastAll(w, origin, dir, 40, Physics::kAllLayers, triggers, ignore);
        ASSERT_EQ(found, !all.empty()) << i;
        if (!found) continue;
        ++hits;
        ASSERT_EQ(nearest.collider, all.front().collider) << i << " " << nearest.name() << " / " << all.front().name();
        ASSERT_EQ(nearest.distance, all.front().distance) << i;
      }
  }
  EXPECT_GT(hits, 300);
}

TEST_F(PhysicsQueryTest, CollidersFollowAMovedParentAndRideTheBodyTheyAreMovedUnder) {
  // A static collider under a plain object follows the object's move; the collider's own transform is untouched.
  auto* holder = w.CreateObject("Holder");
  holder->transform().SetPosition({40, 0, 0});
  BoxCollider* post = Box("Post", {0, 0, 0}, {1, 1, 1}, &holder->transform());
  Step();
  holder->transform().SetPosition({50, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(w, {50, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, post);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(Physics::Raycast(w, {40, 5, 0}, {0, -1, 0}, 5.5f));

  // Moved under the car, it is part of the car from the next query on, and goes where the car goes.
  post->transform().SetParent(&car->transform(), false);
  post->transform().SetLocalPosition({0, 2, 0});
  ASSERT_TRUE(Physics::Raycast(w, {0, 5, 30}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, post);
  EXPECT_EQ(hit.rigidbody, car);
  Step();
  car->transform().SetPosition({-20, 0, 0});
  ASSERT_TRUE(Physics::Raycast(w, {-20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, post);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(w, {50, 5, 0}, {0, -1, 0}, 5.5f));
}

// Queries skip their scan while no watched transform (a member or a parent of one) changed: parents a
// collider gets later, and parents of its parents, count as watched too.
TEST_F(PhysicsQueryTest, QueriesSeeMovesOfParentsAColliderGotAfterJoining) {
  BoxCollider* post = Box("Post", {60, 0, 0}, {1, 1, 1});
  Step();
  auto* top = w.CreateObject("Top");
  auto* holder = w.CreateObject("Holder", &top->transform());
  post->transform().SetParent(&holder->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(w, {60, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, post);
  Step();
  struct Case {
    Transform* moved;
    float x;
  };
  const Case cases[] = {{&holder->transform(), 70}, {&top->transform(), 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved->gameObject().name);
    c.moved->SetPosition(c.moved->position() + Vec3{10, 0, 0});
    ASSERT_TRUE(Physics::Raycast(w, {c.x, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, post);
    EXPECT_FALSE(Physics::Raycast(w, {c.x - 10, 5, 0}, {0, -1, 0}, 5.5f));
    Step();
  }
  // Moving an unrelated object costs no scan and changes nothing.
  w.CreateObject("Elsewhere")->transform().SetPosition({1, 2, 3});
  ASSERT_TRUE(Physics::Raycast(w, {80, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, post);
}

TEST_F(PhysicsQueryTest, BoundsAndClosestPointAreExact) {
  auto* rotated = Box("Rotated", {100, 0, 0}, {2, 4, 6});
  rotated->center = {0, 1, 0};
  rotated->transform().SetRotation(Quat::Euler(0, 90, 0));
  auto* cap = w.CreateObject("Capsule")->AddComponent<CapsuleCollider>();
  cap->transform().SetPosition({200, 0, 0});
  cap->direction = 0;
  cap->height = 4;
  cap->radius = 1;
  struct Case { Collider* c; Vec3 min, max; Vec3 probe, closest; };
  const Case cases[] = {
      {rotated, {97, -1, -1}, {103, 3, 1}, {110, 1, 0}, {103, 1, 0}},
      {ball, {-1, -1, 19}, {1, 1, 21}, {0, 5, 20}, {0, 1, 20}},
      {cap, {198, -1, -1}, {202, 1, 1}, {210, 0, 0}, {202, 0, 0}},
      {cap, {198, -1, -1}, {202, 1, 1}, {201, 0.5f, 0}, {201, 0.5f, 0}},  // inside: itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c->name());
    const Bounds b = c.c->bounds();
    EXPECT_NEAR(Distance(b.min(), c.min), 0, 1e-4f);
    EXPECT_NEAR(Distance(b.max(), c.max), 0, 1e-4f);
    EXPECT_NEAR(Distance(c.c->ClosestPoint(c.probe), c.closest), 0, 1e-4f);
  }
  EXPECT_TRUE(rotated->bounds().Contains({103, 3, 1}));
  EXPECT_FALSE(rotated->bounds().Contains({103.01f, 3, 1}));
}

TEST(LayerMaskTest, NamesAndMasks) {
  LayerMask::SetName(9, "Cars");
  LayerMask::SetName(10, "Ground");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::GetMask({"Cars", "Ground"}), (1 << 9) | (1 << 10));
  LogCapture log;
  EXPECT_EQ(LayerMask::GetMask({"Cars", "Nope"}), 1 << 9);
  EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
  LayerMask::SetName(40, "Bad");
  EXPECT_TRUE(log.Contains("outside", LogLevel::Error));
  LayerMask::SetName(9, "");
  EXPECT_EQ(LayerMask::NameToLayer("Cars"), -1);
  EXPECT_EQ(LayerMask::LayerToName(10), "Ground");
}

}  // namespace
}  // namespace physics_test
