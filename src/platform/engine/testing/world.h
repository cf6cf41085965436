#pragma once
// A world for tests: in-memory stores, a set clock and seed, and the few verbs tests need.
#include <string>

#include "platform/engine/world.h"

namespace engine::testing {

class World {
 public:
  // Fresh in-memory prefs, guarded key "test", seed 1, clock at 2026-01-05 12:00 (a Monday).
  World();
  ~World();

  engine::World& world() { return world_; }
  engine::World* operator->() { return &world_; }

  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void Advance(double seconds);
  void Frames(int n);
  // Clicks the active button of that name or path; false when there is none or it is not interactable.
  bool Click(const std::string& nameOrPath);
  // Text of the label of that name (inactive ones too); "<missing>" when there is none.
  std::string Text(const std::string& nameOrPath) const;
  bool Active(const std::string& nameOrPath) const;

 private:
  engine::World world_;
};

}  // namespace engine::testing
