// Trigger and collision callbacks: who hears them, how often, and what happens when the objects
// involved are disabled or destroyed while touching.
#include <algorithm>

#include "physics_test_support.h"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsFixture {
 protected:
  // A body of three box colliders (one on the root, two on children) moving along +x, no gravity.
  Rigidbody* Compound(Vec3 at, Vec3 velocity) {
    auto* root = Box("Car", at, {1, 1, 1});
    auto* rb = root->gameObject().AddComponent<Rigidbody>();
    rb->useGravity = false;
    Box("Front", {0, 0, 1.5f}, {1, 1, 1}, &root->transform());
    Box("Back", {0, 0, -1.5f}, {1, 1, 1}, &root->transform());
    rb->SetVelocity(velocity);
    return rb;
  }
  BoxCollider* Zone(Vec3 at, Vec3 size) {
    auto* z = Box("Zone", at, size);
    z->isTrigger = true;
    return z;
  }
};

// Each collider of a compound body is its own pair with the trigger: three colliders entering
// give the trigger three enters (one per collider) and the body's object three too.
TEST_F(PhysicsContactTest, TriggerHearsOneEnterPerEnteringColliderAndOneExitEach) {
  auto* zone = Zone({0, 0, 0}, {2, 2, 6});
  auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
  auto* rb = Compound({-4, 0, 0}, {5, 0, 0});
  auto* bodyLog = rb->gameObject().AddComponent<Recorder>();
  auto* frontLog = rb->transform().Find("Front")->gameObject().AddComponent<Recorder>();
  Step(40);  // in around step 12, out around step 40
  Step(40);
  std::vector<std::string> enters;
  for (auto& l : zoneLog->log)
    if (l.rfind("enter:", 0) == 0) enters.push_back(l);
  std::sort(enters.begin(), enters.end());
  EXPECT_EQ(enters, (std::vector<std::string>{"enter:Back", "enter:Car", "enter:Front"}));
  EXPECT_EQ(zoneLog->Count("exit:"), 3);
  EXPECT_EQ(bodyLog->Count("enter:Zone"), 3);
  EXPECT_EQ(bodyLog->Count("exit:Zone"), 3);
  EXPECT_EQ(frontLog->log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(zoneLog->Count("hit:"), 0);
}

TEST_F(PhysicsContactTest, DisablingOrDestroyingSendsTheExitsAtOnce) {
  enum class How { DisableTrigger, DeactivateBody, DestroyBody };
  for (How how : {How::DisableTrigger, How::DeactivateBody, How::DestroyBody}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto* zone = Zone({0, 0, 0}, {4, 4, 8});
    auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
    auto* rb = Compound({0, 0, 0}, {});
    auto* bodyLog = rb->gameObject().AddComponent<Recorder>();
    Step(2);
    ASSERT_EQ(zoneLog->Count("enter:"), 3);
    Ref<Recorder> bodyRef(bodyLog);
    switch (how) {
      case How::DisableTrigger:
        zone->SetEnabled(false);
        // Not waiting for a step: the exits came with the disable, to both sides.
        EXPECT_EQ(bodyLog->Count("exit:Zone"), 3);
        EXPECT_EQ(zoneLog->Count("exit:"), 3);
        break;
      case How::DeactivateBody:
        rb->gameObject().SetActive(false);
        EXPECT_EQ(zoneLog->Count("exit:"), 3);
        EXPECT_EQ(bodyLog->Count("exit:"), 0);  // inactive objects hear nothing
        break;
      case How::DestroyBody:
        w.Destroy(&rb->gameObject());
        Step();  // the destroy runs at the end of this frame
        EXPECT_EQ(zoneLog->Count("exit:"), 3);
        EXPECT_FALSE(bodyRef);
        break;
    }
    Step(3);
    EXPECT_EQ(zoneLog->Count("exit:"), 3);  // once, not again from the step
    EXPECT_EQ(zoneLog->Count("enter:"), 3);
    w.Destroy(&zone->gameObject());
    if (bodyRef) w.Destroy(&rb->gameObject());
    Step();
  }
}

TEST_F(PhysicsContactTest, DisabledComponentsAndStaticPairsHearNothing) {
  auto* zone = Zone({0, 0, 0}, {2, 2, 2});
  auto* off = zone->gameObject().AddComponent<Recorder>();
  off->SetEnabled(false);
  auto* staticBox = Box("Static", {0, 0, 0});  // static in a static trigger: not a pair
  auto* staticLog = staticBox->gameObject().AddComponent<Recorder>();
  auto* rb = BoxBody("Body", {0, 0, 0});
  rb->useGravity = false;
  // A capsule 2 mm off the zone's edge: close enough for contact points, but not inside.
  auto* near = w.CreateObject("Near");
  near->transform().SetPosition({1.355f, 1.355f, 0});
  auto* rod = near->AddComponent<CapsuleCollider>();
  rod->direction = 2;
  near->AddComponent<Rigidbody>()->useGravity = false;
  auto* nearLog = near->AddComponent<Recorder>();
  Step(3);
  EXPECT_TRUE(off->log.empty());
  EXPECT_EQ(staticLog->Count("enter:"), 0);
  EXPECT_TRUE(nearLog->log.empty());
  auto* on = zone->gameObject().AddComponent<Recorder>();
  zone->SetEnabled(false);
  zone->SetEnabled(true);
  Step(2);
  EXPECT_EQ(on->log, (std::vector<std::string>{"exit:Body", "enter:Body"}));
}

// Head-on into a static wall or an equal body, no bounce: the impulse of the enter is m·Δv,
// it comes once per pair, and each side sees it pointing at itself.
TEST_F(PhysicsContactTest, CollisionEnterCarriesTheImpulseOfTheHit) {
  struct Case { const char* name; float mass, speed; bool wallIsBody; float dv; };
  const Case cases[] = {
      {"ball into wall", 1, 5, false, 5},
      {"car into wall", 1500, 10, false, 10},
      {"equal bodies", 2, 6, true, 3},  // both end at the shared speed
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wall = Box("Wall", {x + 3, 10, 0}, {1, 4, 4});
    Rigidbody* wallBody = nullptr;
    if (c.wallIsBody) {
      wallBody = wall->gameObject().AddComponent<Rigidbody>();
      wallBody->mass = c.mass;
      wallBody->useGravity = false;
    }
    auto* wallLog = wall->gameObject().AddComponent<Recorder>();
    auto* mover = BoxBody("Mover", {x, 10, 0}, c.mass);
    mover->useGravity = false;
    mover->SetVelocity({c.speed, 0, 0});
    auto* log = mover->gameObject().AddComponent<Recorder>();
    Step(40);
    ASSERT_EQ(log->hits.size(), 1u);
    ASSERT_EQ(wallLog->hits.size(), 1u);
    const Collision& hit = log->hits[0];
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.rigidbody, wallBody);
    EXPECT_EQ(hit.gameObject, &wall->gameObject());
    EXPECT_NEAR(hit.impulse.x, -c.mass * c.dv, 0.1f * c.mass * c.dv);
    EXPECT_NEAR(hit.relativeVelocity.x, -c.speed, 0.05f * c.speed);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.x, -1, 1e-3f);
    EXPECT_EQ(hit.contacts[0].thisCollider, mover->GetComponent<BoxCollider>());
    EXPECT_NEAR(wallLog->hits[0].impulse.x, c.mass * c.dv, 0.1f * c.mass * c.dv);
    EXPECT_NEAR(wallLog->hits[0].contacts[0].normal.x, 1, 1e-3f);
    EXPECT_NEAR(mover->velocity().x, c.speed - c.dv, 0.05f * c.speed);
    x += 50;
  }
}

