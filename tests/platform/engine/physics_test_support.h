/*
 * Builds small scenes and advances them in exact fixed steps, so that a test can state its
 * expected numbers in steps of kDt. The fixture owns one World per test, and its builders return
 * pointers to components living in that world. Recorder can be added to an object to keep its
 * contact callbacks in order for later checks.
 */
#pragma once
// Shared scene builders for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs.h"
#include "platform/engine/world.h"

namespace physics_test {

using namespace engine;

constexpr float kDt = 0.02f;

// Logs every contact callback as "enter:<other>", "exit:<other>", "hit:<other>".
class Recorder : public Component {
 public:
  std::vector<std::string> log;
  std::vector<Collision> hits;
  // Runs inside the contact callback, after the hit is recorded, so a test can act on the world in
  // the middle of a step.
  std::function<void(const Collision&)> onHit;

  void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.name()); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("hit:" + c.collider->name());
    hits.push_back(c);
    if (onHit) onHit(c);
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    // Matches at position 0 only, so "hit:" counts all hits and "hit:Box" those on names beginning
    // with Box.
    for (auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseMemory(); }

  // One frame of exactly one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) w.Tick(kDt);
  }
  GameObject* Ground(float y = 0) {
    auto* g = w.CreateObject("Ground");
    g->transform().SetPosition({0, y, 0});
    g->AddComponent<PlaneCollider>();
    return g;
  }
  // The position is local to the parent if there is one, and in world space otherwise.
  BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, Transform* parent = nullptr) {
    auto* o = w.CreateObject(name, parent);
    if (parent) o->transform().SetLocalPosition(pos);
    else o->transform().SetPosition(pos);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  Rigidbody* BoxBody(const std::string& name, Vec3 pos, float mass = 1, Vec3 size = {1, 1, 1}) {
    auto* b = Box(name, pos, size);
    auto* rb = b->gameObject().AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }

  World w;
};

}  // namespace physics_test