// Destroying either side from inside its own callback, or a child collider of a compound while it
// rests on the ground, leaves the simulation running with no callback for the dead.
TEST_F(PhysicsContactTest, DestroyingObjectsMidContactIsSafe) {
  Ground();
  auto* a = BoxBody("A", {0, 0.6f, 0});
  auto* aLog = a->gameObject().AddComponent<Recorder>();
  aLog->onHit = [&](const Collision&) { w.Destroy(&a->gameObject()); };
  auto* b = BoxBody("B", {3, 0.6f, 0});
  auto* bLog = b->gameObject().AddComponent<Recorder>();
  bLog->onHit = [&](const Collision& c) { w.Destroy(c.gameObject); };  // the ground
  auto* car = Compound({-4, 0.6f, 0}, {});
  car->useGravity = true;
  auto* zone = Zone({-4, 0.5f, 0}, {3, 3, 6});
  auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
  Ref<Recorder> aRef(aLog);
  Step(10);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(bLog->hits.size(), 1u);
  EXPECT_EQ(w.Find("Ground"), nullptr);
  w.Destroy(&car->transform().Find("Front")->gameObject());
  Step();
  EXPECT_EQ(zoneLog->Count("exit:Front"), 1);
  Step(30);  // B and the car fall now that the ground is gone
  EXPECT_LT(b->transform().position().y, 0.f);
  EXPECT_LT(car->transform().position().y, 0.f);
  EXPECT_EQ(zoneLog->Count("enter:"), 3);
}

}  // namespace
}  // namespace physics_test
